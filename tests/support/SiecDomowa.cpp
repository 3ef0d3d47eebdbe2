#include "support/SiecDomowa.h"

#include "support/Czekanie.h"

#include <QFile>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpSocket>

namespace {

const QString kIp = QStringLiteral("ip");
const QString kNft = QStringLiteral("nft");
const QString kDaemon = QStringLiteral("miniupnpd");
const QStringList kSystemFolders{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")};

// The chains miniupnpd fills, in the one table it uses by default, hooked where a router's
// forwarding passes: what it forwards to the home is let through, and the answers.
constexpr char kRules[] = R"(table inet filter {
  chain miniupnpd {
  }
  chain prerouting_miniupnpd {
  }
  chain postrouting_miniupnpd {
  }
  chain forward {
    type filter hook forward priority 0; policy drop;
    ct state established,related accept
    jump miniupnpd
  }
  chain prerouting {
    type nat hook prerouting priority -100;
    jump prerouting_miniupnpd
  }
  chain postrouting {
    type nat hook postrouting priority 100;
    jump postrouting_miniupnpd
  }
}
)";

QString DaemonConfiguration(SiecDomowa::Router kind)
{
    const bool upnp = kind == SiecDomowa::Router::UpnpAndNatPmp;
    return QStringLiteral("ext_ifname=wan0\n"
                          "listening_ip=lan0\n"
                          "http_port=0\n"
                          "enable_natpmp=yes\n"
                          "enable_upnp=%1\n"
                          "secure_mode=yes\n"
                          "system_uptime=yes\n"
                          "uuid=6a7d4c3e-8f1b-4e2a-9c5d-3b2a1f0e9d8c\n"
                          "allow 1024-65535 192.168.77.0/24 1024-65535\n"
                          "deny 0-65535 0.0.0.0/0 0-65535\n")
        .arg(upnp ? QStringLiteral("yes") : QStringLiteral("no"));
}

struct Command {
    Przestrzen* where;
    QStringList arguments;
};

} // namespace

std::unique_ptr<SiecDomowa> SiecDomowa::Make(Router kind, QString& whyNot)
{
    for (const QString& tool : {kIp, kNft, kDaemon})
        if (QStandardPaths::findExecutable(tool, kSystemFolders).isEmpty()) {
            whyNot = tool + QStringLiteral(" is not installed (tools/setup.sh installs it)");
            return nullptr;
        }
    std::unique_ptr<SiecDomowa> network(new SiecDomowa);
    for (std::unique_ptr<Przestrzen>* machine : {&network->home, &network->router, &network->world}) {
        *machine = Przestrzen::Make(whyNot);
        if (*machine == nullptr)
            return nullptr;
    }
    if (!network->Wire(whyNot) || !network->StartDaemon(kind, whyNot))
        return nullptr;
    return network;
}

bool SiecDomowa::Wire(QString& whyNot)
{
    const auto words = [](const char* line) { return QString::fromLatin1(line).split(QLatin1Char(' ')); };
    const Command commands[] = {
        {home.get(), words("link add eth0 type veth peer name lan0 netns") << router->Path()},
        {router.get(), words("link add wan0 type veth peer name eth0 netns") << world->Path()},
        {home.get(), words("addr add 192.168.77.2/24 dev eth0")},
        {home.get(), words("link set eth0 up")},
        {home.get(), words("route add default via 192.168.77.1")},
        {router.get(), words("addr add 192.168.77.1/24 dev lan0")},
        {router.get(), words("link set lan0 up")},
        {router.get(), words("addr add 83.21.4.7/24 dev wan0")},
        {router.get(), words("link set wan0 up")},
        {world.get(), words("addr add 83.21.4.1/24 dev eth0")},
        {world.get(), words("link set eth0 up")},
    };
    for (const Command& command : commands)
        if (!command.where->Run(kIp, command.arguments)) {
            whyNot = QStringLiteral("cannot wire the test's network: ") + command.where->Failure();
            return false;
        }
    const QString rules = files.filePath(QStringLiteral("router.nft"));
    QFile rulesFile(rules);
    if (!rulesFile.open(QIODevice::WriteOnly) || rulesFile.write(kRules) < 0)
        return false;
    rulesFile.close();
    if (!router->Run(QStringLiteral("sysctl"), {QStringLiteral("-qw"), QStringLiteral("net.ipv4.ip_forward=1")}) ||
        !router->Run(kNft, {QStringLiteral("-f"), rules})) {
        whyNot = QStringLiteral("cannot make the router forward: ") + router->Failure();
        return false;
    }
    return true;
}

bool SiecDomowa::StartDaemon(Router kind, QString& whyNot)
{
    if (kind == Router::Silent)
        return true;
    const QString configuration = files.filePath(QStringLiteral("miniupnpd.conf"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) || file.write(DaemonConfiguration(kind).toUtf8()) < 0)
        return false;
    file.close();
    daemon = &router->Start(QStandardPaths::findExecutable(kDaemon, kSystemFolders),
                            {QStringLiteral("-f"), configuration, QStringLiteral("-d"), QStringLiteral("-P"),
                             files.filePath(QStringLiteral("miniupnpd.pid"))});
    // Ready once it listens for NAT-PMP, the last of its sockets.
    if (!WaitUntil([this] { return DaemonLog().contains(QStringLiteral("Listening for NAT-PMP")); })) {
        whyNot = QStringLiteral("miniupnpd did not start: ") + DaemonLog();
        return false;
    }
    return true;
}

QString SiecDomowa::DaemonLog()
{
    if (daemon != nullptr)
        daemonLog += QString::fromLocal8Bit(daemon->readAllStandardError() + daemon->readAllStandardOutput());
    return daemonLog;
}

QString SiecDomowa::RouterRules()
{
    QString rules;
    router->Run(kNft, {QStringLiteral("list"), QStringLiteral("chain"), QStringLiteral("inet"), QStringLiteral("filter"),
                       QStringLiteral("prerouting_miniupnpd")},
                &rules);
    return rules;
}

bool SiecDomowa::Forwards(quint16 port)
{
    return RouterRules().contains(QStringLiteral("dport %1 dnat ip to %2:%1").arg(port).arg(QLatin1String(kHostAddress)));
}

QString SiecDomowa::UpnpList()
{
    QString list;
    home->Run(QStringLiteral("upnpc"), {QStringLiteral("-l")}, &list);
    return list;
}

QByteArray SiecDomowa::FirstBytes(Przestrzen& from, const QString& address, quint16 port)
{
    QByteArray received;
    from.Inside([&address, port, &received] {
        QTcpSocket client;
        client.connectToHost(QHostAddress(address), port);
        WaitUntil([&client] { return client.bytesAvailable() > 0 || client.state() == QAbstractSocket::UnconnectedState; });
        received = client.readAll();
    });
    return received;
}
