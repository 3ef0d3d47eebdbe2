// Records scripted games of three into the games' file given on the command line, one after
// another from the given seed, and prints "<game> <event> <seed>" on a line of its own once
// each event is committed, until it is killed. With --wznow it takes up the file's unfinished
// game instead, played from the given seed, records it to its end and waits until its input
// closes. A test kills it at some
// moment and reads what the file kept.

#include "../NagranaGra.h"

#include "dziennik/Archiwum.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

Dziennik::Raport ExitOnFault()
{
    return [](const QString& line) {
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
        std::exit(1);
    };
}

void ReportEachEvent(NagranaGra& game, const Dziennik& journal, int recorded, std::uint32_t seed)
{
    game.afterEvent = [&journal, recorded, seed]() mutable {
        journal.Zapisuje(); // the event is committed once the writer has written what it was handed
        std::printf("%lld %d %u\n", static_cast<long long>(journal.Gra()), ++recorded, seed);
        std::fflush(stdout);
    };
}

int RecordNewGames(Baza& baza, std::uint32_t seed)
{
    for (;; ++seed) {
        Dziennik journal(baza, Dziennik::Kto::Serwer, 1, ExitOnFault());
        NagranaGra game(journal, 3, seed);
        ReportEachEvent(game, journal, 0, seed);
        game.Start();
        game.Play();
    }
}

void WaitForTheEndOfInput()
{
    while (std::getchar() != EOF) {
    }
}

int RecordPartOfAGame(Baza& baza, std::uint32_t seed, int turns)
{
    Dziennik journal(baza, Dziennik::Kto::Serwer, 1, ExitOnFault());
    NagranaGra game(journal, 3, seed);
    ReportEachEvent(game, journal, 0, seed);
    game.Start();
    game.Play(turns);
    WaitForTheEndOfInput();
    return 0;
}

int ResumeTheUnfinishedGame(Baza& baza, std::uint32_t seed)
{
    const Archiwum archive(baza);
    const std::vector<PrzerwanaGra> unfinished = archive.Przerwane();
    if (unfinished.size() != 1)
        return 2;
    const std::optional<StanGry> state = archive.OstatniStan(unfinished[0].gra);
    const std::vector<Zdarzenie> kept = archive.Zdarzenia(unfinished[0].gra);
    Dziennik journal(baza, unfinished[0].gra, ExitOnFault());
    NagranaGra game(journal, 3, seed);
    ReportEachEvent(game, journal, static_cast<int>(kept.size()), seed);
    if (!state || !game.Game().Resume(*state, Turns(kept)))
        return 3;
    game.Play();
    WaitForTheEndOfInput();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool resume = argc == 4 && std::strcmp(argv[3], "--wznow") == 0;
    const bool part = argc == 5 && std::strcmp(argv[3], "--przerwij") == 0;
    if (argc != 3 && !resume && !part)
        return 2;
    Baza baza(QString::fromLocal8Bit(argv[1]));
    const auto seed = static_cast<std::uint32_t>(std::atoi(argv[2]));
    if (part)
        return RecordPartOfAGame(baza, seed, std::atoi(argv[4]));
    return resume ? ResumeTheUnfinishedGame(baza, seed) : RecordNewGames(baza, seed);
}
