// The history of many recorded games (10,000 of 40 moves each unless told): the history window
// shown (built, its first rows fetched and drawn), a player's statistics over every game, and a
// game's replay opened (read from the file, built and drawn); each beside a bare
// `SELECT count(*)` over the same file in the same run, and the file's size per game. And the
// ranking's page shown (the results read, ranked, head to head, the table and the chart drawn)
// beside reading the games' results alone. Prints the rows of bench/run.sh's table.
//   plytkon_historia_bench [games] [runs]
// The file is made by recording scripted games of 40 moves as the host records them, without
// the sync at each commit, then copying them, with the players' names and the dates varied,
// until there are as many as asked.

#include "NagranaGra.h"
#include "Pomiar.h"

#include "dziennik/Archiwum.h"
#include "dziennik/Historia.h"
#include "dziennik/Wyniki.h"
#include "ranking/Pojedynek.h"
#include "ranking/Ranking.h"
#include "ui/HistoriaDlg.h"
#include "ui/PowtorkaDlg.h"
#include "ui/StronaRankingu.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kMoves = 40;
constexpr int kRecordedGames = 50;
constexpr int kMostTiles = 3; // moves of at most three tiles make games of 40 moves and more
const QString kOwnName = QStringLiteral("Ala"); // in every game, as the copy's own player is
const QString kOtherName = QStringLiteral("Gracz 5");

double Timed(const std::function<void()>& act)
{
    const std::int64_t start = pomiar::Now();
    act();
    return pomiar::Millis(start, pomiar::Now());
}

void Exec(QSqlDatabase connection, const QString& statement)
{
    QSqlQuery query(connection);
    if (!query.exec(statement))
        std::fprintf(stderr, "%s: %s\n", statement.toUtf8().constData(), query.lastError().text().toUtf8().constData());
}

// A scripted game recorded until its 40th move, then ended with the scores it had.
void RecordGame(Baza& baza, std::uint32_t seed)
{
    Dziennik journal(baza, Dziennik::Kto::Serwer, 1, {});
    NagranaGra game(journal, 2 + static_cast<int>(seed % 3), seed, kMostTiles);
    game.Start();
    const auto moves = [&game] {
        return std::count_if(game.Events().begin(), game.Events().end(),
                             [](const Zdarzenie& e) { return e.rodzaj == Zdarzenie::Rodzaj::Ruch; });
    };
    while (moves() < kMoves && game.Play(1)) {
    }
    Zdarzenie end{.rodzaj = Zdarzenie::Rodzaj::Koniec, .rules = game.Game().Master().Rules()};
    for (int seat = 1; seat <= kSeatCount; ++seat)
        end.seats[seat] = game.Game().SeatRecord(seat);
    journal.Zapisz(end, game.Game().Master().State());
}

