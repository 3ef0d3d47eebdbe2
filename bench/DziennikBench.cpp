// The game journal: recording one committed move with a full sync at each commit, beside a
// bare write and fsync of a small file in the same folder, and the game's own wait, the hand-over
// to the writer's thread; taking up a game of 40 moves from its file, beside reading its state's
// row alone; and how long the game waits for a file that another copy holds. Prints the rows of
// bench/run.sh's table.
//   plytkon_dziennik_bench [moves] [resumes]

#include "NagranaGra.h"
#include "Pomiar.h"

#include "dziennik/Archiwum.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kMovesOfTheResumedGame = 40;

// Each committed move of scripted games recorded into the file, as the host's game master
// hands them over (the event and the state after it): the hand-over alone, which is all the
// game waits for, and the hand-over with the writer's commit.
struct Nagrane {
    std::vector<double> handedOver;
    std::vector<double> committed;
};

Nagrane TimedMoves(const QString& file, int moves)
{
    Baza baza(file);
    Nagrane times;
    for (std::uint32_t seed = 1; static_cast<int>(times.committed.size()) < moves; ++seed) {
        Dziennik journal(baza, Dziennik::Kto::Serwer, 1, [](const QString& line) {
            std::fprintf(stderr, "%s\n", line.toUtf8().constData());
        });
        GraSkryptowa game(3, seed);
        game.onEvent = [&](const Zdarzenie& event, const Mistrz& master) {
            const std::int64_t start = pomiar::Now();
            journal.Zapisz(event, master.State());
            const std::int64_t handedOver = pomiar::Now();
            journal.Zapisuje(); // until the writer has committed it
            if (event.rodzaj != Zdarzenie::Rodzaj::Ruch)
                return;
            times.handedOver.push_back(pomiar::Millis(start, handedOver));
            times.committed.push_back(pomiar::Millis(start, pomiar::Now()));
        };
        game.Start();
        while (game.Play() && static_cast<int>(times.committed.size()) < moves) {
        }
    }
    return times;
}

// Writes and syncs a small file in the folder, as many times: the disk's own price of a commit.
// Written over its first bytes, or appended to a growing file, as a log grows.
std::vector<double> TimedFsyncs(const QString& folder, int count, std::size_t bytes, bool append)
{
    const std::string data(bytes, 'x');
    const QByteArray name = QFile::encodeName(folder + (append ? "/fsync-append.bin" : "/fsync.bin"));
    std::vector<double> times;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    for (int i = 0; i < count && fd >= 0; ++i) {
        const std::int64_t start = pomiar::Now();
        const auto at = static_cast<off_t>(append ? data.size() * static_cast<std::size_t>(i) : 0);
        if (::pwrite(fd, data.data(), data.size(), at) != static_cast<ssize_t>(data.size()) || ::fsync(fd) != 0)
            break;
        times.push_back(pomiar::Millis(start, pomiar::Now()));
    }
    if (fd >= 0)
        ::close(fd);
    return times;
}

// A file holding one game stopped after its 40th move; its number. Moves of at most three
// tiles make games of 40 to 60 moves.
qint64 GameOfFortyMoves(const QString& file)
{
    constexpr int kMostTiles = 3;
    Baza baza(file);
    for (std::uint32_t seed = 1;; ++seed) {
        Dziennik journal(baza, Dziennik::Kto::Serwer, 1, {});
        NagranaGra game(journal, 3, seed, kMostTiles);
        game.Start();
        const auto moves = [&game] {
            return std::count_if(game.Events().begin(), game.Events().end(),
                                 [](const Zdarzenie& e) { return e.rodzaj == Zdarzenie::Rodzaj::Ruch; });
        };
        while (moves() < kMovesOfTheResumedGame && game.Play(1)) {
        }
        if (moves() == kMovesOfTheResumedGame)
            return journal.Gra();
    }
}

// The steps of taking a game up again: open and check the file, list the unfinished games,
// read the state, put the game master back.
struct Wznowienie {
    double open = 0;
    double list = 0;
    double state = 0;
    double master = 0;
    double Total() const { return open + list + state + master; }
};

Wznowienie TimedResume(const QString& file)
{
    Wznowienie steps;
    std::int64_t at = pomiar::Now();
    const auto step = [&at](double& into) {
        const std::int64_t now = pomiar::Now();
        into = pomiar::Millis(at, now);
        at = now;
    };
    Baza baza(file);
    step(steps.open);
    const Archiwum archive(baza);
    const std::vector<PrzerwanaGra> offered = archive.Przerwane();
    step(steps.list);
    const std::optional<StanGry> state = archive.OstatniStan(offered.at(0).gra);
    step(steps.state);
    GraSkryptowa game(3, 1);
    if (!state || !game.Resume(*state, 0))
        std::fprintf(stderr, "the state did not read back\n");
    step(steps.master);
    return steps;
}

