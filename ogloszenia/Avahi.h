#pragma once
// The system's DNS-SD service as the program speaks to it: avahi-daemon's interface on the
// system bus, through QtDBus. Qt's GUI library loads QtDBus already, so the program's first
// window links nothing new for it, and no call waits for the daemon: each is asynchronous.

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QString>
#include <QVariantList>

#include <type_traits>

namespace avahi {

inline const QString kService = QStringLiteral("org.freedesktop.Avahi");
inline const QString kServer = QStringLiteral("org.freedesktop.Avahi.Server");
inline const QString kServer2 = QStringLiteral("org.freedesktop.Avahi.Server2"); // with Prepare, no race
inline const QString kEntryGroup = QStringLiteral("org.freedesktop.Avahi.EntryGroup");
inline const QString kServiceBrowser = QStringLiteral("org.freedesktop.Avahi.ServiceBrowser");
inline const QString kServiceResolver = QStringLiteral("org.freedesktop.Avahi.ServiceResolver");

// The service type of a game of ours.
inline const QString kType = QStringLiteral("_plytkon._tcp");

constexpr int kAnyInterface = -1;
constexpr int kAnyProtocol = -1;
constexpr int kIpv4 = 0;
constexpr int kIpv6 = 1;

// Said once, by the host's log and the connection dialog's list, when no daemon answers.
inline const QString kUnavailable = QStringLiteral("Gry w sieci lokalnej niewidoczne: brak usługi Avahi");

// A call of the daemon's object at `path`.
QDBusPendingCall Call(const QDBusConnection& bus, const QString& path, const QString& interface,
                      const QString& method, const QVariantList& arguments = {});
// When the call has its answer: `onReply` with its value, or `onError` with the error, on
// `owner`'s thread, unless `owner` has gone.
template <typename Reply, typename OnReply, typename OnError>
void Then(QObject* owner, const QDBusPendingCall& call, OnReply onReply, OnError onError)
{
    auto* watcher = new QDBusPendingCallWatcher(call, owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner, [watcher, onReply, onError] {
        watcher->deleteLater();
        using Pending = std::conditional_t<std::is_void_v<Reply>, QDBusPendingReply<>, QDBusPendingReply<Reply>>;
        const Pending reply = *watcher;
        if (reply.isError())
            onError(reply.error());
        else if constexpr (std::is_void_v<Reply>)
            onReply();
        else
            onReply(reply.value());
    });
}

// A text record as the daemon takes it (aay).
QVariant Txt(const QList<QByteArray>& items);
// The record of a daemon's answer or signal.
QList<QByteArray> TxtOf(const QVariant& argument);

} // namespace avahi
