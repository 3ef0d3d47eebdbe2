#include "net/SiecTcp.h"

#include "net/Adresy.h"
#include "net/Gniazdo.h"

#include <QHostAddress>
#include <QHostInfo>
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
    if (server.listen(QHostAddress::Any, port)) // IPv6 and IPv4 on one socket
        return {};
    return DescribeError(server.serverError(), server.errorString());
}

quint16 SiecTcp::ListeningPort() const { return server.serverPort(); }

QStringList SiecTcp::Addresses() const
{
    return adresy::ForPlayers(adresy::LocalEntries(), QHostInfo::localHostName());
}

QString SiecTcp::PublicAddress() const { return adresy::Public(adresy::LocalEntries()); }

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
    socket->connectToHost(adresy::HostOf(host), port); // a name's addresses are tried in turn
    return endpoint;
}
