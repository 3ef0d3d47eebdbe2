#include "support/SiecLokalna.h"

#include "support/Czekanie.h"

#include <QFile>
#include <QStandardPaths>

namespace {

const QString kIp = QStringLiteral("ip");
const QStringList kSystemFolders{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")};

// The daemon on the machine's one interface, under the machine's own name (the namespaces share
// the test machine's), publishing its addresses and nothing else of its own.
QString DaemonConfiguration(const QString& hostName)
{
    return QStringLiteral("[server]\n"
                          "host-name=%1\n"
                          "use-ipv4=yes\n"
                          "use-ipv6=yes\n"
                          "allow-interfaces=eth0\n"
                          "enable-dbus=yes\n"
                          "[wide-area]\n"
                          "enable-wide-area=no\n"
                          "[publish]\n"
                          "publish-hinfo=no\n"
                          "publish-workstation=no\n")
        .arg(hostName);
}

QStringList Words(const QString& line) { return line.split(QLatin1Char(' ')); }

} // namespace

QDBusConnection SiecLokalna::Maszyna::Bus() const { return QDBusConnection::connectToBus(bus->Address(), name); }

QString SiecLokalna::Maszyna::Browse() const
{
    QProcess browse;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), bus->Address());
    browse.setProcessEnvironment(environment);
    browse.start(QStringLiteral("avahi-browse"), {QStringLiteral("-prt"), QStringLiteral("_plytkon._tcp")});
    browse.waitForFinished();
    return QString::fromUtf8(browse.readAllStandardOutput());
}

void SiecLokalna::Maszyna::StopDaemon()
{
    daemon->kill();
    daemon->waitForFinished();
}

std::unique_ptr<SiecLokalna> SiecLokalna::Make(QString& whyNot)
{
    for (const QString& tool : {kIp, QStringLiteral("avahi-daemon"), QStringLiteral("avahi-browse")})
        if (QStandardPaths::findExecutable(tool, kSystemFolders).isEmpty()) {
            whyNot = tool + QStringLiteral(" is not installed (tools/setup.sh installs it)");
            return nullptr;
        }
    std::unique_ptr<SiecLokalna> network(new SiecLokalna);
    network->host = {.name = QStringLiteral("plytkon-host"), .ipv4 = QStringLiteral("10.47.0.1"), .ipv6 = QStringLiteral("fd47::1")};
    network->guest = {.name = QStringLiteral("plytkon-guest"), .ipv4 = QStringLiteral("10.47.0.2"), .ipv6 = QStringLiteral("fd47::2")};
    for (std::unique_ptr<Przestrzen>* space : {&network->bridge, &network->host.space, &network->guest.space}) {
        *space = Przestrzen::Make(whyNot);
        if (*space == nullptr)
            return nullptr;
    }
    if (!network->Wire(whyNot))
        return nullptr;
    for (Maszyna* machine : {&network->host, &network->guest}) {
        machine->bus = std::make_unique<Magistrala>(Magistrala::Rodzaj::Wlasna);
        if (!machine->bus->Works()) {
            whyNot = QStringLiteral("dbus-daemon does not start (tools/setup.sh installs it)");
            return nullptr;
        }
        if (!network->StartDaemon(*machine, whyNot))
            return nullptr;
    }
    return network;
}

bool SiecLokalna::Wire(QString& whyNot)
{
    // A switch that floods multicast, as a home's does without a querier.
    if (!bridge->Run(kIp, Words(QStringLiteral("link add br0 type bridge mcast_snooping 0"))) ||
        !bridge->Run(kIp, Words(QStringLiteral("link set br0 up")))) {
        whyNot = QStringLiteral("cannot make the test's bridge: ") + bridge->Failure();
        return false;
    }
    int port = 0;
    for (Maszyna* machine : {&host, &guest}) {
        const QString plug = QStringLiteral("port%1").arg(++port);
        Przestrzen& space = *machine->space;
        // The addresses are usable at once, without duplicate detection's wait.
        const bool wired =
            space.Run(QStringLiteral("sysctl"), {QStringLiteral("-qw"), QStringLiteral("net.ipv6.conf.all.accept_dad=0"),
                                                 QStringLiteral("net.ipv6.conf.default.accept_dad=0")}) &&
            space.Run(kIp, Words(QStringLiteral("link add eth0 type veth peer name %1 netns").arg(plug)) << bridge->Path()) &&
            bridge->Run(kIp, Words(QStringLiteral("link set %1 master br0").arg(plug))) &&
            bridge->Run(kIp, Words(QStringLiteral("link set %1 up").arg(plug))) &&
            space.Run(kIp, Words(QStringLiteral("addr add %1/24 dev eth0").arg(machine->ipv4))) &&
            space.Run(kIp, Words(QStringLiteral("addr add %1/64 dev eth0 nodad").arg(machine->ipv6))) &&
            space.Run(kIp, Words(QStringLiteral("link set eth0 up")));
        if (!wired) {
            whyNot = QStringLiteral("cannot wire the test's network: ") + space.Failure() + bridge->Failure();
            return false;
        }
    }
    return true;
}

bool SiecLokalna::StartDaemon(Maszyna& machine, QString& whyNot)
{
    const QString configuration = files.filePath(machine.name + QStringLiteral(".conf"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) || file.write(DaemonConfiguration(machine.name).toUtf8()) < 0)
        return false;
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), machine.bus->Address());
    machine.daemon = &machine.space->Start(QStandardPaths::findExecutable(QStringLiteral("avahi-daemon"), kSystemFolders),
                                           {QStringLiteral("-f"), configuration, QStringLiteral("--no-drop-root"),
                                            QStringLiteral("--no-chroot"), QStringLiteral("--no-rlimits"),
                                            QStringLiteral("--no-proc-title")},
                                           {.environment = environment, .ownRun = true});
    QString said;
    const bool started = WaitUntil([&] {
        said += QString::fromLocal8Bit(machine.daemon->readAllStandardError());
        return said.contains(QStringLiteral("Server startup complete")) || machine.daemon->state() == QProcess::NotRunning;
    });
    if (!started || machine.daemon->state() == QProcess::NotRunning) {
        whyNot = QStringLiteral("avahi-daemon did not start: ") + said;
        return false;
    }
    return true;
}
