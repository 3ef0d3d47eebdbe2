// A host for the tests of the home router, run on the home's machine of a test network
// (support/SiecDomowa): the game object listening on the port given, on both families, with
// its port opened on the router for the lease given in seconds, as the window does when its
// check box is on. Every line of its log goes to the standard output as it comes. When its
// standard input closes, it takes the forwarding away and ends.
//
// Usage: serwer_domowy PORT LEASE_SECONDS

#include "brama/Brama.h"
#include "net/SiecTcp.h"
#include "support/Stol.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <array>
#include <iostream>

#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: serwer_domowy PORT LEASE_SECONDS\n";
        return 2;
    }
    const auto port = static_cast<quint16>(QByteArray(argv[1]).toUShort());
    const std::chrono::seconds lease(QByteArray(argv[2]).toInt());

    Kopia host(std::make_unique<SiecTcp>(), ZbiorLiter::RandomSource{});
    Brama router(Brama::RouterProtocols(), lease);
    QObject::connect(&router, &Brama::Told, [&host](const QString& line) { host.view.AddLogLine(line); });

    // The fake window keeps the log; each new line is printed at the next turn of the loop.
    qsizetype printed = 0;
    QTimer printer;
    QObject::connect(&printer, &QTimer::timeout, [&host, &printed] {
        for (; printed < host.view.log.size(); ++printed)
            std::cout << host.view.log[printed].toStdString() << std::endl;
    });
    printer.start(10);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input, &app] {
        std::array<char, 256> ignored{};
        if (read(STDIN_FILENO, ignored.data(), ignored.size()) <= 0) {
            input.setEnabled(false);
            app.quit();
        }
    });

    host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, port);
    router.Open(host.game.network->ListeningPort());
    return app.exec(); // the router's forwarding is taken away as it goes
}
