#include "support/Magistrala.h"

#include <QFile>
#include <QStandardPaths>

namespace {

constexpr int kStartMs = 10000;

// Anyone may own any name and send anything: the test's processes are the bus's only users.
QByteArray Configuration(const QString& folder)
{
    return QByteArrayLiteral(
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n"
               "  <type>session</type>\n"
               "  <listen>unix:dir=") +
           folder.toUtf8() +
           QByteArrayLiteral("</listen>\n"
                             "  <auth>EXTERNAL</auth>\n"
                             "  <policy context=\"default\">\n"
                             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "    <allow eavesdrop=\"true\"/>\n"
                             "    <allow own=\"*\"/>\n"
                             "  </policy>\n"
                             "</busconfig>\n");
}

} // namespace

Magistrala::Magistrala(Rodzaj kind) : kind(kind), before(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    QFile config(folder.filePath(QStringLiteral("bus.conf")));
    if (program.isEmpty() || !folder.isValid() || !config.open(QIODevice::WriteOnly) ||
        config.write(Configuration(folder.path())) < 0)
        return;
    config.close();
    daemon.start(program, {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                           QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
    if (!daemon.waitForStarted(kStartMs))
        return;
    while (!daemon.canReadLine() && daemon.waitForReadyRead(kStartMs)) {
    }
    address = QString::fromUtf8(daemon.readLine()).trimmed();
    if (!address.isEmpty() && kind == Rodzaj::Sesja)
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
}

Magistrala::~Magistrala()
{
    if (kind == Rodzaj::Sesja && before.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else if (kind == Rodzaj::Sesja)
        qputenv("DBUS_SESSION_BUS_ADDRESS", before);
    daemon.terminate();
    daemon.waitForFinished(kStartMs);
}

QString Magistrala::Nowhere(const QTemporaryDir& folder)
{
    return QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("nikt-nie-slucha"));
}
