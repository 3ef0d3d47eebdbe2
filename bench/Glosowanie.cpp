#include "Glosowanie.h"

#include "GniazdoSurowe.h"
#include "Pomiar.h"
#include "Proces.h"
#include "Sonda.h"

#include "protokol/Protokol.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kClients = 3;
constexpr int kMaxGames = 200;
constexpr qint64 kMaxRunMs = 8 * 60 * 1000;

// One timed move: its frame's size and its steps, in microseconds.
struct Ruch {
    int bytes;
    double total;
    double toFirstVote;   // "S" out, evaluated at the host, first "K" in
    double votesSpread;   // first "K" in to last "K" in
    double lastVoteToTurn; // last "K" in: "A" out, settled at the host, "U" in
};

int NextSeat(int seat) { return seat % (kClients + 1) + 1; }

double Micros(std::int64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1000.0; }

// A client's move followed by the votes and then the next seat's turn, with nothing else in
// between (no refusal, no pass).
std::vector<Ruch> TimedMoves(Chwile events)
{
    std::sort(events.begin(), events.end(), [](const Chwila& a, const Chwila& b) { return a.at < b.at; });
    std::vector<Ruch> timed;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Chwila& move = events[i];
        if (move.kind != Chwila::MoveSent || move.seat == 1)
            continue;
        std::int64_t firstVote = 0;
        std::int64_t lastVote = 0;
        std::size_t j = i + 1;
        for (; j < events.size() && events[j].kind == Chwila::VoteAsked; ++j) {
            firstVote = firstVote == 0 ? events[j].at : firstVote;
            lastVote = events[j].at;
        }
        if (j == events.size() || firstVote == 0)
            continue;
        const Chwila& turn = events[j];
        if (turn.kind != Chwila::TurnBegan || turn.seat != NextSeat(move.seat))
            continue;
        timed.push_back({move.bytes, Micros(turn.at - move.at), Micros(firstVote - move.at),
                         Micros(lastVote - firstVote), Micros(turn.at - lastVote)});
    }
    return timed;
}

// A host and three clients, each a process of its own, run to their end; client i is given
// the host's port and clientArguments[i], if there are any. The host's output lines come first.
QStringList RunHostAndClients(const QStringList& host, const QString& client,
                              const std::vector<QStringList>& clientArguments, const QStringList& environment = {})
{
    Proces hostProcess(host, environment);
    const QString port = QString::number(hostProcess.ReadPort());
    std::vector<std::unique_ptr<Proces>> clients;
    for (std::size_t i = 0; i < kClients; ++i)
        clients.push_back(std::make_unique<Proces>(
            QStringList{client, port} + (i < clientArguments.size() ? clientArguments[i] : QStringList{}),
            environment));
    QStringList lines = hostProcess.Finish();
    for (const auto& process : clients)
        lines += process->Finish();
    return lines;
}

// How the copies of a game run: with `journals`, each records the game in a games' file of its
// own there, as a player's window does; the host probing its event loop; `environment` set for
// every copy (a slow disk).
struct Warunki {
    const QTemporaryDir* journals = nullptr;
    bool probe = false;
    QStringList environment{};
};

struct Partia {
    std::vector<Ruch> timed; // its client moves
    bool ended = false;      // played to its end, the final scores at the host
    std::vector<Sonda::Odczyt> lateness; // the host's event loop, when probed
};

Partia PlayOneGame(int game, const Warunki& terms)
{
    const auto journal = [&terms](const QString& copy) {
        return terms.journals != nullptr ? QStringList{terms.journals->filePath(copy + QStringLiteral(".sqlite"))}
                                         : QStringList{};
    };
    std::vector<QStringList> clients;
    for (int i = 0; i < kClients; ++i)
        clients.push_back(QStringList{QString::number(game * 10 + 2 + i)} +
                          journal(QStringLiteral("klient%1-%2").arg(i).arg(game)));
    const QStringList lines = RunHostAndClients(
        QStringList{QStringLiteral("host"), QString::number(kClients), QString::number(1000 + game),
                    QString::number(game * 10 + 1), terms.probe ? QStringLiteral("probe") : QStringLiteral("quiet")} +
            journal(QStringLiteral("gospodarz-%1").arg(game)),
        QStringLiteral("client"), clients, terms.environment);
    const QString hostEnd = Proces::EndNotice(lines);
    Partia played{.timed = TimedMoves(Proces::EventsIn(lines)), .ended = hostEnd == QStringLiteral("scores"),
                  .lateness = Sonda::Read(lines)};
    std::fprintf(stderr, "game %d: %zu timed client moves, host ended with: %s\n", game, played.timed.size(),
                 qPrintable(hostEnd));
    return played;
}

// Games played until `moves` client moves are timed, or a limit is reached.
struct Seria {
    std::vector<Ruch> timed;
    int games = 0;
    int unfinished = 0;
    double seconds = 0;
};

