#include "ogloszenia/GryWSieci.h"

#include "ogloszenia/Avahi.h"

#include <QDBusObjectPath>
#include <QDBusServiceWatcher>

#include <algorithm>
#include <map>

#include <net/if.h>

namespace {

// Services beyond it are left out: a machine of the network that announces thousands must not
// make the list or the daemon's resolvers grow without bound.
constexpr std::size_t kMostItems = 128;

// A link-local IPv6 address is reached through its interface.
QString WithScope(const QString& address, int interface)
{
    char name[IF_NAMESIZE] = {};
    if (!address.startsWith(QStringLiteral("fe80:"), Qt::CaseInsensitive) || interface < 0 ||
        if_indextoname(static_cast<unsigned>(interface), name) == nullptr)
        return address;
    return address + u'%' + QString::fromLocal8Bit(name);
}

} // namespace

GryWSieci::GryWSieci(const QDBusConnection& bus, QObject* parent) : QObject(parent), bus(bus)
{
    // A daemon that stops takes its games with it; one that starts again is browsed again.
    auto* daemon = new QDBusServiceWatcher(avahi::kService, bus,
                                           QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
    connect(daemon, &QDBusServiceWatcher::serviceUnregistered, this, &GryWSieci::Lose);
    connect(daemon, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        if (lost)
            Start();
    });
}

GryWSieci::~GryWSieci()
{
    for (const Item& item : items)
        FreeObject(item.resolver, avahi::kServiceResolver);
    FreeObject(browser, avahi::kServiceBrowser);
}

void GryWSieci::Start()
{
    lost = false;
    if (!bus.isConnected()) {
        emit Unavailable(avahi::kUnavailable);
        return;
    }
    avahi::Then<QDBusObjectPath>(
        this,
        avahi::Call(bus, QStringLiteral("/"), avahi::kServer2, QStringLiteral("ServiceBrowserPrepare"),
                    {avahi::kAnyInterface, avahi::kAnyProtocol, avahi::kType, QString(), 0u}),
        [this](const QDBusObjectPath& path) {
            browser = path.path();
            Connect(browser, avahi::kServiceBrowser, QStringLiteral("ItemNew"), SLOT(OnItemNew(QDBusMessage)));
            Connect(browser, avahi::kServiceBrowser, QStringLiteral("ItemRemove"), SLOT(OnItemRemove(QDBusMessage)));
            avahi::Call(bus, browser, avahi::kServiceBrowser, QStringLiteral("Start"));
        },
        [this](const QDBusError&) { Lose(); });
}

void GryWSieci::Connect(const QString& path, const QString& interface, const QString& signal, const char* slot)
{
    bus.connect(avahi::kService, path, interface, signal, this, slot);
}

void GryWSieci::FreeObject(const QString& path, const QString& interface)
{
    if (!path.isEmpty())
        bus.send(QDBusMessage::createMethodCall(avahi::kService, path, interface, QStringLiteral("Free")));
}

void GryWSieci::OnItemNew(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    if (message.path() != browser || arguments.size() < 5 || items.size() >= kMostItems)
        return;
    Item& item = items.emplace_back();
    item.interface = arguments[0].toInt();
    item.protocol = arguments[1].toInt();
    item.name = arguments[2].toString();
    item.domain = arguments[4].toString();
    Resolve(item);
}

// A resolver of its own for each item, which tells its record again whenever it changes.
void GryWSieci::Resolve(Item& item)
{
    const auto same = [interface = item.interface, protocol = item.protocol, name = item.name](const Item& other) {
        return other.interface == interface && other.protocol == protocol && other.name == name;
    };
    avahi::Then<QDBusObjectPath>(
        this,
        avahi::Call(bus, QStringLiteral("/"), avahi::kServer2, QStringLiteral("ServiceResolverPrepare"),
                    {item.interface, item.protocol, item.name, avahi::kType, item.domain, item.protocol, 0u}),
        [this, same](const QDBusObjectPath& path) {
            const auto found = std::find_if(items.begin(), items.end(), same);
            if (found == items.end() || !found->resolver.isEmpty()) { // gone meanwhile
                FreeObject(path.path(), avahi::kServiceResolver);
                return;
            }
            found->resolver = path.path();
            Connect(found->resolver, avahi::kServiceResolver, QStringLiteral("Found"), SLOT(OnFound(QDBusMessage)));
            avahi::Call(bus, found->resolver, avahi::kServiceResolver, QStringLiteral("Start"));
        },
        [](const QDBusError&) {});
}

void GryWSieci::OnItemRemove(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    if (message.path() != browser || arguments.size() < 5)
        return;
    const auto gone = std::find_if(items.begin(), items.end(), [&arguments](const Item& item) {
        return item.interface == arguments[0].toInt() && item.protocol == arguments[1].toInt() &&
               item.name == arguments[2].toString();
    });
    if (gone == items.end())
        return;
    FreeObject(gone->resolver, avahi::kServiceResolver);
    const bool wasShown = gone->resolved;
    items.erase(gone);
    if (wasShown)
        emit Changed();
}

void GryWSieci::OnFound(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    const auto item = std::find_if(items.begin(), items.end(), [&message](const Item& each) { return each.resolver == message.path(); });
    if (item == items.end() || arguments.size() < 10)
        return;
    item->address = WithScope(arguments[7].toString(), item->interface);
    item->port = static_cast<quint16>(arguments[8].toUInt());
    item->game = OpisGry::FromTxt(avahi::TxtOf(arguments[9]));
    item->resolved = true;
    emit Changed();
}

std::vector<ZnalezionaGra> GryWSieci::Games() const
{
    std::map<QString, ZnalezionaGra> byName;
    for (const Item& item : items) {
        if (!item.resolved)
            continue;
        ZnalezionaGra& game = byName[item.name];
        game.service = item.name;
        (item.protocol == avahi::kIpv4 ? game.ipv4 : game.ipv6) = item.address;
        game.port = item.port;
        game.game = item.game;
    }
    std::vector<ZnalezionaGra> games;
    for (auto& [name, game] : byName)
        games.push_back(std::move(game));
    return games;
}

void GryWSieci::Lose()
{
    if (std::exchange(lost, true) && items.empty())
        return;
    items.clear();
    browser.clear();
    emit Changed();
    emit Unavailable(avahi::kUnavailable);
}
