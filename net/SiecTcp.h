#pragma once
// The game's endpoints over real TCP: a QTcpServer listening on any address of both IPv4
// and IPv6, and QTcpSocket connections wrapped in Gniazdo.

#include "net/Przekaznik.h"
#include "net/Siec.h"

#include <QObject>
#include <QTcpServer>

class SiecTcp final : public Siec {
public:
    SiecTcp();

    QString Listen(quint16 port, SocketOwner& owner) override;
    quint16 ListeningPort() const override;
    void StopListening() override { server.close(); }
    QStringList Addresses() const override;
    QString PublicAddress() const override;
    std::unique_ptr<Lacze> Accept(int kind) override;
    std::unique_ptr<Lacze> Connect(int kind, const QString& host, quint16 port,
                                   SocketOwner& owner) override;

private:
    QObject sockets; // parent of every socket, so a closing one can finish sending
    QTcpServer server;
    SocketOwner* listenOwner = nullptr;
    Przekaznik events;
};
