#include "ui/Wezwania.h"

#include "net/Dane.h"
#include "net/Tekst.h"
#include "okno/Obrazki.h"
#include "okno/Ustawienia.h"
#include "powiadomienia/DzwiekPliku.h"
#include "powiadomienia/Uwaga.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <QWidget>

namespace {

const QString kSoundFile = QStringLiteral("wezwanie.wav");
// The program's icon in the desktop's theme, as installed with the menu entry.
const QString kIconName = QStringLiteral("plytkon");
constexpr int kIconSide = 64;

QString Points(int points) { return (points >= 0 ? QStringLiteral("+") : QString()) + QString::number(points); }

// "Ola czeka na Twój głos: PIEC (+14)"; the points where this copy knows them (the host).
QString VoteLine(const VoteQuestion& vote)
{
    QStringList words;
    for (const std::string& word : vote.words)
        words.append(tekst::FromWire(word));
    QString line = QStringLiteral("%1 czeka na Twój głos: %2").arg(vote.name, words.join(QStringLiteral(", ")));
    if (vote.move)
        line += QStringLiteral(" (%1)").arg(Points(vote.move->points));
    return line;
}

QString RefusalLine(const VoteRefusal& refusal)
{
    if (refusal.names.isEmpty())
        return QStringLiteral("Twoje słowa nie zostały zaakceptowane");
    const QString verb = refusal.names.size() == 1 ? QStringLiteral("nie akceptuje") : QStringLiteral("nie akceptują");
    return QStringLiteral("%1 %2: %3")
        .arg(refusal.names.join(QStringLiteral(", ")), verb, refusal.words.join(QStringLiteral(", ")));
}

QString ScoresLine(const std::vector<FinalScore>& scores)
{
    QStringList lines;
    for (const FinalScore& line : scores)
        lines.append(QStringLiteral("%1 %2").arg(line.name, QString::number(line.score)));
    return lines.join(QStringLiteral(", "));
}

} // namespace

Wezwania::Wezwania(Widok& view, QWidget& window, Lista words, std::unique_ptr<Dzwiek> sound)
    : Prezentacja(view, std::move(words)), view(view), window(window), sound(std::move(sound))
{
}

void Wezwania::OfferChoices(QMenu& menu)
{
    menu.addSeparator();
    const auto choice = [&menu](const QString& text, bool on, void (*keep)(bool)) {
        QAction* action = menu.addAction(text);
        action->setCheckable(true);
        action->setChecked(on);
        QObject::connect(action, &QAction::toggled, &menu, keep);
    };
    choice(QStringLiteral("Po&wiadomienia, gdy okno jest w tle"), Ustawienia::CallsWithNotifications(),
           &Ustawienia::KeepCallsWithNotifications);
    choice(QStringLiteral("&Dźwięk, gdy gra czeka na Ciebie"), Ustawienia::CallsWithSound(),
           &Ustawienia::KeepCallsWithSound);
}

void Wezwania::TurnBegins(const TurnStart& turn)
{
    Prezentacja::TurnBegins(turn);
    Call(QStringLiteral("Twoja kolej — Plytkon"), {}, !InSight());
}

// The vote waits for the player only when its question opens: the box's own event loop runs the
// queued call while it waits, and a vote accepted without a question has returned by then.
bool Wezwania::VoteAsked(const VoteQuestion& vote)
{
    const int asked = ++votesAsked;
    QTimer::singleShot(0, &alive, [this, asked, away = !InSight(), line = VoteLine(vote)] {
        if (openVote == asked)
            Call(QStringLiteral("Głosowanie — Plytkon"), line, away);
    });
    openVote = asked;
    const bool accepted = Prezentacja::VoteAsked(vote);
    openVote = 0;
    return accepted;
}

void Wezwania::MoveRefused(const TurnStart& turn, const VoteRefusal& refusal)
{
    Call(QStringLiteral("Ruch odrzucony — Plytkon"), RefusalLine(refusal), !InSight());
    Prezentacja::MoveRefused(turn, refusal);
}

bool Wezwania::AdmitToSeat(const QString& newcomer, const QString& address, const QString& seatName,
                           const QString& lastAddress)
{
    const QString line = newcomer == seatName ? QStringLiteral("%1 chce wrócić do gry").arg(newcomer)
                                              : QStringLiteral("%1 chce zająć miejsce gracza %2").arg(newcomer, seatName);
    Call(QStringLiteral("Powrót do gry — Plytkon"), line, !InSight());
    return Prezentacja::AdmitToSeat(newcomer, address, seatName, lastAddress);
}

void Wezwania::GameEnded(const std::vector<FinalScore>& scores)
{
    Call(QStringLiteral("Koniec gry — Plytkon"), ScoresLine(scores), !InSight());
    Prezentacja::GameEnded(scores);
}

// A window closed a moment ago may still count as active on some platforms.
bool Wezwania::InSight() const
{
    const QWidget* active = QApplication::activeWindow();
    return active != nullptr && active->isVisible() && OfWindow(active) && window.isVisible() && !window.isMinimized();
}

bool Wezwania::OfWindow(const QWidget* widget) const
{
    for (; widget != nullptr; widget = widget->parentWidget())
        if (widget == &window)
            return true;
    return false;
}

void Wezwania::Call(const QString& summary, const QString& body, bool away)
{
    if (Ustawienia::CallsWithSound())
        Sound().Play(); // without a sound device, silence
    if (!away || !Ustawienia::CallsWithNotifications())
        return;
    Notifications().Show(summary, body);
    if (QWindow* shown = window.windowHandle())
        Uwaga::Ask(*shown);
}

// A box the window waits on comes up above it.
void Wezwania::BringUp()
{
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.raise();
    window.activateWindow();
    QWidget* box = QApplication::activeModalWidget();
    if (box != &window && OfWindow(box)) {
        box->raise();
        box->activateWindow();
    }
}

Powiadomienia& Wezwania::Notifications()
{
    if (notifications)
        return *notifications;
    notifications = std::make_unique<Powiadomienia>(kIconName, obrazki::IconPicture(kIconSide, 1.0).toImage());
    QObject::connect(notifications.get(), &Powiadomienia::Clicked, &alive, [this] { BringUp(); });
    QObject::connect(notifications.get(), &Powiadomienia::Unavailable, &alive, [this](const QString& reason) {
        view.AddLogLine(reason + QStringLiteral("; wyłączysz je w menu okna (prawy przycisk myszy)"));
    });
    // Once the player looks, what it said is old.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, notifications.get(), [this] {
        if (!InSight())
            return;
        notifications->Close();
        if (QWindow* shown = window.windowHandle())
            Uwaga::Drop(*shown);
    });
    return *notifications;
}

Dzwiek& Wezwania::Sound()
{
    if (!sound)
        sound = std::make_unique<DzwiekPliku>(dane::DataFile(kSoundFile));
    return *sound;
}
