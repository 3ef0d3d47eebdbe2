// The player called while the window is out of sight, on a session bus of the test's own whose
// notification service records what it is sent: one notification for each wait, with its text
// and the program's icon; none while the window is in sight, none with the notifications off,
// none for a computer player's turn; a click brings the window up; the sound (a fake) as chosen;
// and without the service, one line and the game goes on. The two choices in the window's menu,
// remembered.

#include "OknoKlienta.h"
#include "Zapomniane.h"
#include "support/Czekanie.h"
#include "support/ListaTestowa.h"
#include "support/Magistrala.h"
#include "support/UslugaPowiadomien.h"
#include "support/WidokTestowy.h"

#include "net/SiecTcp.h"
#include "okno/Ustawienia.h"
#include "ui/Kronika.h"
#include "ui/Wezwania.h"
#include "ui/plytkonDlg.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

#include <functional>
#include <memory>
#include <optional>

// Texts as gtest shows them.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

using Powiadomienie = UslugaPowiadomien::Powiadomienie;

const QString kTurn = QStringLiteral("Twoja kolej — Plytkon");
const QString kVote = QStringLiteral("Głosowanie — Plytkon");
const QString kEnd = QStringLiteral("Koniec gry — Plytkon");

// Counts the sounds asked for.
class DzwiekTestowy final : public Dzwiek {
public:
    explicit DzwiekTestowy(int& played) : played(played) {}
    bool Play() override
    {
        ++played;
        return true;
    }

private:
    int& played;
};

bool Activate(QWidget& window)
{
    window.activateWindow();
    return WaitUntil([&window] { return window.isActiveWindow(); });
}

VoteQuestion Vote(std::vector<std::string> words, std::optional<int> points)
{
    VoteQuestion vote{2, QStringLiteral("Ola"), {}, std::move(words), {}};
    if (points)
        vote.move = MoveUnderVote{{}, *points};
    return vote;
}

// The game's events given to the calls of a window out of sight, another program's window
// active, the calls on.
class Wezwanie : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!bus.Works())
            GTEST_SKIP() << "no dbus-daemon (Debian's dbus-daemon)";
        ASSERT_TRUE(service->Works());
        Ustawienia::KeepCallsWithNotifications(true);
        Ustawienia::KeepCallsWithSound(true);
        window.show();
        other.show();
        ASSERT_TRUE(Activate(other));
    }
    void TearDown() override { Zapomniane::CallNobody(); }

    bool Received(std::size_t count) const { return service->WaitFor(count); }
    const Powiadomienie& Last() const { return service->Received().back(); }
    // What a test ends with: the end of the game, away; every call before it has been sent once
    // its notification is in.
    void EndAway()
    {
        Ustawienia::KeepCallsWithNotifications(true);
        ASSERT_TRUE(Activate(other));
        calls.GameEnded({{1, QStringLiteral("Jasio"), 300}, {2, QStringLiteral("Ola"), 312}});
        ASSERT_TRUE(WaitUntil([this] { return !service->Received().empty() && Last().summary == kEnd; }));
    }

    Magistrala bus;
    std::unique_ptr<UslugaPowiadomien> service = std::make_unique<UslugaPowiadomien>(bus.Address());
    WidokTestowy view;
    QWidget window; // the main window
    QWidget other;  // another program's
    int played = 0;
    std::function<const Slownik*()> words;
    Wezwania calls{view, window, [this] { return words ? words() : nullptr; }, std::make_unique<DzwiekTestowy>(played)};
};

TEST_F(Wezwanie, ATurnAwaySendsOneNotificationWithItsTextAndTheProgramsIcon)
{
    calls.TurnBegins({});
    ASSERT_TRUE(Received(1));
    const Powiadomienie& shown = Last();
    EXPECT_EQ(shown.summary, kTurn);
    EXPECT_EQ(shown.body, QString());
    EXPECT_EQ(shown.appName, QStringLiteral("Plytkon"));
    EXPECT_EQ(shown.appIcon, QStringLiteral("plytkon"));
    EXPECT_GT(UslugaPowiadomien::PictureSide(shown), 0);
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(view.enabled[control::Place]) << "the window shows the turn as ever";
    EndAway();
    EXPECT_EQ(service->Received().size(), 2u);
}

