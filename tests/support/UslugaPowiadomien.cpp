#include "support/UslugaPowiadomien.h"

#include "support/Czekanie.h"

#include <QDBusArgument>
#include <QDBusMessage>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kConnectionName = QStringLiteral("usluga-powiadomien");

} // namespace

UslugaPowiadomien::UslugaPowiadomien(const QString& address)
    : connection(QDBusConnection::connectToBus(address, kConnectionName))
{
    works = connection.isConnected() && connection.registerObject(kPath, this, QDBusConnection::ExportAllSlots) &&
            connection.registerService(kService);
}

UslugaPowiadomien::~UslugaPowiadomien()
{
    connection.unregisterService(kService);
    connection.unregisterObject(kPath);
    QDBusConnection::disconnectFromBus(kConnectionName);
}

uint UslugaPowiadomien::Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                               const QString& body, const QStringList& actions, const QVariantMap& hints,
                               int expireTimeout)
{
    const uint id = replacesId != 0 ? replacesId : ++lastId;
    received.push_back({id, appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
    return id;
}

void UslugaPowiadomien::CloseNotification(uint id) { closed.push_back(id); }

bool UslugaPowiadomien::WaitFor(std::size_t count) const
{
    return WaitUntil([this, count] { return received.size() >= count; });
}

QStringList UslugaPowiadomien::GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

QString UslugaPowiadomien::GetServerInformation(QString& vendor, QString& version, QString& specVersion)
{
    vendor = QStringLiteral("tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("usluga-powiadomien");
}

void UslugaPowiadomien::Click(uint id, const QString& action)
{
    QDBusMessage invoked = QDBusMessage::createSignal(kPath, kService, QStringLiteral("ActionInvoked"));
    invoked << id << action;
    connection.send(invoked);
}

int UslugaPowiadomien::PictureSide(const Powiadomienie& notification)
{
    const QVariant data = notification.hints.value(QStringLiteral("image-data"));
    if (!data.canConvert<QDBusArgument>())
        return 0;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool alpha = false;
    int bits = 0;
    int channels = 0;
    QByteArray bytes;
    const QDBusArgument picture = data.value<QDBusArgument>();
    picture.beginStructure();
    picture >> width >> height >> stride >> alpha >> bits >> channels >> bytes;
    picture.endStructure();
    const bool whole = alpha && bits == 8 && channels == 4 && stride >= width * 4 && bytes.size() == stride * height;
    return whole && width == height ? width : 0;
}
