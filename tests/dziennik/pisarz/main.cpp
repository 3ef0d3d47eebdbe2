// Records scripted games of three into the games' file given on the command line, one after
// another from the given seed, and prints "<game> <event> <seed>" on a line of its own once
// each event is committed, until it is killed. A test kills it at some moment and reads what
// the file kept.

#include "../NagranaGra.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    Baza baza(QString::fromLocal8Bit(argv[1]));
    for (auto seed = static_cast<std::uint32_t>(std::atoi(argv[2]));; ++seed) {
        Dziennik journal(baza, Dziennik::Kto::Serwer, 1, [](const QString& line) {
            std::fprintf(stderr, "%s\n", line.toUtf8().constData());
            std::exit(1);
        });
        int nr = 0;
        NagranaGra game(journal, 3, seed);
        game.afterEvent = [&journal, &nr, seed] {
            std::printf("%lld %d %u\n", static_cast<long long>(journal.Gra()), ++nr, seed);
            std::fflush(stdout);
        };
        game.Start();
        game.Play();
    }
}