// Copies every game of the file under new numbers, a day earlier for each round, until there
// are `games`; then the names: the own player in seat 1 of every game, thirty others beside.
void MakeHistory(const QString& file, int games)
{
    Baza baza(file);
    Exec(baza.Polaczenie(), QStringLiteral("PRAGMA synchronous = OFF"));
    for (std::uint32_t seed = 1; seed <= kRecordedGames; ++seed)
        RecordGame(baza, seed);
    for (int count = kRecordedGames; count < games; count *= 2) {
        QSqlQuery top(baza.Polaczenie());
        top.exec(QStringLiteral("SELECT max(id) FROM games"));
        top.next();
        const QString offset = QString::number(top.value(0).toLongLong());
        Exec(baza.Polaczenie(), QStringLiteral("BEGIN"));
        Exec(baza.Polaczenie(),
             QStringLiteral("INSERT INTO games (id, created, started, rules, finished, recorded_by, own_seat)"
                            " SELECT id + %1, created, strftime('%Y-%m-%dT%H:%M:%fZ', started, '-%1 hours'), rules,"
                            " finished, recorded_by, own_seat FROM games")
                 .arg(offset));
        // The events before the seats, which bring their counts along: the trigger that counts
        // a seat's moves finds no seat of the new games yet.
        Exec(baza.Polaczenie(), QStringLiteral("INSERT INTO events SELECT game + %1, nr, at, kind, seat, name, computer_level,"
                                               " tiles, words, points, total, rack, tile_count, hint FROM events").arg(offset));
        Exec(baza.Polaczenie(), QStringLiteral("INSERT INTO seats SELECT game + %1, seat, name, computer_level, final_score,"
                                               " moves, move_points, best_move, best_word, sevens, exchanges FROM seats")
                                    .arg(offset));
        Exec(baza.Polaczenie(), QStringLiteral("INSERT INTO states SELECT game + %1, nr, state FROM states").arg(offset));
        Exec(baza.Polaczenie(), QStringLiteral("COMMIT"));
    }
    Exec(baza.Polaczenie(), QStringLiteral("DELETE FROM games WHERE id > (SELECT id FROM games ORDER BY id LIMIT 1 OFFSET %1)")
                                .arg(games - 1));
    Exec(baza.Polaczenie(), QStringLiteral("UPDATE seats SET name = CASE WHEN seat = 1 THEN '%1'"
                                           " ELSE 'Gracz ' || ((game * 7 + seat) % 30) END").arg(kOwnName));
    Exec(baza.Polaczenie(), QStringLiteral("VACUUM"));
    Exec(baza.Polaczenie(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// A bare count over the file on a connection of its own, opened once: the reference.
double TimedCount(QSqlDatabase connection)
{
    return Timed([&] {
        QSqlQuery query(connection);
        query.exec(QStringLiteral("SELECT count(*) FROM games"));
        query.next();
    });
}

// The window's steps apart: opening the file (without the check of every page), the count, the names, the list's
// first rows, the own player's statistics.
struct Kroki {
    std::vector<double> open, count, names, list, statistics;
};

void TimedSteps(const QString& file, Kroki& steps)
{
    std::optional<Baza> baza;
    steps.open.push_back(Timed([&] { baza.emplace(file, Baza::Uszkodzony::ZostawBezSprawdzania); }));
    const Historia history(*baza);
    steps.count.push_back(Timed([&] { history.LiczbaGier(); }));
    steps.names.push_back(Timed([&] { history.Imiona(); }));
    steps.list.push_back(Timed([&] {
        QSqlQuery list = history.Lista({}, Historia::Data, Qt::DescendingOrder);
        for (int row = 0; row < 256 && list.next(); ++row) {
        }
    }));
    steps.statistics.push_back(Timed([&] { history.Statystyki(kOwnName, {}); }));
}

// The ranking's steps apart: the results read (the reference), ranked, the own player and
// another head to head, and the whole page shown from the file.
struct KrokiRankingu {
    std::vector<double> read, rank, headToHead, page;
};

void TimedRanking(const QString& file, KrokiRankingu& steps)
{
    const Baza baza(file, Baza::Uszkodzony::ZostawBezSprawdzania);
    std::optional<std::vector<WynikGry>> games;
    steps.read.push_back(Timed([&] { games = Wyniki(baza).Gry(); }));
    steps.rank.push_back(Timed([&] { [[maybe_unused]] const Ranking ranked(*games, {}); }));
    steps.headToHead.push_back(Timed([&] {
        Pojedynek::Policz(*games, {kOwnName.toStdString()}, {kOtherName.toStdString()});
    }));
    steps.page.push_back(Timed([&] {
        StronaRankingu page(&baza);
        page.resize(1000, 480);
        page.show();
        page.grab();
    }));
}

std::string Slowest(const std::vector<std::pair<std::string, std::vector<double>>>& steps)
{
    std::string text;
    for (const auto& [name, samples] : steps)
        text += (text.empty() ? "" : ", ") + name + " " + pomiar::Format("%.2f ms", pomiar::Median(samples));
    return text + " (medians)";
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int games = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 20;
    // Beside the user's data, on the same disk: the temporary folder under the home folder.
    QTemporaryDir folder(QDir::homePath() + "/.plytkon-bench-XXXXXX");
    const QString file = folder.filePath(QStringLiteral("plytkon.sqlite"));
    const double made = Timed([&] { MakeHistory(file, games); });
    std::fprintf(stderr, "%d games made in %.0f s\n", games, made / 1000);

    QSqlDatabase bare = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
    bare.setDatabaseName(file);
    bare.open();
    std::vector<double> counts, windows, ownStats, otherStats, replays, replayRead, replayBuild, checked;
    Kroki steps;
    KrokiRankingu ranking;
    qint64 newest = 0;
    {
        Baza baza(file);
        QSqlQuery first = Historia(baza).Lista({}, Historia::Data, Qt::DescendingOrder);
        first.next();
        newest = first.value(Historia::Id).toLongLong();
    }
    const auto timedWindow = [&file] {
        return Timed([&] {
            HistoriaDlg window(file);
            window.show();
            window.grab();
        });
    };
    // The first window of the process also loads the fonts and the style, which a running
    // program has done long before its history is asked for: timed apart.
    const double first = timedWindow();
    for (int run = 0; run < runs; ++run) {
        counts.push_back(TimedCount(bare));
        windows.push_back(timedWindow());
        TimedSteps(file, steps);
        TimedRanking(file, ranking);
        checked.push_back(Timed([&] { Baza baza(file); }));
        {
            Baza baza(file, Baza::Uszkodzony::ZostawBezSprawdzania);
            const Historia history(baza);
            ownStats.push_back(Timed([&] { history.Statystyki(kOwnName, {}); }));
            otherStats.push_back(Timed([&] { history.Statystyki(kOtherName, {}); }));
            std::optional<Partia> partia;
            replayRead.push_back(Timed([&] { partia = Archiwum(baza).Gra(newest); }));
            replayBuild.push_back(Timed([&] {
                PowtorkaDlg replay(*partia);
                replay.show();
                replay.grab();
            }));
            replays.push_back(replayRead.back() + replayBuild.back());
        }
        app.processEvents();
    }
    const double count = pomiar::Median(counts);
    const std::string reference = "SELECT count(*) FROM games: " + pomiar::MedianAndP99(counts);
    const auto ratio = [count](const std::vector<double>& ours) {
        return pomiar::Format("%.0fx", pomiar::Median(ours) / std::max(count, 1e-6));
    };
    const std::string size = std::to_string(games) + " games of " + std::to_string(kMoves) + " moves";

    pomiar::PrintRow({.figure = "History window shown: file opened, table's first rows, statistics, drawn; median / p99 (" + size + ")",
                      .ours = pomiar::MedianAndP99(windows),
                      .reference = reference,
                      .ratio = ratio(windows),
                      .goal = "<= 200 ms",
                      .verdict = pomiar::Verdict(pomiar::Quantile(windows, 0.99) <= 200),
                      .slowest = Slowest({{"open", steps.open}, {"count", steps.count}, {"names", steps.names},
                                          {"list's first 256 rows", steps.list}, {"statistics", steps.statistics}}) +
                                 "; the rest builds and draws the widgets; the process's first window " +
                                 pomiar::Format("%.0f ms", first)});
    pomiar::PrintRow({.figure = "A player's statistics over every game, median / p99 (" + size + ")",
                      .ours = "in every game: " + pomiar::MedianAndP99(ownStats) + "; in a tenth: " + pomiar::MedianAndP99(otherStats),
                      .reference = reference,
                      .ratio = ratio(ownStats),
                      .goal = "<= 100 ms",
                      .verdict = pomiar::Verdict(pomiar::Quantile(ownStats, 0.99) <= 100),
                      .slowest = "-"});
    pomiar::PrintRow({.figure = "A replay opened: the game read, the window built and drawn; median / p99 (" + size + ")",
                      .ours = pomiar::MedianAndP99(replays),
                      .reference = reference,
                      .ratio = ratio(replays),
                      .goal = "<= 100 ms",
                      .verdict = pomiar::Verdict(pomiar::Quantile(replays, 0.99) <= 100),
                      .slowest = Slowest({{"read", replayRead}, {"built and drawn", replayBuild}})});
    pomiar::PrintRow({.figure = "The file opened as the journal opens it, every page checked (quick_check), which the "
                                "history leaves out; median / p99 (" + size + ")",
                      .ours = pomiar::MedianAndP99(checked),
                      .reference = reference,
                      .ratio = ratio(checked)});
    const double read = pomiar::Median(ranking.read);
    pomiar::PrintRow({.figure = "The ranking's page shown: the results read, every player ranked, head to head, the table and "
                                "the chart drawn; median / p99 (" + size + ")",
                      .ours = pomiar::MedianAndP99(ranking.page),
                      .reference = "the games' results read alone (Wyniki::Gry): " + pomiar::MedianAndP99(ranking.read),
                      .ratio = pomiar::Format("%.1fx", pomiar::Median(ranking.page) / std::max(read, 1e-6)),
                      .goal = "<= 200 ms",
                      .verdict = pomiar::Verdict(pomiar::Quantile(ranking.page, 0.99) <= 200),
                      .slowest = Slowest({{"results read", ranking.read}, {"ranked", ranking.rank},
                                          {"head to head", ranking.headToHead}}) +
                                 "; the rest builds and draws the widgets"});
    const double bytes = static_cast<double>(QFileInfo(file).size());
    pomiar::PrintRow({.figure = "The file's size per game (" + size + ", after VACUUM)",
                      .ours = pomiar::Format("%.1f KiB", bytes / games / 1024),
                      .reference = pomiar::Format("the file %.1f MiB", bytes / 1048576),
                      .ratio = "-"});
    bare.close();
    bare = {};
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return 0;
}