// The window in sight, or a box of its own: the sound alone.
TEST_F(Wezwanie, InSightOnlyTheSound)
{
    ASSERT_TRUE(Activate(window));
    calls.TurnBegins({});
    QWidget box(&window, Qt::Dialog);
    box.show();
    ASSERT_TRUE(Activate(box));
    calls.MoveRefused({}, {});
    EXPECT_EQ(played, 2);
    EndAway();
    EXPECT_EQ(service->Received().size(), 1u);
}

struct Wybor {
    bool notifications;
    bool sound;
};

class Wybory : public Wezwanie, public ::testing::WithParamInterface<Wybor> {};

TEST_P(Wybory, TheNotificationAndTheSoundAsChosen)
{
    Ustawienia::KeepCallsWithNotifications(GetParam().notifications);
    Ustawienia::KeepCallsWithSound(GetParam().sound);
    calls.TurnBegins({});
    EndAway();
    EXPECT_EQ(service->Received().size(), GetParam().notifications ? 2u : 1u);
    EXPECT_EQ(service->Received().front().summary == kTurn, GetParam().notifications);
    EXPECT_EQ(played, GetParam().sound ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Wezwanie, Wybory,
                         ::testing::Values(Wybor{true, true}, Wybor{false, true}, Wybor{true, false},
                                           Wybor{false, false}));

// Each wait says what waits: the vote with the host's points or without a client's, who refused
// the move, who asks to come back, and the final scores.
struct Czekanie {
    const char* name;
    std::function<void(Wezwania&)> happens;
    QString summary;
    QString body;
};

class Czekania : public Wezwanie, public ::testing::WithParamInterface<Czekanie> {};

TEST_P(Czekania, EachSaysWhatWaits)
{
    // A vote's question waits for its answer: its box's loop runs until the notification is out.
    view.answer = [this](const QString&) { return WaitUntil([this] { return !service->Received().empty(); }); };
    GetParam().happens(calls);
    ASSERT_TRUE(Received(1));
    EXPECT_EQ(Last().summary, GetParam().summary);
    EXPECT_EQ(Last().body, GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(
    Wezwanie, Czekania,
    ::testing::Values(
        Czekanie{"VoteOnTheHost", [](Wezwania& calls) { calls.VoteAsked(Vote({"PIEC"}, 14)); }, kVote,
                 QStringLiteral("Ola czeka na Twój głos: PIEC (+14)")},
        Czekanie{"VoteOnAClient", [](Wezwania& calls) { calls.VoteAsked(Vote({"PIEC", "\xA3\xA5KA"}, {})); }, kVote,
                 QStringLiteral("Ola czeka na Twój głos: PIEC, ŁĄKA")},
        Czekanie{"RefusedByOne",
                 [](Wezwania& calls) { calls.MoveRefused({}, {{QStringLiteral("Ola")}, {QStringLiteral("PSZ")}}); },
                 QStringLiteral("Ruch odrzucony — Plytkon"), QStringLiteral("Ola nie akceptuje: PSZ")},
        Czekanie{"RefusedByTwo",
                 [](Wezwania& calls) {
                     calls.MoveRefused({}, {{QStringLiteral("Ola"), QStringLiteral("Ela")},
                                            {QStringLiteral("PSZ"), QStringLiteral("ZX")}});
                 },
                 QStringLiteral("Ruch odrzucony — Plytkon"), QStringLiteral("Ola, Ela nie akceptują: PSZ, ZX")},
        Czekanie{"RefusedOnAClient", [](Wezwania& calls) { calls.MoveRefused({}, {}); },
                 QStringLiteral("Ruch odrzucony — Plytkon"), QStringLiteral("Twoje słowa nie zostały zaakceptowane")},
        Czekanie{"ReturnAsked",
                 [](Wezwania& calls) {
                     calls.AdmitToSeat(QStringLiteral("Ola"), QStringLiteral("10.0.0.7"), QStringLiteral("Ola"), {});
                 },
                 QStringLiteral("Powrót do gry — Plytkon"), QStringLiteral("Ola chce wrócić do gry")},
        Czekanie{"SeatAskedByAnother",
                 [](Wezwania& calls) { calls.AdmitToSeat(QStringLiteral("Ela"), {}, QStringLiteral("Ola"), {}); },
                 QStringLiteral("Powrót do gry — Plytkon"), QStringLiteral("Ela chce zająć miejsce gracza Ola")},
        Czekanie{"GameOver",
                 [](Wezwania& calls) {
                     calls.GameEnded({{1, QStringLiteral("Jasio"), 287}, {2, QStringLiteral("Ola"), 312}});
                 },
                 QStringLiteral("Koniec gry — Plytkon"), QStringLiteral("Jasio 287, Ola 312")}),
    [](const ::testing::TestParamInfo<Czekanie>& info) { return info.param.name; });

// A vote accepted without its question waited for nobody.
TEST_F(Wezwanie, AVoteAcceptedWithoutItsQuestionCallsNobody)
{
    const ListaTestowa listed("piec\n");
    words = [&listed] { return listed.get(); };
    view.skipsListedWords = true;
    EXPECT_TRUE(calls.VoteAsked(Vote({"PIEC"}, 14)));
    EXPECT_TRUE(view.questions.empty());
    EndAway();
    EXPECT_EQ(service->Received().size(), 1u);
    EXPECT_EQ(played, 1);
}

TEST_F(Wezwanie, AClickOnTheNotificationBringsTheWindowUp)
{
    window.showMinimized();
    calls.TurnBegins({});
    ASSERT_TRUE(Received(1));
    service->Click(Last().id);
    EXPECT_TRUE(WaitUntil([this] { return window.isActiveWindow() && !window.isMinimized(); }));
    EXPECT_TRUE(WaitUntil([this] { return !service->Closed().empty(); })) << "once in sight, it is old";
}

// No service: one line, however many calls, and the game shown as ever; a service that comes
// later gets the next call, so the calls before it are over.
TEST_F(Wezwanie, WithoutTheServiceTheGameGoesOnWithOneLine)
{
    service.reset();
    calls.TurnBegins({});
    calls.MoveRefused({}, {});
    const auto said = [this] {
        return view.log.filter(QStringLiteral("Nie mogę pokazać powiadomienia")).size();
    };
    ASSERT_TRUE(WaitUntil([&said] { return said() > 0; }));
    calls.TurnBegins({});
    service = std::make_unique<UslugaPowiadomien>(bus.Address());
    ASSERT_TRUE(service->Works());
    EndAway();
    EXPECT_EQ(said(), 1);
    const QString line = view.log.filter(QStringLiteral("Nie mogę pokazać powiadomienia")).last(); // the end's lines follow it
    EXPECT_TRUE(line.endsWith(QStringLiteral("wyłączysz je w menu okna (prawy przycisk myszy)"))) << line.toStdString();
    EXPECT_TRUE(view.enabled[control::Place]);
    EXPECT_TRUE(view.gameOverShown);
}

// The window's WM_HINTS on the X display: whether they ask for attention.
bool Urgent(QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const xcb_get_property_cookie_t asked = xcb_get_property(
        connection, 0, static_cast<xcb_window_t>(window.winId()), XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, asked, nullptr), &std::free);
    return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4 &&
           (*static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())) & (1u << 8)) != 0;
}

