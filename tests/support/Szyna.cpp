#include "support/Szyna.h"

#include "support/Czekanie.h"
#include "support/Przestrzen.h"

#include <QFile>
#include <QStandardPaths>

#include <csignal>
#include <sys/prctl.h>

namespace {

// Any process may own any name and call anything: the bus of one test's daemons and clients.
constexpr char kConfiguration[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
)";

} // namespace

std::unique_ptr<Szyna> Szyna::Make(QString& whyNot, Przestrzen* where)
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        whyNot = QStringLiteral("dbus-daemon is not installed (tools/setup.sh installs it)");
        return nullptr;
    }
    std::unique_ptr<Szyna> bus(new Szyna);
    const QString configuration = bus->files.filePath(QStringLiteral("bus.conf"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QString::fromLatin1(kConfiguration).arg(bus->files.filePath(QStringLiteral("bus"))).toUtf8()) < 0) {
        whyNot = QStringLiteral("cannot write the bus's configuration");
        return nullptr;
    }
    file.close();
    const QStringList arguments{QStringLiteral("--config-file=") + configuration, QStringLiteral("--nofork"),
                                QStringLiteral("--nopidfile"), QStringLiteral("--print-address")};
    QProcess* process = nullptr;
    if (where != nullptr) {
        process = &where->Start(daemon, arguments);
    } else {
        bus->own = std::make_unique<QProcess>();
        process = bus->own.get();
        process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process->start(daemon, arguments);
    }
    // It prints its address once it listens.
    if (!WaitUntil([process] { return process->canReadLine() || process->state() == QProcess::NotRunning; }) ||
        process->state() == QProcess::NotRunning) {
        whyNot = QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(process->readAllStandardError());
        return nullptr;
    }
    return bus;
}

Szyna::~Szyna()
{
    if (own && own->state() != QProcess::NotRunning) {
        own->kill();
        own->waitForFinished();
    }
}
