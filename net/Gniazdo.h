#pragma once
// A connection endpoint over TCP. It reads everything that has arrived at each readyRead
// and hands it to its owner through the event loop. Qt also signals `disconnected` for
// our own close or abort and when a connected socket is destroyed; those are not the
// peer's doing, so the endpoint stops listening to its socket before it closes it and
// only a close by the peer reaches the owner.

#include "net/Lacze.h"
#include "net/Przekaznik.h"
#include "net/SocketOwner.h"

#include <QAbstractSocket>
#include <QMetaObject>
#include <QPointer>
#include <QTcpSocket>

#include <array>

class Gniazdo final : public Lacze {
public:
    // Takes over a socket that is connected (accepted) or about to connect. Its Qt parent
    // keeps it alive after our Close until its last bytes are out.
    Gniazdo(int kind, QTcpSocket* socket, SocketOwner& owner);
    ~Gniazdo() override;

    void Send(std::string_view bytes) override;
    void Close() override;
    QString PeerAddress() const override { return peer; }

private:
    void ReadAvailable();
    void PeerClosed();
    void Failed(QAbstractSocket::SocketError error);

    QPointer<QTcpSocket> socket;
    QString peer; // of an accepted connection
    SocketOwner& owner;
    Przekaznik events;
    std::array<QMetaObject::Connection, 4> connections;
    enum class Phase { Connecting, Open, Ended } phase;
};