// On an X display with no window manager, as a test's virtual one (ui_tests.CallsUnderXvfb): the
// urgency hint while the window is away, gone once it is active.
TEST_F(Wezwanie, OnX11TheWindowAsksForAttentionUntilItIsActive)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X display (ui_tests.CallsUnderXvfb)";
    EXPECT_FALSE(Urgent(window));
    calls.TurnBegins({});
    ASSERT_TRUE(Received(1));
    EXPECT_TRUE(Urgent(window));
    ASSERT_TRUE(Activate(window));
    EXPECT_TRUE(WaitUntil([this] { return !Urgent(window); }));
}

// The main window itself, the host's, out of sight against a computer player it started: its own
// turn calls it, the computer's turn nobody (the next call is the vote on the computer's move, or
// the host's next turn).
TEST_F(Wezwanie, TheMainWindowIsCalledAtItsTurnAndNotAtTheComputersTurn)
{
    plytkonDlg host{std::make_unique<SiecTcp>()};
    host.computers.program = QStringLiteral(PLYTKON_BOT);
    okno::Start(host, 0, QStringLiteral("Jasio"));
    Ustawienia::KeepComputerLevel(1);
    host.ControlAs<QToolButton>(control::AddComputer)->click();
    const auto* seatTwo = host.ControlAs<QLineEdit>(plytkonDlg::kFirstName + 1);
    ASSERT_TRUE(WaitUntil([seatTwo] { return !seatTwo->text().isEmpty(); }));
    // The vote's box, if the computer moves, once its call is out.
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && service->Received().size() >= 2)
            box->button(QMessageBox::Yes)->click();
    });
    answering.start(20);

    host.game.OnStart();
    const auto* log = host.ControlAs<Kronika>(plytkonDlg::kLog);
    ASSERT_TRUE(Received(1)) << log->Line(log->LineCount() - 1).toStdString();
    EXPECT_EQ(Last().summary, kTurn);
    host.game.OnResign();
    ASSERT_TRUE(Received(2));
    const Powiadomienie& next = service->Received()[1];
    if (next.summary == kVote)
        EXPECT_TRUE(next.body.startsWith(QStringLiteral("Komputer 1 czeka na Twój głos: "))) << next.body.toStdString();
    else
        EXPECT_EQ(next.summary, kTurn);
}

