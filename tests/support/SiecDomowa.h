#pragma once
// A home network behind its router, and a machine of the world beyond it, each a network
// namespace of the test's own (Przestrzen): "dom" is the host's machine (192.168.77.2, the
// router its gateway), "router" joins the home (192.168.77.1) and the world (83.21.4.7, its
// public address) and forwards between them under nftables, "swiat" is a friend's machine
// in the world (83.21.4.1). The router runs Debian's miniupnpd, answering UPnP IGD and NAT-PMP,
// NAT-PMP alone, or nothing (a router that does not answer). No packet leaves these namespaces.

#include "support/Przestrzen.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>

class SiecDomowa {
    QTemporaryDir files; // the router's rules and its daemon's configuration, kept till it ends

public:
    enum class Router { UpnpAndNatPmp, NatPmpOnly, Silent };

    static constexpr char kPublicAddress[] = "83.21.4.7";
    static constexpr char kHostAddress[] = "192.168.77.2";

    // The three machines wired and the router's daemon started; null, and the reason in `whyNot`,
    // when this machine cannot make them (not root, no namespaces, a tool missing).
    static std::unique_ptr<SiecDomowa> Make(Router router, QString& whyNot);

    // The forwardings the router holds: its nftables rules that send a port to the home.
    QString RouterRules();
    // Whether the router forwards TCP `port` to the host's machine.
    bool Forwards(quint16 port);
    // The forwardings as miniupnpc's client lists them from the home (upnpc -l).
    QString UpnpList();
    // What a client on the machine `from` receives first when connecting to `address` at
    // `port`: the bytes of the host's first message, or nothing when the connection fails.
    static QByteArray FirstBytes(Przestrzen& from, const QString& address, quint16 port);
    // The same for a friend in the world, at the router's public address.
    QByteArray FirstBytesFromTheWorld(quint16 port) { return FirstBytes(*world, QLatin1String(kPublicAddress), port); }
    // What the router's daemon has said so far.
    QString DaemonLog();

    std::unique_ptr<Przestrzen> home;
    std::unique_ptr<Przestrzen> router;
    std::unique_ptr<Przestrzen> world;

private:
    bool Wire(QString& whyNot);
    bool StartDaemon(Router kind, QString& whyNot);

    QProcess* daemon = nullptr; // in `router`
    QString daemonLog;
};
