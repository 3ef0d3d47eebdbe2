#include "net/Gniazdo.h"

#include "net/Siec.h"

#include <QByteArray>
#include <QHostAddress>

namespace {

// The most a connection reads from the system at one event. A peer that sends faster than
// we handle is held back by TCP itself, and one event's work and memory stay small.
constexpr qint64 kReadLimit = 16 * 1024;

// Each frame goes out at once, not held until the peer acknowledges the one before, which
// a peer may delay by up to 40 ms while it has nothing to say.
void SendAtOnce(QTcpSocket& socket) { socket.setSocketOption(QAbstractSocket::LowDelayOption, 1); }

// An IPv4 peer reached through a dual-stack listener is shown as the IPv4 address it is.
QString AddressText(const QHostAddress& address)
{
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4).toString() : address.toString();
}

} // namespace

Gniazdo::Gniazdo(int kind, QTcpSocket* socket, SocketOwner& owner)
    : Lacze(kind), socket(socket), peer(AddressText(socket->peerAddress())), owner(owner),
      phase(socket->state() == QAbstractSocket::ConnectedState ? Phase::Open : Phase::Connecting)
{
    socket->setReadBufferSize(kReadLimit);
    if (phase == Phase::Open)
        SendAtOnce(*socket);
    connections = {
        QObject::connect(socket, &QIODevice::readyRead, [this] { ReadAvailable(); }),
        QObject::connect(socket, &QAbstractSocket::connected, [this] {
            phase = Phase::Open;
            SendAtOnce(*this->socket);
            events.Post([&owner = this->owner] { owner.OnSocketConnect(); });
        }),
        QObject::connect(socket, &QAbstractSocket::disconnected, [this] { PeerClosed(); }),
        QObject::connect(socket, &QAbstractSocket::errorOccurred,
                         [this](QAbstractSocket::SocketError error) { Failed(error); }),
    };
    // An accepted socket may already hold bytes, or be closed, before we listen to it.
    ReadAvailable();
    if (phase == Phase::Open && socket->state() == QAbstractSocket::UnconnectedState)
        PeerClosed();
}

Gniazdo::~Gniazdo() { Close(); }

void Gniazdo::Send(std::string_view bytes)
{
    if (socket == nullptr || phase != Phase::Open)
        return;
    // Out once the event loop runs again, with every other frame sent meanwhile on this
    // connection: a settled move is some thirty frames, and a write each costs the peer
    // as many wake-ups.
    socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void Gniazdo::Close()
{
    events.Cancel();
    for (const auto& connection : connections)
        QObject::disconnect(connection);
    if (socket == nullptr)
        return;
    QTcpSocket* closing = socket;
    socket = nullptr;
    phase = Phase::Ended;
    if (closing->state() == QAbstractSocket::ConnectedState) {
        QObject::connect(closing, &QAbstractSocket::disconnected, closing, &QObject::deleteLater);
        closing->flush(); // the queued bytes reach the system even if the program ends now
        closing->disconnectFromHost();
    } else {
        closing->abort();
        closing->deleteLater();
    }
}

void Gniazdo::ReadAvailable()
{
    if (socket == nullptr || socket->bytesAvailable() == 0)
        return;
    const QByteArray bytes = socket->readAll();
    // Tagged as it is delivered: a connection retagged meanwhile gets its bytes under its new kind.
    events.Post([this, bytes] {
        owner.OnSocketReceive(kind, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    });
}

void Gniazdo::PeerClosed()
{
    if (phase == Phase::Ended)
        return;
    ReadAvailable();
    phase = Phase::Ended;
    events.Post([this] { owner.OnSocketClose(kind); });
}

void Gniazdo::Failed(QAbstractSocket::SocketError error)
{
    if (phase != Phase::Connecting)
        return; // a connection that stood ends with `disconnected`
    phase = Phase::Ended;
    const QString reason = Siec::DescribeError(error, socket->errorString());
    events.Post([&owner = owner, reason] { owner.OnSocketConnectFailed(reason); });
}
