#include "brama/PrzekierowanieUpnp.h"

#include <QByteArray>
#include <QHostAddress>

#include <miniupnpc/upnpcommands.h>

namespace {

// The device a home router announces; a gateway of a newer version answers for this one too,
// so one search within the limit finds either.
constexpr char kGatewayType[] = "urn:schemas-upnp-org:device:InternetGatewayDevice:1";
constexpr char kDescription[] = "Plytkon";
constexpr char kTcp[] = "TCP";
constexpr unsigned char kSearchHops = 2; // as UPnP advises: the home network, not beyond

QByteArray Text(long long number) { return QByteArray::number(number); }

} // namespace

PrzekierowanieUpnp::PrzekierowanieUpnp(std::chrono::milliseconds search) : search(search) {}

PrzekierowanieUpnp::~PrzekierowanieUpnp() { ForgetRouter(); }

std::optional<Przekierowanie::Adres> PrzekierowanieUpnp::Open(quint16 port, std::chrono::seconds lease)
{
    if (!found && !FindRouter())
        return std::nullopt;
    const QString address = PublicAddress();
    const int result = address.isEmpty()
                           ? UPNPCOMMAND_UNKNOWN_ERROR
                           : UPNP_AddPortMapping(urls.controlURL, data.first.servicetype, Text(port), Text(port),
                                                 ownAddress.data(), kDescription, kTcp, nullptr, Text(lease.count()));
    if (result != UPNPCOMMAND_SUCCESS) {
        ForgetRouter(); // the next renewal searches again: the router may have restarted
        return std::nullopt;
    }
    mapped = port;
    return Adres{address, port};
}

void PrzekierowanieUpnp::Close()
{
    if (mapped == 0)
        return;
    UPNP_DeletePortMapping(urls.controlURL, data.first.servicetype, Text(mapped), kTcp, nullptr);
    mapped = 0;
}

bool PrzekierowanieUpnp::FindRouter()
{
    int error = 0;
    UPNPDev* devices = upnpDiscoverDevice(kGatewayType, static_cast<int>(search.count()), nullptr, nullptr,
                                          UPNP_LOCAL_PORT_ANY, 0, kSearchHops, &error);
    if (devices == nullptr)
        return false;
    const int gateway = UPNP_GetValidIGD(devices, &urls, &data, ownAddress.data(), static_cast<int>(ownAddress.size()));
    freeUPNPDevlist(devices);
    constexpr int kConnected = 1; // others: none, one without a connection to the world, no gateway
    found = gateway == kConnected;
    if (gateway != 0 && !found)
        FreeUPNPUrls(&urls);
    return found;
}

void PrzekierowanieUpnp::ForgetRouter()
{
    if (found)
        FreeUPNPUrls(&urls);
    found = false;
    mapped = 0;
}

QString PrzekierowanieUpnp::PublicAddress() const
{
    std::array<char, 64> text{};
    if (UPNP_GetExternalIPAddress(urls.controlURL, data.first.servicetype, text.data()) != UPNPCOMMAND_SUCCESS)
        return {};
    const QHostAddress address(QString::fromLatin1(text.data()));
    // A router without a connection to the world may say 0.0.0.0.
    return address.protocol() == QAbstractSocket::IPv4Protocol && address != QHostAddress::AnyIPv4
               ? address.toString()
               : QString();
}
