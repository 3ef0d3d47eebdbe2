#include "okno/Okno.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>

#include <algorithm>

const QString Okno::kCaption = QStringLiteral("Plytkon");

namespace {

// The dialog font is 8-point "MS Sans Serif", 11 pixels high on the screens the layout was made for.
constexpr int kDialogFontPixels = 11;

// A question is answered with one of its buttons only: Escape and the close box do nothing,
// so a stray key can never refuse another player's move.
class AnswerRequired : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore(); // a close event that stays accepted would close the box all the same
            return true;
        }
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    }
};

} // namespace

// Moves its dialog beside what its window keeps in sight each time the dialog shows, before the
// desktop places it; the dialog keeps that corner as its size settles.
class Okno::Beside : public QObject {
public:
    Beside(Okno* window, QDialog* dialog) : QObject(dialog), window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog && window && !window->KeptInSight().isEmpty())
            dialog->move(window->BesideKeptInSight(dialog->size().expandedTo(dialog->sizeHint())));
        return false;
    }

private:
    QPointer<Okno> window;
};

Okno::Okno(QWidget* parent, const QString& caption, QSize dlu)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    QFont dialogFont = font();
    dialogFont.setPixelSize(kDialogFontPixels);
    setFont(dialogFont);
    setWindowTitle(caption);
    layoutSize = {uklad::X(dlu.width()), uklad::Y(dlu.height())};
    setFixedSize(layoutSize);
}

// A window manager may refuse to maximise a dialog: the window becomes an ordinary one.
void Okno::LetGrow()
{
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Window | Qt::WindowMaximizeButtonHint);
    setMinimumSize(layoutSize);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Okno::LayOut(const uklad::Skala& scale)
{
    if (const int pixels = scale.Length(kDialogFontPixels); font().pixelSize() != pixels) {
        QFont scaled = font();
        scaled.setPixelSize(pixels);
        setFont(scaled);
    }
    for (const auto& [control, place] : places)
        control->setGeometry(scale.Map(place));
}

void Okno::File(int id, QWidget* control)
{
    if (id != 0)
        controls.insert(id, control);
}

void Okno::KeepTextWhole(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty())
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
}

QWidget* Okno::Control(int id) const { return controls.value(id); }

int Okno::MessageBox(const QString& text, const QString& caption, QMessageBox::Icon icon,
                     QMessageBox::StandardButtons buttons)
{
    return RunOwned(NewMessageBox(text, caption, icon, buttons));
}

QMessageBox* Okno::NewMessageBox(const QString& text, const QString& caption, QMessageBox::Icon icon,
                                 QMessageBox::StandardButtons buttons)
{
    const QString title = caption.isEmpty() ? QCoreApplication::applicationName() : caption;
    auto* box = new QMessageBox(icon, title, text, buttons, this);
    box->setTextFormat(Qt::PlainText); // names and words from other players show as typed
    if (!buttons.testFlag(QMessageBox::Ok))
        box->installEventFilter(new AnswerRequired(box));
    return box;
}

int Okno::RunOwned(QDialog* dialog)
{
    QPointer<QDialog> guard = dialog;
    if (!isVisible()) {
        delete dialog;
        return QMessageBox::NoButton;
    }
    OpenBeside(dialog);
    const int answer = dialog->exec();
    if (!guard) // this dialog was destroyed meanwhile, and the box with it
        return QMessageBox::NoButton;
    delete dialog;
    return answer;
}

void Okno::OpenBeside(QDialog* dialog)
{
    const QString name = QStringLiteral("beside");
    if (dialog->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return; // once is enough
    auto* beside = new Beside(this, dialog);
    beside->setObjectName(name);
    dialog->installEventFilter(beside);
}

QPoint Okno::BesideKeptInSight(QSize size) const
{
    const QRect kept(mapToGlobal(KeptInSight().topLeft()), KeptInSight().size());
    const QRect room = screen()->availableGeometry();
    constexpr int kGap = 4;
    const int right = kept.right() + 1 + kGap;
    const int left = kept.left() - kGap - size.width();
    const int x = right + size.width() <= room.right() + 1 || left < room.left() ? right : left;
    const int y = std::max(room.top(), std::min(kept.top(), room.bottom() + 1 - size.height()));
    return {x, y};
}

void Okno::done(int result)
{
    QDialog::done(result);
    for (QWidget* opened : findChildren<QWidget*>()) {
        if (!opened->isWindow() || !opened->isVisible())
            continue;
        if (auto* dialog = qobject_cast<QDialog*>(opened))
            dialog->reject();
        else
            opened->close();
    }
}
