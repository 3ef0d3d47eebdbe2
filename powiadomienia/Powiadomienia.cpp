#include "powiadomienia/Powiadomienia.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = kService;
const QString kDefaultAction = QStringLiteral("default");
// A service that does not answer by then has shown nothing.
constexpr int kCallTimeoutMs = 5000;

// Each object has a connection of its own, to the bus the environment names when it first
// connects, closed with the object: a window of a later session, or a test's, may speak to
// another bus.
QString NewConnectionName()
{
    static std::atomic<int> made{0};
    return QStringLiteral("plytkon-powiadomienia-%1").arg(++made);
}

// The session's bus as the environment names it now (D-Bus itself reads it once a process);
// empty for D-Bus's own choice.
QString SessionBusAddress() { return qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"); }

// The picture as the service takes it (iiibiiay): width, height, row stride, alpha, bits per
// sample, samples per pixel, the bytes.
QDBusArgument ImageData(const QImage& picture)
{
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument data;
    data.beginStructure();
    data << rgba.width() << rgba.height() << static_cast<int>(rgba.bytesPerLine()) << true << 8 << 4
         << QByteArray(reinterpret_cast<const char*>(rgba.constBits()), static_cast<int>(rgba.sizeInBytes()));
    data.endStructure();
    return data;
}

} // namespace

Powiadomienia::Powiadomienia(QString iconName, QImage icon, QObject* parent)
    : QObject(parent), connectionName(NewConnectionName()), iconName(std::move(iconName)), icon(std::move(icon))
{
}

// A connection still being made when the object goes stays open until the program ends.
Powiadomienia::~Powiadomienia()
{
    if (bus == Bus::Connected || bus == Bus::None)
        QDBusConnection::disconnectFromBus(connectionName);
}

void Powiadomienia::Show(const QString& summary, const QString& body)
{
    waiting.push_back({summary, body});
    closeWhenSent = false;
    SendWaiting();
}

void Powiadomienia::Close()
{
    waiting.clear();
    if (sending)
        closeWhenSent = true;
    if (shown == 0 || bus != Bus::Connected)
        return;
    QDBusMessage close = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    close << shown;
    Connection().send(close); // its answer changes nothing
    shown = 0;
}

// One call at a time, so that the next notification knows the number of the one it replaces.
void Powiadomienia::SendWaiting()
{
    if (waiting.empty() || sending)
        return;
    switch (bus) {
    case Bus::Unknown: Connect(); return;
    case Bus::Connecting: return;
    case Bus::None: waiting.clear(); return;
    case Bus::Connected: break;
    }
    QDBusMessage notify = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    notify << QStringLiteral("Plytkon") << shown << iconName << waiting.front().summary << waiting.front().body
           << QStringList{kDefaultAction, QStringLiteral("Pokaż")} << Hints() << -1;
    waiting.pop_front();
    sending = true;
    auto* call = new QDBusPendingCallWatcher(Connection().asyncCall(notify, kCallTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answered) {
        answered->deleteLater();
        const QDBusPendingReply<uint> reply = *answered;
        OnSent(reply.isError() ? std::nullopt : std::optional<uint>(reply.value()));
    });
}

void Powiadomienia::OnSent(std::optional<uint> id)
{
    sending = false;
    if (!id)
        Tell(QStringLiteral("Nie mogę pokazać powiadomienia na pulpicie: usługa powiadomień nie odpowiada"));
    shown = id.value_or(0);
    if (std::exchange(closeWhenSent, false))
        Close();
    SendWaiting();
}

// Connecting waits for the bus daemon's answer: on a thread, so that the window goes on.
void Powiadomienia::Connect()
{
    bus = Bus::Connecting;
    auto* connecting = new QFutureWatcher<bool>(this);
    connect(connecting, &QFutureWatcher<bool>::finished, this, [this, connecting] {
        connecting->deleteLater();
        if (!connecting->result()) {
            bus = Bus::None;
            waiting.clear();
            Tell(QStringLiteral("Nie mogę pokazać powiadomienia na pulpicie: nie ma magistrali sesji D-Bus"));
            return;
        }
        bus = Bus::Connected;
        // Every sender's signal of the service's path: naming the service would make Qt ask the
        // bus for its owner, and wait for the answer.
        Connection().connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                             SLOT(OnAction(uint, QString)));
        SendWaiting();
    });
    connecting->setFuture(QtConcurrent::run([name = connectionName, address = SessionBusAddress()] {
        return (address.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)
                                  : QDBusConnection::connectToBus(address, name))
            .isConnected();
    }));
}

void Powiadomienia::OnAction(uint id, const QString& action)
{
    if (id != 0 && id == shown && action == kDefaultAction)
        emit Clicked();
}

void Powiadomienia::Tell(const QString& reason)
{
    if (!std::exchange(told, true))
        emit Unavailable(reason);
}

QVariantMap Powiadomienia::Hints() const
{
    QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("plytkon")}};
    if (!icon.isNull())
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(ImageData(icon)));
    return hints;
}
