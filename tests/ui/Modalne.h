#pragma once
// Answers modal boxes and dialogs from inside their own event loops, so a test can go on
// past a call that waits for the user.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace modalne {

// Runs `act` on the next modal widget as soon as one is open; gives up after a while.
inline void WhenModal(std::function<void(QWidget*)> act, QDeadlineTimer deadline = QDeadlineTimer(10000))
{
    QTimer::singleShot(0, [act = std::move(act), deadline]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget())
            act(modal);
        else if (deadline.hasExpired())
            ADD_FAILURE() << "no modal box opened";
        else
            WhenModal(std::move(act), deadline);
    });
}

// What a message box showed.
struct Pudelko {
    bool shown = false;
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Presses `button` in the next message box and records what it showed.
inline std::shared_ptr<Pudelko> AnswerNextBox(QMessageBox::StandardButton button,
                                              std::function<void()> before = {})
{
    auto seen = std::make_shared<Pudelko>();
    WhenModal([seen, button, before](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "the modal widget is no message box";
        *seen = {true, box->text(), box->windowTitle(), box->icon()};
        if (before)
            before();
        if (QAbstractButton* pressed = box->button(button))
            pressed->click();
    });
    return seen;
}

// A text typed into a field, and the message that refuses it.
struct Odmowa {
    const char* typed;
    QString message;
};

// Types text into a widget key by key, as a user would, letters beyond Latin-1 included.
inline void Type(QWidget* widget, const QString& text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

} // namespace modalne
