#pragma once
// The machine's addresses as the host tells them to the players, and the server address as a
// user types it. A host listens on both families; what a friend can use depends on where the
// friend is: the local IPv4 addresses on the same network, a global IPv6 address or the
// router's public address from anywhere.

#include <QList>
#include <QNetworkAddressEntry>
#include <QString>
#include <QStringList>

namespace adresy {

// The addresses of the interfaces that are up, as the system reports them.
QList<QNetworkAddressEntry> LocalEntries();

// How other players reach this machine: each IPv4 address but the loopback's, then each
// global IPv6 address (no link-local or unique local ones), then the machine's name.
QStringList ForPlayers(const QList<QNetworkAddressEntry>& entries, const QString& hostName);

// The one address a friend on another network can use without the router's help: a public
// IPv4 address, else a global IPv6 address that stays (not a temporary one); empty when the
// machine has neither, as behind a home router.
QString Public(const QList<QNetworkAddressEntry>& entries);

// The host's log lines: an address of ForPlayers, and the address to give to friends on
// other networks. An IPv6 address is named as such.
QString ServerLine(const QString& address, quint16 port);
QString InternetLine(const QString& address, quint16 port);

// The host to connect to as typed: a name, an IPv4 address, or an IPv6 address with or
// without the brackets of a URL, spaces around it left out.
QString HostOf(const QString& typed);

} // namespace adresy
