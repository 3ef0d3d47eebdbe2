#pragma once
// What the program remembers between starts, in the window tests: kept in a temporary folder
// of the test program's own (Zapomniane.cpp), never in the user's configuration. A test that
// changes it holds a Zapomniane, so that it starts and leaves with nothing remembered, as at a
// player's first start: every other test finds the router's check box off, the connection
// dialog's defaults and the vote question's setting off. But the window's calls of its player
// are off, where a player finds them on, so that no test shows the desktop a notification or
// plays a sound; a test of them turns them on.

#include "okno/Ustawienia.h"

#include <QSettings>

class Zapomniane {
public:
    Zapomniane() { Forget(); }
    ~Zapomniane() { Forget(); }
    Zapomniane(const Zapomniane&) = delete;
    Zapomniane& operator=(const Zapomniane&) = delete;

    static void CallNobody()
    {
        Ustawienia::KeepCallsWithNotifications(false);
        Ustawienia::KeepCallsWithSound(false);
    }

private:
    static void Forget()
    {
        QSettings(QStringLiteral("plytkon"), QStringLiteral("plytkon")).clear();
        CallNobody();
    }
};