Seria PlayGames(int moves, const Warunki& terms)
{
    Seria series;
    QElapsedTimer clock;
    clock.start();
    while (static_cast<int>(series.timed.size()) < moves && series.games < kMaxGames && clock.elapsed() < kMaxRunMs) {
        const Partia played = PlayOneGame(series.games++, terms);
        series.timed.insert(series.timed.end(), played.timed.begin(), played.timed.end());
        series.unfinished += played.ended ? 0 : 1;
    }
    series.seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    return series;
}

// The same number of round trips between two plain sockets: each move's "S" out, a "U" back.
std::vector<double> FloorRoundTrips(const std::vector<Ruch>& timed)
{
    Proces echo({QStringLiteral("echo")});
    GniazdoSurowe connection = GniazdoSurowe::Connect(echo.ReadPort());
    std::vector<double> roundTrips;
    for (const Ruch& move : timed) {
        const std::string payload(static_cast<std::size_t>(move.bytes) - protocol::kHeaderLength -
                                      protocol::kTerminatorLength,
                                  'A');
        const std::string frame = protocol::Frame(protocol::Move, '2', payload);
        const std::int64_t start = pomiar::Now();
        connection.WriteAll(frame);
        if (!connection.NextMessage())
            break;
        roundTrips.push_back(Micros(pomiar::Now() - start));
    }
    return roundTrips;
}

// The same hops between a relay host and three clients on plain sockets, as many moves.
std::vector<Ruch> RelayMoves(std::size_t moves)
{
    return TimedMoves(Proces::EventsIn(RunHostAndClients(
        {QStringLiteral("relay-host"), QString::number(moves)}, QStringLiteral("relay-client"), {})));
}

std::vector<double> Column(const std::vector<Ruch>& timed, double Ruch::*field)
{
    std::vector<double> values;
    for (const Ruch& move : timed)
        values.push_back(move.*field);
    return values;
}

std::string SlowestStep(const std::vector<Ruch>& timed)
{
    const std::array<std::pair<const char*, double>, 3> steps{{
        {"S out to first vote question (host splits, evaluates, sends K)",
         pomiar::Median(Column(timed, &Ruch::toFirstVote))},
        {"first to last vote question", pomiar::Median(Column(timed, &Ruch::votesSpread))},
        {"last vote question to next turn (A back, host settles, T/W/L/P/U out)",
         pomiar::Median(Column(timed, &Ruch::lastVoteToTurn))},
    }};
    for (const auto& [name, median] : steps)
        std::printf("  step %-72s median %7.1f us\n", name, median);
    const auto slowest = std::max_element(steps.begin(), steps.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
    return std::string(slowest->first) + ", median " + pomiar::Format("%.0f us", slowest->second);
}

} // namespace

