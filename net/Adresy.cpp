/*
 * Sorts the machine's network addresses by who can reach them and words them for the host's log.
 * LocalEntries collects the entries, which ForPlayers and Public then filter with the small tests
 * at the top. Those two take the list as a parameter and ask the system nothing themselves. HostOf
 * stands apart and tidies what a user typed before connecting.
 */
#include "net/Adresy.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include <algorithm>

namespace adresy {

namespace {

bool IsIpv6(const QHostAddress& address) { return address.protocol() == QAbstractSocket::IPv6Protocol; }

bool IsOtherPlayersIpv4(const QHostAddress& address)
{
    return address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback();
}

// Reachable from other networks: link-local, unique local and the old site-local addresses
// are not routed beyond the home.
bool IsGlobalIpv6(const QHostAddress& address)
{
    return IsIpv6(address) && address.isGlobal() && !address.isUniqueLocalUnicast() && !address.isSiteLocal();
}

// Not one of the ranges a home or a provider hands out behind its own router.
bool IsPublicIpv4(const QHostAddress& address)
{
    // The /12 covers second numbers 16 to 31 and the /10 covers 64 to 127, so neighbouring
    // addresses outside those spans still count as public.
    static const QList<QPair<QHostAddress, int>> kPrivate = {
        QHostAddress::parseSubnet(QStringLiteral("10.0.0.0/8")),
        QHostAddress::parseSubnet(QStringLiteral("172.16.0.0/12")),
        QHostAddress::parseSubnet(QStringLiteral("192.168.0.0/16")),
        QHostAddress::parseSubnet(QStringLiteral("100.64.0.0/10")), // a provider's own NAT
    };
    // isGlobal alone is not enough, since Qt counts the private home ranges as global too.
    return IsOtherPlayersIpv4(address) && address.isGlobal() &&
           std::none_of(kPrivate.begin(), kPrivate.end(),
                        [&address](const auto& subnet) { return address.isInSubnet(subnet); });
}

// A temporary (privacy) address changes within a day, so it is no address to give out.
bool Stays(const QNetworkAddressEntry& entry)
{
    // Only a definite "ineligible" rules an entry out; one whose eligibility the system does not
    // tell counts as staying.
    return entry.dnsEligibility() != QNetworkAddressEntry::DnsIneligible;
}

// Takes the first match in the system's order. The plain function pointer accepts only lambdas
// that capture nothing.
QString FirstWhere(const QList<QNetworkAddressEntry>& entries, bool (*matches)(const QNetworkAddressEntry&))
{
    const auto found = std::find_if(entries.begin(), entries.end(), matches);
    return found == entries.end() ? QString() : found->ip().toString();
}

// "Label: address, port 1234", the label naming an IPv6 address as such.
QString LabelledLine(const QString& label, const QString& address, quint16 port)
{
    // A machine name does not parse as an address, so it keeps the plain label.
    const QString named = IsIpv6(QHostAddress(address)) ? label + QStringLiteral(" (IPv6)") : label;
    // One arg call fills all three places in a single pass, so a percent sign inside an address is
    // not taken for a place marker.
    return QStringLiteral("%1: %2, port %3").arg(named, address, QString::number(port));
}

} // namespace

QList<QNetworkAddressEntry> LocalEntries()
{
    QList<QNetworkAddressEntry> entries;
    // Loopback entries are included here; the filters that use the list drop them.
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces())
        if (interface.flags().testFlag(QNetworkInterface::IsUp))
            entries.append(interface.addressEntries());
    return entries;
}

QStringList ForPlayers(const QList<QNetworkAddressEntry>& entries, const QString& hostName)
{
    // Two lists keep IPv4 ahead of IPv6 however the system mixes them. Temporary IPv6 addresses
    // are kept here, unlike in Public.
    QStringList ipv4;
    QStringList ipv6;
    for (const QNetworkAddressEntry& entry : entries) {
        if (IsOtherPlayersIpv4(entry.ip()))
            ipv4.append(entry.ip().toString());
        else if (IsGlobalIpv6(entry.ip()))
            ipv6.append(entry.ip().toString());
    }
    QStringList addresses = ipv4 + ipv6;
    if (!hostName.isEmpty())
        addresses.append(hostName);
    return addresses;
}

QString Public(const QList<QNetworkAddressEntry>& entries)
{
    const QString ipv4 = FirstWhere(entries, [](const QNetworkAddressEntry& entry) { return IsPublicIpv4(entry.ip()); });
    if (!ipv4.isEmpty())
        return ipv4;
    return FirstWhere(entries, [](const QNetworkAddressEntry& entry) { return IsGlobalIpv6(entry.ip()) && Stays(entry); });
}

QString ServerLine(const QString& address, quint16 port)
{
    return LabelledLine(QStringLiteral("Adres serwera"), address, port);
}

QString InternetLine(const QString& address, quint16 port)
{
    return LabelledLine(QStringLiteral("Adres w internecie"), address, port);
}

QString HostOf(const QString& typed)
{
    const QString host = typed.trimmed();
    // Trimming has to come first, or a space outside the brackets would hide them. "[::1]" has 5
    // characters, so 3 are taken from position 1, giving "::1"; a lone bracket is left as typed.
    if (host.size() >= 2 && host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        return host.mid(1, host.size() - 2);
    return host;
}

} // namespace adresy
