#include "Glosowanie.h"

#include "GniazdoSurowe.h"
#include "Pomiar.h"
#include "Proces.h"

#include "protokol/Protokol.h"

#include <QCoreApplication>
#include <QElapsedTimer>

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
// the host's port and clientArguments[i], if there is one. The host's output lines come first.
QStringList RunHostAndClients(const QStringList& host, const QString& client, const QStringList& clientArguments)
{
    Proces hostProcess(host);
    const QString port = QString::number(hostProcess.ReadPort());
    std::vector<std::unique_ptr<Proces>> clients;
    for (int i = 0; i < kClients; ++i)
        clients.push_back(std::make_unique<Proces>(QStringList{client, port} + clientArguments.mid(i, 1)));
    QStringList lines = hostProcess.Finish();
    for (const auto& process : clients)
        lines += process->Finish();
    return lines;
}

// One whole game; its timed client moves are added to `timed`.
bool PlayOneGame(int game, std::vector<Ruch>& timed)
{
    QStringList seeds;
    for (int i = 0; i < kClients; ++i)
        seeds.append(QString::number(game * 10 + 2 + i));
    const QStringList lines = RunHostAndClients({QStringLiteral("host"), QString::number(kClients),
                                                 QString::number(1000 + game), QString::number(game * 10 + 1),
                                                 QStringLiteral("quiet")},
                                                QStringLiteral("client"), seeds);
    const QString hostEnd = Proces::EndNotice(lines);
    const std::vector<Ruch> moves = TimedMoves(Proces::EventsIn(lines));
    timed.insert(timed.end(), moves.begin(), moves.end());
    const bool ended = hostEnd == QStringLiteral("scores");
    std::fprintf(stderr, "game %d: %zu timed client moves, host ended with: %s\n", game, moves.size(),
                 qPrintable(hostEnd));
    return ended;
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
    std::vector<Ruch> timed;
    QElapsedTimer clock;
    clock.start();
    int games = 0;
    int unfinished = 0;
    while (static_cast<int>(timed.size()) < moves && games < kMaxGames && clock.elapsed() < kMaxRunMs)
        unfinished += PlayOneGame(games++, timed) ? 0 : 1;

    const std::vector<double> totals = Column(timed, &Ruch::total);
    const std::vector<double> floor = FloorRoundTrips(timed);
    const std::vector<double> relay = Column(RelayMoves(timed.size()), &Ruch::total);
    const double median = pomiar::Median(totals);
    const double floorMedian = pomiar::Median(floor);
    const double ratio = floorMedian > 0 ? median / floorMedian : 0;
    std::printf("vote cycle: %zu client moves in %d games (%d not played to the end), %.1f s\n", timed.size(),
                games, unfinished, static_cast<double>(clock.elapsed()) / 1000.0);
    std::printf("vote cycle: median %.1f us, p99 %.1f us, max %.1f us\n", median, pomiar::Quantile(totals, 0.99),
                pomiar::Quantile(totals, 1.0));
    std::printf("floor: %zu round trips, median %.1f us, p99 %.1f us\n", floor.size(), floorMedian,
                pomiar::Quantile(floor, 0.99));
    std::printf("same hops on plain sockets: %zu moves, median %.1f us, p99 %.1f us\n", relay.size(),
                pomiar::Median(relay), pomiar::Quantile(relay, 0.99));
    const double p99 = pomiar::Quantile(totals, 0.99);
    const double floorP99 = pomiar::Quantile(floor, 0.99);
    pomiar::PrintRow({.figure = "Vote cycle, S out to next U in, median (" + std::to_string(timed.size()) + " moves)",
                      .ours = pomiar::Format("%.0f us", median),
                      .reference = pomiar::Format("%.0f us plain-socket round trip", floorMedian),
                      .ratio = pomiar::Format("%.2fx", ratio),
                      .goal = "<= 3x",
                      .verdict = pomiar::Verdict(ratio > 0 && ratio <= 3.0 && static_cast<int>(timed.size()) >= moves),
                      .slowest = SlowestStep(timed)});
    pomiar::PrintRow({.figure = "Vote cycle beside its own hops on plain sockets, median",
                      .ours = pomiar::Format("%.0f us", median),
                      .reference = pomiar::Format("%.0f us relay host and three clients, no game", pomiar::Median(relay)),
                      .ratio = pomiar::Format("%.2fx", pomiar::Median(relay) > 0 ? median / pomiar::Median(relay) : 0)});
    pomiar::PrintRow({.figure = "Vote cycle, p99",
                      .ours = pomiar::Format("%.0f us", p99),
                      .reference = pomiar::Format("%.0f us", floorP99),
                      .ratio = pomiar::Format("%.2fx", floorP99 > 0 ? p99 / floorP99 : 0)});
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
