#pragma once
// Where the game's endpoints come from: real TCP (SiecTcp) or in-memory pipes (SiecRur).
// One per game object; it keeps the listener and the connections it made alive for as
// long as they need to finish sending.

#include "net/Lacze.h"
#include "net/SocketOwner.h"

#include <QAbstractSocket>
#include <QString>
#include <QStringList>

#include <memory>

class Siec {
public:
    virtual ~Siec() = default;

    // Listens on any address of both families with a backlog of 5; each waiting connection
    // is announced by owner.OnSocketAccept. Returns why it cannot listen, or an empty text.
    virtual QString Listen(quint16 port, SocketOwner& owner) = 0;
    virtual quint16 ListeningPort() const = 0;
    // No further connection is taken: the game is over. Those already made stay.
    virtual void StopListening() {}
    // How other players reach this machine: each IPv4 address but the loopback's, each global
    // IPv6 address, then its name (adresy::ForPlayers).
    virtual QStringList Addresses() const = 0;
    // The one address for players on other networks, without the router's help: a public IPv4
    // or a lasting global IPv6 address (adresy::Public); empty when there is none.
    virtual QString PublicAddress() const { return {}; }
    // The oldest waiting connection as an endpoint of the given kind; null when none waits.
    virtual std::unique_ptr<Lacze> Accept(int kind) = 0;
    // Starts connecting to an IPv4 or IPv6 address (brackets allowed) or a host name, whose
    // addresses are tried in turn; the outcome arrives later as OnSocketConnect or
    // OnSocketConnectFailed.
    virtual std::unique_ptr<Lacze> Connect(int kind, const QString& host, quint16 port,
                                           SocketOwner& owner) = 0;

    // Why a connection or a listener failed, in the user's words; `fallback` for the rest.
    static QString DescribeError(QAbstractSocket::SocketError error, const QString& fallback);
};