int RunVoteBenchmark(int moves)
{
    const QTemporaryDir journals;
    const Seria recorded = PlayGames(moves, {.journals = &journals});
    const Seria unrecorded = PlayGames(moves, {});
    const std::vector<double> relay = Column(RelayMoves(recorded.timed.size()), &Ruch::total);
    const std::vector<double> floor = FloorRoundTrips(recorded.timed);
    const double relayMedian = pomiar::Median(relay);
    const double relayP99 = pomiar::Quantile(relay, 0.99);
    const auto ratio = [](double ours, double reference) { return reference > 0 ? ours / reference : 0; };
    for (const auto& [named, series] : {std::pair{"journals on", &recorded}, std::pair{"journals off", &unrecorded}}) {
        const std::vector<double> totals = Column(series->timed, &Ruch::total);
        std::printf("vote cycle, %s: %zu client moves in %d games (%d not played to the end), %.1f s; median %.1f us, "
                    "p99 %.1f us, max %.1f us\n",
                    named, series->timed.size(), series->games, series->unfinished, series->seconds,
                    pomiar::Median(totals), pomiar::Quantile(totals, 0.99), pomiar::Quantile(totals, 1.0));
    }
    std::printf("same hops on plain sockets: %zu moves, median %.1f us, p99 %.1f us\n", relay.size(), relayMedian, relayP99);
    std::printf("one plain-socket round trip: %zu, median %.1f us, p99 %.1f us\n", floor.size(), pomiar::Median(floor),
                pomiar::Quantile(floor, 0.99));

    const std::vector<double> withJournals = Column(recorded.timed, &Ruch::total);
    const std::vector<double> withoutJournals = Column(unrecorded.timed, &Ruch::total);
    const bool enough = static_cast<int>(recorded.timed.size()) >= moves;
    const std::string relayText = " relay host and three clients on plain sockets, the same hops, no game";
    const std::string count = std::to_string(recorded.timed.size()) + " moves";
    pomiar::PrintRow({.figure = "Vote cycle, every copy recording its journal, S out to next U in, median (" + count + ")",
                      .ours = pomiar::Format("%.0f us", pomiar::Median(withJournals)),
                      .reference = pomiar::Format("%.0f us", relayMedian) + relayText,
                      .ratio = pomiar::Format("%.2fx", ratio(pomiar::Median(withJournals), relayMedian)),
                      .goal = "<= 3x",
                      .verdict = pomiar::Verdict(enough && ratio(pomiar::Median(withJournals), relayMedian) <= 3.0),
                      .slowest = SlowestStep(recorded.timed)});
    pomiar::PrintRow({.figure = "Vote cycle, every copy recording its journal, p99",
                      .ours = pomiar::Format("%.0f us", pomiar::Quantile(withJournals, 0.99)),
                      .reference = pomiar::Format("%.0f us", relayP99) + relayText,
                      .ratio = pomiar::Format("%.2fx", ratio(pomiar::Quantile(withJournals, 0.99), relayP99)),
                      .goal = "<= 3x",
                      .verdict = pomiar::Verdict(enough && ratio(pomiar::Quantile(withJournals, 0.99), relayP99) <= 3.0)});
    pomiar::PrintRow({.figure = "Vote cycle, no journals, median / p99",
                      .ours = pomiar::Format("%.0f us", pomiar::Median(withoutJournals)) +
                              pomiar::Format(" / %.0f us", pomiar::Quantile(withoutJournals, 0.99)),
                      .reference = pomiar::Format("%.0f us", relayMedian) + pomiar::Format(" / %.0f us", relayP99) +
                                   relayText,
                      .ratio = pomiar::Format("%.2fx", ratio(pomiar::Median(withoutJournals), relayMedian)) +
                               pomiar::Format(" / %.2fx", ratio(pomiar::Quantile(withoutJournals, 0.99), relayP99)),
                      .slowest = SlowestStep(unrecorded.timed)});
    pomiar::PrintRow({.figure = "One plain-socket round trip of a move's size, median / p99",
                      .ours = pomiar::Format("%.0f us", pomiar::Median(floor)) +
                              pomiar::Format(" / %.0f us", pomiar::Quantile(floor, 0.99)),
                      .reference = "-",
                      .ratio = "-"});
    return 0;
}

int RunSlowDiskBenchmark(int games)
{
    const QString shim = QCoreApplication::applicationDirPath() + QStringLiteral("/libplytkon_wolny_dysk.so");
    std::vector<double> normal;
    std::vector<double> slow;
    int unfinished = 0;
    for (int game = 0; game < games; ++game)
        for (const bool slowed : {false, true}) {
            const QTemporaryDir journals;
            const Warunki terms{.journals = &journals, .probe = true,
                                .environment = slowed ? QStringList{QStringLiteral("LD_PRELOAD=") + shim,
                                                                    QStringLiteral("PLYTKON_FSYNC_MS=50")}
                                                      : QStringList{}};
            const Partia played = PlayOneGame(game, terms);
            unfinished += played.ended ? 0 : 1;
            for (const Sonda::Odczyt& sample : played.lateness)
                (slowed ? slow : normal).push_back(sample.latenessMs);
        }
    const double p99 = pomiar::Quantile(slow, 0.99);
    std::printf("slow disk: %d games each way (%d not played to the end); host loop lateness p99 %.2f ms, max %.2f ms "
                "with every fsync 50 ms; %.2f ms, max %.2f ms at the disk's own speed\n",
                games, unfinished, p99, pomiar::Quantile(slow, 1.0), pomiar::Quantile(normal, 0.99),
                pomiar::Quantile(normal, 1.0));
    pomiar::PrintRow({.figure = "Host's event-loop delay through " + std::to_string(games) +
                                " scripted games, every copy recording, every fsync 50 ms, p99",
                      .ours = pomiar::Format("%.2f ms", p99),
                      .reference = pomiar::Format("%.2f ms", pomiar::Quantile(normal, 0.99)) +
                                   " the same games at the disk's own speed",
                      .ratio = "-",
                      .goal = "< 16 ms, every game played to its end",
                      .verdict = pomiar::Verdict(unfinished == 0 && p99 < 16.0),
                      .slowest = pomiar::Format("the largest delay %.1f ms", pomiar::Quantile(slow, 1.0))});
    return 0;
}

int RunEcho()
{
    GniazdoSurowe listener = GniazdoSurowe::Listen();
    std::printf("PORT %u\n", static_cast<unsigned>(listener.Port()));
    std::fflush(stdout);
    GniazdoSurowe connection = listener.Accept();
    const std::string turn = protocol::Frame(protocol::YourTurn, '0', protocol::kSpace);
    while (connection.NextMessage())
        if (!connection.WriteAll(turn))
            break;
    return 0;
}
