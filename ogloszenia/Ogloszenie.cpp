#include "ogloszenia/Ogloszenie.h"

#include "ogloszenia/Avahi.h"

#include <QDBusObjectPath>
#include <QDBusServiceWatcher>

#include <utility>

namespace {

// The entry group's states as the daemon tells them.
constexpr int kEstablished = 2;
constexpr int kCollision = 3;
constexpr int kFailure = 4;

// Of the host's name in the service's: a service name has 63 bytes at most.
constexpr int kLongestName = 20;

} // namespace

Ogloszenie::Ogloszenie(const QDBusConnection& bus, QObject* parent) : QObject(parent), bus(bus)
{
    // A daemon that starts later (or again) gets the game as it stands then.
    auto* daemon = new QDBusServiceWatcher(avahi::kService, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(daemon, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        unavailable = false;
        group.clear();
        added = false;
        if (port != 0)
            MakeGroup();
    });
}

Ogloszenie::~Ogloszenie() { Free(); }

void Ogloszenie::Announce(quint16 newPort, const OpisGry& newGame)
{
    const bool sameService = added && newPort == port;
    const bool sameRecord = newGame == game;
    port = newPort;
    game = newGame;
    if ((sameService && sameRecord) || unavailable)
        return;
    if (group.isEmpty()) {
        MakeGroup();
        return;
    }
    if (sameService) {
        avahi::Call(bus, group, avahi::kEntryGroup, QStringLiteral("UpdateServiceTxt"),
                    {avahi::kAnyInterface, avahi::kAnyProtocol, 0u, name, avahi::kType, QString(), avahi::Txt(game.Txt())});
        return;
    }
    avahi::Call(bus, group, avahi::kEntryGroup, QStringLiteral("Reset"));
    AddService();
}

void Ogloszenie::Withdraw()
{
    port = 0;
    Free();
}

void Ogloszenie::MakeGroup()
{
    if (asking)
        return;
    if (!bus.isConnected()) {
        Fail(avahi::kUnavailable);
        return;
    }
    asking = true;
    avahi::Then<QDBusObjectPath>(
        this, avahi::Call(bus, QStringLiteral("/"), avahi::kServer, QStringLiteral("EntryGroupNew")),
        [this](const QDBusObjectPath& path) {
            asking = false;
            group = path.path();
            bus.connect(avahi::kService, group, avahi::kEntryGroup, QStringLiteral("StateChanged"), this,
                        SLOT(OnStateChanged(QDBusMessage)));
            if (port == 0)
                Free(); // withdrawn meanwhile
            else
                AddService();
        },
        [this](const QDBusError&) {
            asking = false;
            Fail(avahi::kUnavailable);
        });
}

void Ogloszenie::AddService()
{
    if (name.isEmpty())
        name = game.host.isEmpty() ? QStringLiteral("Plytkon") : QStringLiteral("Plytkon: %1").arg(game.host.left(kLongestName));
    added = true;
    avahi::Then<void>(
        this,
        avahi::Call(bus, group, avahi::kEntryGroup, QStringLiteral("AddService"),
                    {avahi::kAnyInterface, avahi::kAnyProtocol, 0u, name, avahi::kType, QString(), QString(),
                     QVariant::fromValue<quint16>(port), avahi::Txt(game.Txt())}),
        [] {},
        [this](const QDBusError& error) { Fail(QStringLiteral("Gry w sieci lokalnej niewidoczne: %1").arg(error.message())); });
    avahi::Call(bus, group, avahi::kEntryGroup, QStringLiteral("Commit"));
}

void Ogloszenie::OnStateChanged(const QDBusMessage& message)
{
    if (message.path() != group || message.arguments().isEmpty())
        return;
    const int state = message.arguments().constFirst().toInt();
    if (state == kEstablished) {
        emit Established();
    } else if (state == kCollision) {
        // Another game of the network has the name: the daemon's next one ("Plytkon: Ala #2").
        avahi::Then<QString>(
            this, avahi::Call(bus, QStringLiteral("/"), avahi::kServer, QStringLiteral("GetAlternativeServiceName"), {name}),
            [this](const QString& alternative) {
                name = alternative;
                if (group.isEmpty())
                    return;
                avahi::Call(bus, group, avahi::kEntryGroup, QStringLiteral("Reset"));
                AddService();
            },
            [this](const QDBusError& error) { Fail(QStringLiteral("Gry w sieci lokalnej niewidoczne: %1").arg(error.message())); });
    } else if (state == kFailure) {
        const QString why = message.arguments().value(1).toString();
        Fail(QStringLiteral("Gry w sieci lokalnej niewidoczne: %1").arg(why));
    }
}

void Ogloszenie::Fail(const QString& line)
{
    unavailable = true;
    if (std::exchange(told, true))
        return;
    emit Told(line);
}

// The group goes with the service in it; a daemon that never gave one has nothing to free.
void Ogloszenie::Free()
{
    added = false;
    if (group.isEmpty())
        return;
    bus.disconnect(avahi::kService, group, avahi::kEntryGroup, QStringLiteral("StateChanged"), this,
                   SLOT(OnStateChanged(QDBusMessage)));
    bus.send(QDBusMessage::createMethodCall(avahi::kService, group, avahi::kEntryGroup, QStringLiteral("Free")));
    group.clear();
}
