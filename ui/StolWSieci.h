#pragma once
// The host's table offered to others: its game announced on the local network while it listens
// (Ogloszenie), the record following the seats and the start, withdrawn at the end; and the
// invitation link for friends on other networks, copied from the window's menu.

#include "net/Rozgrywka.h"
#include "ogloszenia/Ogloszenie.h"
#include "ogloszenia/OpisGry.h"
#include "ogloszenia/Zaproszenie.h"

#include <QObject>
#include <QString>

#include <functional>

class QMenu;

class StolWSieci : public QObject {
    Q_OBJECT
public:
    // The host's game, seated; `log` shows the announcement's line when it cannot be made.
    StolWSieci(const Rozgrywka& game, std::function<void(const QString&)> log);

    // The router forwards the port from its public address (Brama::Opened).
    void OnRouterOpened(const QString& address, quint16 port);
    // The address friends on other networks need, as the host's address lines choose it: the
    // router's public one when it opened the port, else a public or global address of the
    // machine, else its first local one.
    Zaproszenie Invitation() const;
    // "Kopiuj &zaproszenie": the invitation's text to the clipboard, and its link to the log.
    void AddToMenu(QMenu& menu);

    // The game as announced now.
    OpisGry Describe() const;

private:
    // After the event loop has handled what came, the announcement follows the game: every
    // change of the seats or the stage comes with some event, and nothing is sent unless the
    // record changed.
    void Follow();

    const Rozgrywka& game;
    std::function<void(const QString&)> log;
    Ogloszenie announcement;
    QString routerAddress;
    quint16 routerPort = 0;
};
