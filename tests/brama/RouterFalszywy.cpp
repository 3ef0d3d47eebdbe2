#include "brama/RouterFalszywy.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr int kDripMs = 100;
constexpr qint64 kHugeLength = 2'000'000'000;
constexpr qint64 kHugeSlice = 256 * 1024;

QByteArray Http(const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray Description(const QByteArray& controlUrl)
{
    return "<?xml version=\"1.0\"?><root xmlns=\"urn:schemas-upnp-org:device-1-0\"><device>"
           "<deviceType>urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType><deviceList><device>"
           "<deviceType>urn:schemas-upnp-org:device:WANDevice:1</deviceType><deviceList><device>"
           "<deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1</deviceType><serviceList><service>"
           "<serviceType>urn:schemas-upnp-org:service:WANIPConnection:1</serviceType>"
           "<serviceId>urn:upnp-org:serviceId:WANIPConn1</serviceId><controlURL>" +
           controlUrl +
           "</controlURL><eventSubURL>/evt</eventSubURL><SCPDURL>/scpd.xml</SCPDURL>"
           "</service></serviceList></device></deviceList></device></deviceList></device></root>";
}

QByteArray Soap(const QByteArray& action, const QByteArray& values)
{
    return "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><u:" + action +
           "Response xmlns:u=\"urn:schemas-upnp-org:service:WANIPConnection:1\">" + values + "</u:" + action +
           "Response></s:Body></s:Envelope>";
}

// A request is whole once its head and as much body as it announces have come.
bool Whole(const QByteArray& request)
{
    const qsizetype end = request.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const qsizetype at = request.toLower().indexOf("content-length:");
    const qsizetype length = at < 0 ? 0 : request.mid(at + 15, request.indexOf('\r', at) - at - 15).trimmed().toLongLong();
    return request.size() - end - 4 >= length;
}

} // namespace

RouterFalszywy::RouterFalszywy(const QHostAddress& address, Zachowanie behaviour, const QString& homeInterface)
    : address(address), behaviour(std::move(behaviour))
{
    const bool group = !homeInterface.isEmpty();
    ssdp.bind(group ? QHostAddress(QHostAddress::AnyIPv4) : address, group ? 1900 : 0, QUdpSocket::ShareAddress);
    if (group)
        ssdp.joinMulticastGroup(QHostAddress(QStringLiteral("239.255.255.250")),
                                QNetworkInterface::interfaceFromName(homeInterface));
    http.listen(address);
    connect(&ssdp, &QUdpSocket::readyRead, this, &RouterFalszywy::AnswerSearch);
    connect(&http, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* client = http.nextPendingConnection())
            Serve(client);
    });
}

void RouterFalszywy::AnswerSearch()
{
    while (ssdp.hasPendingDatagrams()) {
        const QNetworkDatagram search = ssdp.receiveDatagram();
        const auto answer = [&](const QByteArray& host, quint16 port) {
            ssdp.writeDatagram("HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=120\r\n"
                               "ST: urn:schemas-upnp-org:device:InternetGatewayDevice:1\r\nLOCATION: http://" +
                                   host + ':' + QByteArray::number(port) + "/rootDesc.xml\r\n\r\n",
                               search.senderAddress(), static_cast<quint16>(search.senderPort()));
        };
        for (int i = 0; i < behaviour.unreachableAnswers; ++i)
            answer("10.255." + QByteArray::number(i / 250) + '.' + QByteArray::number(i % 250 + 1), 5000);
        if (behaviour.unreachableAnswers == 0)
            answer(address.toString().toLatin1(), http.serverPort());
    }
}

void RouterFalszywy::Serve(QTcpSocket* client)
{
    ++connections;
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    auto request = std::make_shared<QByteArray>();
    connect(client, &QTcpSocket::readyRead, this, [this, client, request] {
        *request += client->readAll();
        if (!Whole(*request))
            return;
        const bool description = request->startsWith("GET");
        if (description && behaviour.hugeDescription)
            return SendHuge(client);
        const QByteArray reply = Reply(*request);
        request->clear();
        const bool drips = behaviour.drips == (description ? Kapie::Opis : Kapie::Odpowiedz);
        if (drips)
            return Drip(client, reply);
        client->write(reply);
        client->disconnectFromHost();
    });
}

QByteArray RouterFalszywy::Reply(const QByteArray& request) const
{
    if (request.startsWith("GET"))
        return Http(Description(behaviour.controlUrl));
    if (request.contains("GetExternalIPAddress"))
        return Http(Soap("GetExternalIPAddress", "<NewExternalIPAddress>" + behaviour.publicAddress + "</NewExternalIPAddress>"));
    return Http(Soap(request.contains("DeletePortMapping") ? "DeletePortMapping" : "AddPortMapping", {}));
}

void RouterFalszywy::Drip(QTcpSocket* client, const QByteArray& reply)
{
    auto* timer = new QTimer(client);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, client, [client, reply, sent] {
        if (*sent < reply.size())
            client->write(reply.mid((*sent)++, 1));
    });
    timer->start(kDripMs);
}

// As fast as the client reads: the next slice whenever the last has gone out.
void RouterFalszywy::SendHuge(QTcpSocket* client)
{
    client->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(kHugeLength) + "\r\n\r\n");
    const auto more = [this, client] {
        if (client->bytesToWrite() > 0 || hugeSent >= kHugeLength)
            return;
        client->write(QByteArray(kHugeSlice, 'x'));
        hugeSent += kHugeSlice;
    };
    connect(client, &QTcpSocket::bytesWritten, client, more);
    more();
}