// The same file opened without checks, its state's row read alone.
double TimedBareRead(const QString& file, qint64 gameNumber)
{
    const std::int64_t start = pomiar::Now();
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase("QSQLITE", "bare");
        connection.setDatabaseName(file);
        connection.open();
        QSqlQuery query(connection);
        query.exec(QStringLiteral("SELECT state FROM states WHERE game = %1").arg(gameNumber));
        query.next();
        StanGry::Decode(query.value(0).toByteArray().toStdString());
    }
    QSqlDatabase::removeDatabase("bare");
    return pomiar::Millis(start, pomiar::Now());
}

// How long the game waits to record an event while another connection holds the file (the
// writer keeps it and writes it once the file is free).
double TimedWaitForAHeldFile(const QString& file)
{
    Baza baza(file);
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "held");
    other.setDatabaseName(file);
    other.open();
    QSqlQuery(other).exec("BEGIN IMMEDIATE");
    Dziennik journal(baza, Dziennik::Kto::Serwer, 1, {});
    const std::int64_t start = pomiar::Now();
    journal.Zapisz({.rodzaj = Zdarzenie::Rodzaj::Miejsce, .seat = 1, .name = "Ala"});
    const double waited = pomiar::Millis(start, pomiar::Now());
    QSqlQuery(other).exec("ROLLBACK");
    other.close();
    other = {};
    QSqlDatabase::removeDatabase("held");
    return waited;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int moves = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int resumes = argc > 2 ? std::atoi(argv[2]) : 100;
    // Beside the user's data, on the same disk: the temporary folder under the home folder.
    QTemporaryDir folder(QDir::homePath() + "/.plytkon-bench-XXXXXX");

    const Nagrane timed = TimedMoves(folder.filePath("ruchy.sqlite"), moves);
    const std::vector<double>& recorded = timed.committed;
    const std::vector<double> fsyncs = TimedFsyncs(folder.path(), moves, 700, false);
    const std::vector<double> appended = TimedFsyncs(folder.path(), moves, 700, true);
    const double p99 = pomiar::Quantile(recorded, 0.99);
    const double syncP99 = pomiar::Quantile(fsyncs, 0.99);
    pomiar::PrintRow({.figure = "Record one committed move, synchronous=FULL, median / p99 (" +
                                std::to_string(recorded.size()) + " moves)",
                      .ours = pomiar::MedianAndP99(recorded),
                      .reference = "write+fsync of 700 B: " + pomiar::MedianAndP99(fsyncs) + " over, " +
                                   pomiar::MedianAndP99(appended) + " appended",
                      .ratio = pomiar::Format("%.2fx", p99 / syncP99),
                      .goal = "p99 <= 5 ms",
                      .verdict = pomiar::Verdict(p99 <= 5.0),
                      .slowest = "the commit's sync, on the writer's thread; the game waits for the hand-over alone: " +
                                 pomiar::MedianAndP99(timed.handedOver)});

    const QString file = folder.filePath("wznowienie.sqlite");
    const qint64 game = GameOfFortyMoves(file);
    std::vector<Wznowienie> runs;
    std::vector<double> totals;
    std::vector<double> bare;
    for (int i = 0; i < resumes; ++i) {
        runs.push_back(TimedResume(file));
        totals.push_back(runs.back().Total());
        bare.push_back(TimedBareRead(file, game));
    }
    const auto medianOf = [&runs](double Wznowienie::*step) {
        std::vector<double> samples;
        for (const Wznowienie& run : runs)
            samples.push_back(run.*step);
        return pomiar::Format("%.2f ms", pomiar::Median(samples));
    };
    pomiar::PrintRow({.figure = "Resume a game of 40 moves: open and check the file, list, read the state, put the "
                                "master back; median / p99 (" +
                                std::to_string(resumes) + " runs)",
                      .ours = pomiar::MedianAndP99(totals),
                      .reference = "open without checks, read the state's row: " + pomiar::MedianAndP99(bare),
                      .ratio = pomiar::Format("%.1fx", pomiar::Median(totals) / pomiar::Median(bare)),
                      .goal = "<= 50 ms",
                      .verdict = pomiar::Verdict(pomiar::Quantile(totals, 0.99) <= 50.0),
                      .slowest = "medians: open and check " + medianOf(&Wznowienie::open) + ", list " +
                                 medianOf(&Wznowienie::list) + ", state " + medianOf(&Wznowienie::state) +
                                 ", master " + medianOf(&Wznowienie::master) + "; file " +
                                 std::to_string(QFileInfo(file).size() / 1024) + " KiB"});

    const double waited = TimedWaitForAHeldFile(file);
    pomiar::PrintRow({.figure = "The game waits to record an event in a file another copy holds",
                      .ours = pomiar::Format("%.1f ms", waited),
                      .reference = pomiar::Format("busy timeout %.0f ms", Baza::kCzekanieMs),
                      .ratio = pomiar::Format("%.2fx", waited / Baza::kCzekanieMs),
                      .goal = "< 100 ms",
                      .verdict = pomiar::Verdict(waited < 100.0)});
    return 0;
}
