#include "net/SiecTcp.h"

#include "net/Gniazdo.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QTcpSocket>

namespace {
constexpr int kBacklog = 5;
}

SiecTcp::SiecTcp()
{
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
        events.Post([owner = listenOwner] { owner->OnSocketAccept(); });
    });
}

QString SiecTcp::Listen(quint16 port, SocketOwner& owner)
{
    listenOwner = &owner;
    server.setListenBacklogSize(kBacklog);
    if (server.listen(QHostAddress::Any, port))
        return {};
    return DescribeError(server.serverError(), server.errorString());
}

quint16 SiecTcp::ListeningPort() const { return server.serverPort(); }

QStringList SiecTcp::Addresses() const
{
    QStringList addresses;
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            addresses.append(address.toString());
    if (const QString name = QHostInfo::localHostName(); !name.isEmpty())
        addresses.append(name);
    return addresses;
}

std::unique_ptr<Lacze> SiecTcp::Accept(int kind)
{
    QTcpSocket* socket = server.nextPendingConnection();
    if (socket == nullptr)
        return nullptr;
    socket->setParent(&sockets);
    return std::make_unique<Gniazdo>(kind, socket, *listenOwner);
}

std::unique_ptr<Lacze> SiecTcp::Connect(int kind, const QString& host, quint16 port,
                                        SocketOwner& owner)
{
    auto* socket = new QTcpSocket(&sockets);
    auto endpoint = std::make_unique<Gniazdo>(kind, socket, owner);
    socket->connectToHost(host, port);
    return endpoint;
}
