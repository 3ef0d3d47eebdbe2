#include "ogloszenia/Avahi.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>

namespace avahi {

QDBusPendingCall Call(const QDBusConnection& bus, const QString& path, const QString& interface,
                      const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, interface, method);
    call.setArguments(arguments);
    return bus.asyncCall(call);
}

QVariant Txt(const QList<QByteArray>& items)
{
    qDBusRegisterMetaType<QList<QByteArray>>();
    return QVariant::fromValue(items);
}

QList<QByteArray> TxtOf(const QVariant& argument)
{
    qDBusRegisterMetaType<QList<QByteArray>>();
    return qdbus_cast<QList<QByteArray>>(argument);
}

} // namespace avahi
