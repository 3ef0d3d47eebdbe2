// The loopback benchmarks and the processes they start, in one program:
//   plytkon_loopback vote <moves>      the vote cycle beside a plain ping-pong
//   plytkon_loopback flood <MiB>       the host under a flood
//   plytkon_loopback slowdisk <games>  the host's event loop with every fsync slowed
// and, started by those two:
//   host <clients> <bag seed> <player seed> quiet|probe [journal file],
//   client <port> <seed> [journal file],  echo,  relay-host <client moves>,  relay-client <port>

#include "Glosowanie.h"
#include "Kopie.h"
#include "Przekaz.h"
#include "Zalew.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString mode = arguments.value(0);
    const auto number = [&arguments](int at) { return arguments.value(at).toUInt(); };
    if (mode == QStringLiteral("vote") && arguments.size() == 2)
        return RunVoteBenchmark(static_cast<int>(number(1)));
    if (mode == QStringLiteral("slowdisk") && arguments.size() == 2)
        return RunSlowDiskBenchmark(static_cast<int>(number(1)));
    if (mode == QStringLiteral("flood") && arguments.size() == 2)
        return RunFloodBenchmark(static_cast<int>(number(1)));
    if (mode == QStringLiteral("host") && (arguments.size() == 5 || arguments.size() == 6))
        return RunHost(static_cast<int>(number(1)), number(2), number(3), arguments[4] == QStringLiteral("probe"),
                       arguments.value(5));
    if (mode == QStringLiteral("client") && (arguments.size() == 3 || arguments.size() == 4))
        return RunClient(static_cast<quint16>(number(1)), number(2), arguments.value(3));
    if (mode == QStringLiteral("relay-host") && arguments.size() == 2)
        return RunRelayHost(static_cast<int>(number(1)));
    if (mode == QStringLiteral("relay-client") && arguments.size() == 2)
        return RunRelayClient(static_cast<unsigned short>(number(1)));
    if (mode == QStringLiteral("echo"))
        return RunEcho();
    std::fprintf(stderr, "usage: plytkon_loopback vote <moves> | flood <MiB> | slowdisk <games>\n");
    return 1;
}