// Both choices in the right-click menu beside "O Plytkon", checked as they stand, kept when changed.
TEST(WezwaniaWMenu, TheTwoChoicesAreOfferedAndKept)
{
    const Zapomniane forgotten;
    Ustawienia::KeepCallsWithNotifications(true);
    Ustawienia::KeepCallsWithSound(true);
    const auto choices = [] {
        plytkonDlg window{std::make_unique<SiecTcp>()};
        QContextMenuEvent click(QContextMenuEvent::Mouse, {10, 10}, {10, 10});
        QApplication::sendEvent(&window, &click);
        auto* menu = window.findChild<QMenu*>();
        std::vector<std::pair<QString, bool>> offered;
        if (menu == nullptr)
            return offered;
        for (QAction* action : menu->actions())
            if (action->isCheckable())
                offered.emplace_back(action->text(), action->isChecked());
        if (!menu->actions().isEmpty())
            menu->actions().back()->trigger(); // the sound off
        return offered;
    };
    const std::vector<std::pair<QString, bool>> first = choices();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], std::make_pair(QStringLiteral("Po&wiadomienia, gdy okno jest w tle"), true));
    EXPECT_EQ(first[1], std::make_pair(QStringLiteral("&Dźwięk, gdy gra czeka na Ciebie"), true));
    EXPECT_FALSE(Ustawienia::CallsWithSound());
    EXPECT_TRUE(Ustawienia::CallsWithNotifications());
    const std::vector<std::pair<QString, bool>> second = choices();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_FALSE(second[1].second) << "the next window's menu shows it off";
}

} // namespace
