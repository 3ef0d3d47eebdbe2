// What the host tells the players of its addresses, and the server address as typed.

#include "net/Adresy.h"

#include <gtest/gtest.h>

#include <QHostAddress>

namespace {

QNetworkAddressEntry Entry(const char* address,
                           QNetworkAddressEntry::DnsEligibilityStatus lasting = QNetworkAddressEntry::DnsEligible)
{
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(QLatin1String(address)));
    entry.setDnsEligibility(lasting);
    return entry;
}

constexpr auto kTemporary = QNetworkAddressEntry::DnsIneligible;

TEST(Adresy, PlayersAreToldTheIpv4AndGlobalIpv6AddressesThenTheName)
{
    const QList<QNetworkAddressEntry> entries{Entry("127.0.0.1"),   Entry("::1"),
                                              Entry("fe80::1"),     Entry("2a01:110:8012:1010::5"),
                                              Entry("192.168.1.5"), Entry("fd00::2"),
                                              Entry("10.0.0.7"),    Entry("2a01:110:8012:1010::9", kTemporary)};
    EXPECT_EQ(adresy::ForPlayers(entries, QStringLiteral("dom")),
              (QStringList{QStringLiteral("192.168.1.5"), QStringLiteral("10.0.0.7"),
                           QStringLiteral("2a01:110:8012:1010::5"), QStringLiteral("2a01:110:8012:1010::9"),
                           QStringLiteral("dom")}));
    EXPECT_EQ(adresy::ForPlayers(entries, {}).size(), 4); // a machine without a name
}

// This machine's own addresses: never a loopback, link-local or unique local one.
TEST(Adresy, ThisMachineTellsNoAddressThatStaysAtHome)
{
    for (const QString& address : adresy::ForPlayers(adresy::LocalEntries(), {})) {
        const QHostAddress ip(address);
        EXPECT_FALSE(ip.isLoopback() || ip.isLinkLocal() || ip.isUniqueLocalUnicast()) << address.toStdString();
    }
}

TEST(Adresy, ThePublicAddressIsAPublicIpv4ElseALastingGlobalIpv6)
{
    struct Case {
        const char* what;
        QList<QNetworkAddressEntry> entries;
        QString expected;
    };
    const Case cases[] = {
        {"behind a home router", {Entry("192.168.1.5"), Entry("fd00::2"), Entry("fe80::1")}, {}},
        {"a public IPv4 first", {Entry("2a01:110:8012:1010::5"), Entry("83.21.4.7")}, QStringLiteral("83.21.4.7")},
        {"behind the provider's NAT", {Entry("100.64.3.4"), Entry("2a01:110:8012:1010::5")},
         QStringLiteral("2a01:110:8012:1010::5")},
        {"the lasting IPv6, not the temporary one",
         {Entry("172.16.0.9"), Entry("2a01:110:8012:1010::9", kTemporary), Entry("2a01:110:8012:1010::5")},
         QStringLiteral("2a01:110:8012:1010::5")},
        {"a temporary IPv6 only", {Entry("192.168.1.5"), Entry("2a01:110:8012:1010::9", kTemporary)}, {}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(adresy::Public(test.entries), test.expected) << test.what;
}

TEST(Adresy, LinesNameAnIpv6AddressAsSuch)
{
    EXPECT_EQ(adresy::ServerLine(QStringLiteral("192.168.1.5"), 1234), QStringLiteral("Adres serwera: 192.168.1.5, port 1234"));
    EXPECT_EQ(adresy::ServerLine(QStringLiteral("2a01:110:8012:1010::5"), 1234),
              QStringLiteral("Adres serwera (IPv6): 2a01:110:8012:1010::5, port 1234"));
    EXPECT_EQ(adresy::ServerLine(QStringLiteral("dom"), 4321), QStringLiteral("Adres serwera: dom, port 4321"));
    EXPECT_EQ(adresy::InternetLine(QStringLiteral("83.21.4.7"), 1234), QStringLiteral("Adres w internecie: 83.21.4.7, port 1234"));
    EXPECT_EQ(adresy::InternetLine(QStringLiteral("2a01:110:8012:1010::5"), 1234),
              QStringLiteral("Adres w internecie (IPv6): 2a01:110:8012:1010::5, port 1234"));
}

TEST(Adresy, TheTypedServerAddressLosesItsBracketsAndSpaces)
{
    struct Case {
        const char* typed;
        const char* host;
    };
    for (const Case test : {Case{"::1", "::1"}, Case{"[::1]", "::1"}, Case{" [2a01:110:8012:1010::5] ", "2a01:110:8012:1010::5"},
                            Case{"fe80::1%eth0", "fe80::1%eth0"}, Case{" 192.168.1.5", "192.168.1.5"},
                            Case{"localhost ", "localhost"}, Case{"[", "["}})
        EXPECT_EQ(adresy::HostOf(QLatin1String(test.typed)), QLatin1String(test.host)) << test.typed;
}

} // namespace
