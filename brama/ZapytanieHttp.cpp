#include "brama/ZapytanieHttp.h"

#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QTcpSocket>

#include <algorithm>

namespace {

constexpr char kHeaderEnd[] = "\r\n\r\n";
constexpr char kLastChunk[] = "\r\n0\r\n\r\n";
// A router on the home network takes a moment to accept; the wait for it is not cut into slices.
constexpr int kConnectingMs = 500;

QHostAddress HostOf(const QUrl& url) { return QHostAddress(url.host()); }

// The value of a header, by its name in lower case.
QByteArray Header(const QByteArray& head, const QByteArray& name)
{
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

std::optional<QByteArray> Dechunked(const QByteArray& body)
{
    QByteArray whole;
    qsizetype at = 0;
    for (;;) {
        const qsizetype end = body.indexOf("\r\n", at);
        bool number = false;
        const qsizetype size = end < 0 ? 0 : body.mid(at, end - at).split(';').front().trimmed().toLongLong(&number, 16);
        if (!number || size < 0 || size > body.size() - end - 2)
            return std::nullopt;
        if (size == 0)
            return whole;
        whole += body.mid(end + 2, size);
        at = end + 2 + size + 2;
    }
}

} // namespace

bool ZapytanieHttp::Dozwolony() const
{
    const QHostAddress host = HostOf(url);
    if (url.scheme() != QLatin1String("http") || host.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    const bool here = host.isLoopback() || QNetworkInterface::allAddresses().contains(host);
    return !(here && url.port(80) == gamePort);
}

std::optional<ZapytanieHttp::Odpowiedz> ZapytanieHttp::Pobierz(const Termin& termin) const
{
    return Ask(Head("GET") + "\r\n", termin);
}

std::optional<ZapytanieHttp::Odpowiedz> ZapytanieHttp::Wyslij(const QByteArray& action, const QByteArray& body,
                                                              const Termin& termin) const
{
    return Ask(Head("POST") + "Content-Type: text/xml; charset=\"utf-8\"\r\nSOAPAction: \"" + action +
                   "\"\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body,
               termin);
}

QByteArray ZapytanieHttp::Head(const QByteArray& method) const
{
    const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    const QByteArray query = url.hasQuery() ? '?' + url.query(QUrl::FullyEncoded).toLatin1() : QByteArray();
    return method + ' ' + (path.isEmpty() ? "/" : path) + query + " HTTP/1.1\r\nHost: " + url.host().toLatin1() + ':' +
           QByteArray::number(url.port(80)) + "\r\nConnection: close\r\n";
}

std::optional<ZapytanieHttp::Odpowiedz> ZapytanieHttp::Ask(const QByteArray& request, const Termin& termin) const
{
    if (!Dozwolony() || termin.Minal())
        return std::nullopt;
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(HostOf(url), static_cast<quint16>(url.port(80)));
    if (!socket.waitForConnected(std::min(termin.Zostalo(), kConnectingMs)))
        return std::nullopt;
    socket.write(request);
    QByteArray reply;
    while (!Complete(reply) && !termin.Minal()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(termin.Czekaj()) &&
            socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0)
            break; // the router has said all it will
        reply += socket.read(kNajwiecej + 1 - reply.size());
        if (reply.size() > kNajwiecej)
            return std::nullopt;
    }
    if (!Complete(reply) && socket.state() == QAbstractSocket::ConnectedState)
        return std::nullopt; // the time is up
    std::optional<Odpowiedz> answer = Parse(reply);
    if (answer)
        answer->local = socket.localAddress();
    return answer;
}

// All of an answer has come when its length says so or its last chunk has; otherwise it ends
// when the router closes the connection.
bool ZapytanieHttp::Complete(const QByteArray& reply)
{
    const qsizetype end = reply.indexOf(kHeaderEnd);
    if (end < 0)
        return false;
    const QByteArray head = reply.left(end);
    bool number = false;
    const qsizetype length = Header(head, "content-length").toLongLong(&number);
    if (number)
        return reply.size() - end - 4 >= length;
    return Header(head, "transfer-encoding").toLower() == "chunked" && reply.endsWith(kLastChunk);
}

std::optional<ZapytanieHttp::Odpowiedz> ZapytanieHttp::Parse(const QByteArray& reply)
{
    const qsizetype end = reply.indexOf(kHeaderEnd);
    if (end < 0 || !reply.startsWith("HTTP/1."))
        return std::nullopt;
    const QByteArray head = reply.left(end);
    const QList<QByteArray> status = head.left(head.indexOf('\r')).split(' ');
    bool number = false;
    Odpowiedz answer{.status = status.size() > 1 ? status[1].toInt(&number) : 0, .body = reply.mid(end + 4)};
    if (!number)
        return std::nullopt;
    if (Header(head, "transfer-encoding").toLower() == "chunked") {
        const std::optional<QByteArray> whole = Dechunked(answer.body);
        if (!whole)
            return std::nullopt;
        answer.body = *whole;
    }
    bool hasLength = false;
    const qsizetype length = Header(head, "content-length").toLongLong(&hasLength);
    if (hasLength && (length < 0 || length > answer.body.size()))
        return std::nullopt;
    if (hasLength)
        answer.body.truncate(length);
    return answer;
}
