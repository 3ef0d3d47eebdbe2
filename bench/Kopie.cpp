#include "Kopie.h"

#include "GraczSkryptowy.h"
#include "Sonda.h"
#include "WidokBezGlowy.h"

#include "net/Rozgrywka.h"
#include "net/SiecTcp.h"
#include "ui/PrzechowalniaDziennika.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

namespace {

constexpr std::chrono::seconds kLongestGame{180};
constexpr std::chrono::milliseconds kProbePeriod{2};

ZbiorLiter::RandomSource Seeded(unsigned seed)
{
    return [generator = std::make_shared<std::mt19937>(seed)] { return static_cast<unsigned>((*generator)()); };
}

// Ends the event loop after the window's last call has returned; a game that never ends
// ends the process with a failure.
void QuitWhenClosed(WidokBezGlowy& view)
{
    view.onClose = [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); };
    QTimer::singleShot(kLongestGame, qApp, [] { QCoreApplication::exit(2); });
}

void KeepIn(Rozgrywka& game, const QString& journal)
{
    if (!journal.isEmpty())
        game.KeepIn(std::make_unique<PrzechowalniaDziennika>(journal));
}

int Finish(int status, const GraczSkryptowy& player, const WidokBezGlowy& view)
{
    for (const Chwila& event : player.events)
        std::printf("%s\n", ToLine(event).c_str());
    std::printf("END %s\n", qPrintable(view.ending));
    std::fflush(stdout);
    return status;
}

} // namespace

int RunHost(int clients, unsigned bagSeed, unsigned playerSeed, bool probe, const QString& journal)
{
    WidokBezGlowy view;
    Rozgrywka game(view, std::make_unique<SiecTcp>(), Seeded(bagSeed));
    KeepIn(game, journal);
    GraczSkryptowy player(game, view, playerSeed,
                          [&game](int x, int y) { return game.Master().plansza.IsTaken({x, y}); });
    QuitWhenClosed(view);
    bool started = false;
    view.onNames = [&] {
        if (started || view.NamedClients() < clients)
            return;
        started = true;
        QTimer::singleShot(0, qApp, [&] { game.OnStart(); }); // its first turn begins with it
    };
    game.StartSession(Rozgrywka::kHost, QStringLiteral("Gospodarz"), {}, 0);
    std::printf("PORT %u\n", static_cast<unsigned>(game.network->ListeningPort()));
    std::fflush(stdout);

    Sonda sonda(kProbePeriod);
    if (probe)
        sonda.Start();
    const int status = QCoreApplication::exec();
    if (probe)
        sonda.Print();
    return Finish(status, player, view);
}

int RunClient(quint16 port, unsigned playerSeed, const QString& journal)
{
    WidokBezGlowy view;
    Rozgrywka game(view, std::make_unique<SiecTcp>());
    KeepIn(game, journal);
    GraczSkryptowy player(game, view, playerSeed,
                          [&game](int x, int y) { return game.local.board[x][y]; });
    QuitWhenClosed(view);
    game.StartSession(Rozgrywka::kClient, QStringLiteral("Gracz"), QStringLiteral("127.0.0.1"), port);
    const int status = QCoreApplication::exec();
    return Finish(status, player, view);
}
