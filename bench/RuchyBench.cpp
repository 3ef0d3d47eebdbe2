// The move generator with the full Polish list, each figure beside a reference measured in
// the same run:
//   plytkon_ruchy_bench speed      moves generated and scored per second over the stored
//                                  positions (beside rules/Plansza scoring the same moves), the
//                                  strongest level's choice of a move, median and 99th
//                                  percentile (beside generating alone), and the memory
//   plytkon_ruchy_bench strength N N seat-paired games (N/2 deals, each played with the seats
//                                  both ways) of level 3 against the highest score now (beside
//                                  the highest score now against itself), and of each level
//                                  against the others
//   plytkon_ruchy_bench master N [MS [THREADS]]
//                                  level 4: its simulated continuations per second on one
//                                  thread and on two (beside level 3's choices per second), its
//                                  move time at the default limit, median and 99th percentile
//                                  (beside level 3's), the ends of 40 games of level 3 with the
//                                  bag empty played out by level 4 against level 3 (beside level
//                                  3 in the same ends), and N seat-paired games against level 3
//                                  by each rule set, thinking MS milliseconds a move (2000 unless
//                                  given) on THREADS threads (every core unless given), beside
//                                  level 3 against the highest score now on the same deals

#include "Pomiar.h"

#include "ruchy/Generator.h"
#include "ruchy/Niewidoczne.h"
#include "ruchy/Wybor.h"
#include "wartosci/Mecz.h"
#include "wartosci/Zapis.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <chrono>
#include <functional>

#include <time.h>

namespace {

double ResidentMiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::strlen(field))) / 1024;
    return 0;
}

double Milliseconds(std::int64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1e6; }

// The processor time of this thread: what the work costs, whatever else shares the cores (the
// machine is shared, and wall time there measures the others as much as us).
std::int64_t Now()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

Zostawki LeaveTable()
{
    std::ifstream in(PLYTKON_LEAVES);
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<Zostawki> table = Zostawki::FromText(text.str());
    if (!table) {
        std::cerr << "cannot read " << PLYTKON_LEAVES << '\n';
        std::exit(1);
    }
    return *table;
}

struct Pomiary {
    std::vector<double> generate; // ms per position
    std::vector<double> choose;   // ms per position, generating included
    double buildMs = 0;           // building every position's cross-checks once
    long long moves = 0;
};

// Every position's board built, then every position's moves generated, then every position's
// choice of the strongest level, in passes of their own so that neither warms the other's caches.
Pomiary MeasurePositions(const Slownik& list, const std::vector<Zapis>& positions, const Zostawki& leaves)
{
    Pomiary times;
    std::vector<Pozycja> boards;
    std::int64_t start = Now();
    for (const Zapis& position : positions)
        boards.emplace_back(list.WordGraph(), position.board);
    times.buildMs = Milliseconds(Now() - start);
    Generator generator(list.Gaddag());
    std::vector<Ruch> moves;
    for (std::size_t at = 0; at < positions.size(); ++at) {
        const Stojak rack(positions[at].rack);
        start = Now();
        generator.Generate(boards[at], rack, moves);
        times.generate.push_back(Milliseconds(Now() - start));
        times.moves += static_cast<long long>(moves.size());
    }
    Wybor choice(list.Gaddag(), leaves, Wybor::kStatic, 1);
    const Sytuacja situation{.tilesInBag = 50, .exchangeAllowed = true, .avoidedWords = {}};
    for (std::size_t at = 0; at < positions.size(); ++at) {
        const Stojak rack(positions[at].rack);
        start = Now();
        benchmark::DoNotOptimize(choice.Decide(boards[at], rack, situation).move.score);
        times.choose.push_back(Milliseconds(Now() - start));
    }
    return times;
}

// rules/Plansza scoring every move of every tenth position, as the game master scores a move.
double RulesMovesPerSecond(const Slownik& list, const std::vector<Zapis>& positions)
{
    Generator generator(list.Gaddag());
    std::vector<Ruch> moves;
    long long scored = 0;
    std::int64_t spent = 0;
    for (std::size_t at = 0; at < positions.size(); at += 10) {
        const Pozycja board(list.WordGraph(), positions[at].board);
        generator.Generate(board, Stojak(positions[at].rack), moves);
        Plansza master;
        for (int x = 1; x <= kBoardSize; ++x)
            for (int y = 1; y <= kBoardSize; ++y)
                master.masterBoard[x][y] = board.CapitalAt(x, y);
        const std::int64_t start = Now();
        for (const Ruch& move : moves) {
            Plansza proposal = master;
            proposal.Propose(move.Tiles(), move.BlankLetters());
            proposal.EvaluateWords();
            benchmark::DoNotOptimize(proposal.moveScore);
        }
        spent += Now() - start;
        scored += static_cast<long long>(moves.size());
    }
    return static_cast<double>(scored) / (static_cast<double>(spent) / 1e9);
}

// The share of the generating time that went to racks holding a blank, and how many such racks
// there are: a blank is tried as every letter a cell allows, so these racks walk the most.
std::string BlankRacksShare(const std::vector<Zapis>& positions, const std::vector<double>& generate)
{
    const auto holdsBlank = [](const Zapis& position) { return std::ranges::count(position.rack, kBlank) > 0; };
    double blankMs = 0;
    for (std::size_t at = 0; at < generate.size(); ++at)
        if (holdsBlank(positions[at % positions.size()]))
            blankMs += generate[at];
    const double total = std::accumulate(generate.begin(), generate.end(), 0.0);
    return pomiar::Format("racks with a blank, %.0f %% of the time", 100 * blankMs / total) +
           pomiar::Format(" on %.0f %% of the positions", 100.0 * static_cast<double>(std::ranges::count_if(positions, holdsBlank)) /
                                                          static_cast<double>(positions.size()));
}

int Speed()
{
    const double before = ResidentMiB("VmRSS:");
    const Slownik list(PLYTKON_COMPILED_LIST);
    const std::optional<std::vector<Zapis>> positions = Zapis::ReadFile(PLYTKON_POSITIONS);
    if (!positions)
        return 1;
    const Zostawki leaves = LeaveTable();
    MeasurePositions(list, *positions, leaves); // the pages of the GADDAG in, the caches warm
    constexpr int kRounds = 5;
    Pomiary all;
    for (int round = 0; round < kRounds; ++round) {
        const Pomiary times = MeasurePositions(list, *positions, leaves);
        all.generate.insert(all.generate.end(), times.generate.begin(), times.generate.end());
        all.choose.insert(all.choose.end(), times.choose.begin(), times.choose.end());
        all.buildMs += times.buildMs;
        all.moves += times.moves;
    }
    const double generateMs = std::accumulate(all.generate.begin(), all.generate.end(), 0.0);
    const double chooseMs = std::accumulate(all.choose.begin(), all.choose.end(), 0.0);
    const double perSecond = static_cast<double>(all.moves) / (generateMs / 1e3);
    const double rulesPerSecond = RulesMovesPerSecond(list, *positions);
    const std::size_t count = positions->size();
    std::printf("%zu positions, %lld moves a round (%.0f a position), %d rounds\n", count, all.moves / kRounds,
                static_cast<double>(all.moves) / kRounds / static_cast<double>(count), kRounds);
    pomiar::PrintRow({.figure = "Moves generated and scored, " + std::to_string(count) + " positions of self-play",
                      .ours = pomiar::Format("%.1f M/s", perSecond / 1e6),
                      .reference = pomiar::Format("%.2f M/s rules/Plansza scoring the same moves", rulesPerSecond / 1e6),
                      .ratio = pomiar::Format("%.2fx", perSecond / rulesPerSecond),
                      .goal = ">= 5 M/s (published GADDAG: 4.8 M/s, English list)",
                      .verdict = pomiar::Verdict(perSecond >= 5e6),
                      .slowest = "the walk, most of all " + BlankRacksShare(*positions, all.generate) +
                                 "; building a position's cross-checks, once a board, " +
                                 pomiar::Format("%.3f ms a position", all.buildMs / kRounds / static_cast<double>(count))});
    const double median = pomiar::Median(all.choose);
    const double p99 = pomiar::Quantile(all.choose, 0.99);
    pomiar::PrintRow({.figure = "Best move (level 3), median / p99",
                      .ours = pomiar::Format("%.2f ms", median) + pomiar::Format(" / %.2f ms", p99),
                      .reference = pomiar::Format("generating alone %.2f ms", pomiar::Median(all.generate)) +
                                   pomiar::Format(" / %.2f ms", pomiar::Quantile(all.generate, 0.99)),
                      .ratio = pomiar::Format("%.2fx", p99 / pomiar::Quantile(all.generate, 0.99)),
                      .goal = "p99 <= 20 ms",
                      .verdict = pomiar::Verdict(p99 <= 20),
                      .slowest = "generating, " + pomiar::Format("%.0f %% of the choice's time", 100 * generateMs / chooseMs)});
    const double peak = ResidentMiB("VmHWM:");
    pomiar::PrintRow({.figure = "Memory of the engine with the full list (peak resident)",
                      .ours = pomiar::Format("%.1f MiB", peak),
                      .reference = pomiar::Format("%.1f MiB the same process before opening the list", before),
                      .ratio = pomiar::Format("+%.1f MiB", peak - before)});
    return 0;
}

int Strength(int games)
{
    const Slownik list(PLYTKON_COMPILED_LIST);
    const Zostawki leaves = LeaveTable();
    const Zostawki none;
    const Zawodnik highestScore{.level = Wybor::kStatic, .leaves = &none};
    const std::array<Zawodnik, 4> levels{{highestScore, {1, &leaves}, {2, &leaves}, {3, &leaves}}};
    const std::int64_t start = pomiar::Now();
    const Mecz reference = Mecz::Play(list, highestScore, highestScore, games);
    const Mecz strongest = Mecz::Play(list, levels[3], highestScore, games);
    pomiar::PrintRow({.figure = "Level 3 against the highest score now, " + std::to_string(games) + " seat-paired games",
                      .ours = strongest.Summary(),
                      .reference = "the highest score now against itself: " + reference.Summary(),
                      .ratio = "-",
                      .goal = ">= 60 % wins",
                      .verdict = pomiar::Verdict(strongest.WinRate() >= 0.6)});
    int mismatches = reference.mismatches + strongest.mismatches;
    const struct {
        int stronger;
        int weaker;
    } pairs[] = {{3, 2}, {2, 1}, {3, 1}, {1, 0}};
    for (const auto& pair : pairs) {
        const Mecz match = Mecz::Play(list, levels[static_cast<std::size_t>(pair.stronger)],
                                      levels[static_cast<std::size_t>(pair.weaker)], games);
        mismatches += match.mismatches;
        const std::string weaker =
            pair.weaker == 0 ? std::string("the highest score now") : "level " + std::to_string(pair.weaker);
        pomiar::PrintRow({.figure = "Level " + std::to_string(pair.stronger) + " against " + weaker + ", " +
                                    std::to_string(games) + " seat-paired games",
                          .ours = match.Summary(),
                          .reference = "the highest score now against itself: " + reference.Summary(),
                          .ratio = "-"});
    }
    std::printf("%d games in %.0f s; %d moves scored otherwise than the game master\n", games * 6,
                static_cast<double>(pomiar::Now() - start) / 1e9, mismatches);
    return mismatches == 0 ? 0 : 1;
}

// Wall-clock milliseconds: level 4's limit is a promise on the clock, and its threads share it.
double WallMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Every tenth stored position.
std::vector<Zapis> EveryTenth(const std::vector<Zapis>& positions)
{
    std::vector<Zapis> chosen;
    for (std::size_t at = 0; at < positions.size(); at += 10)
        chosen.push_back(positions[at]);
    return chosen;
}

// Continuations per second of level 4's simulation, bounded by iterations, on the threads.
double ContinuationsPerSecond(const Slownik& list, const std::vector<Zapis>& positions, const Zostawki& leaves,
                              int threads)
{
    const Namysl bounded{.limit = std::chrono::hours(1), .threads = threads, .mostIterations = 24};
    long long iterations = 0;
    double ms = 0;
    for (const Zapis& position : positions) {
        const Pozycja board(list.WordGraph(), position.board);
        Wybor master(list.Gaddag(), leaves, Wybor::kMaster, 1, bounded);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(master.Decide(board, Stojak(position.rack), {}).kind);
        ms += WallMs(start);
        iterations += master.Thought().simulation.iterations;
    }
    return static_cast<double>(iterations) / (ms / 1e3);
}

double StaticChoicesPerSecond(const Slownik& list, const std::vector<Zapis>& positions, const Zostawki& leaves)
{
    Wybor choice(list.Gaddag(), leaves, Wybor::kStatic, 1);
    double ms = 0;
    for (int round = 0; round < 5; ++round) {
        for (const Zapis& position : positions) {
            const Pozycja board(list.WordGraph(), position.board);
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(choice.Decide(board, Stojak(position.rack), {.tilesInBag = 50}).kind);
            ms += WallMs(start);
        }
    }
    return 5.0 * static_cast<double>(positions.size()) / (ms / 1e3);
}

// Level 4's move time on the clock, and level 3's on the same positions.
void MoveTimes(const Slownik& list, const std::vector<Zapis>& positions, const Zostawki& leaves, const Namysl& thinking)
{
    std::vector<double> master;
    std::vector<double> static3;
    long long iterations = 0;
    int endSearches = 0;
    for (const Zapis& position : positions) {
        const Pozycja board(list.WordGraph(), position.board);
        Wybor choice(list.Gaddag(), leaves, Wybor::kMaster, 1, thinking);
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(choice.Decide(board, Stojak(position.rack), {}).kind);
        master.push_back(WallMs(start));
        iterations += choice.Thought().simulation.iterations;
        endSearches += choice.Thought().endSearched ? 1 : 0;
        Wybor level3(list.Gaddag(), leaves, Wybor::kStatic, 1);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(level3.Decide(board, Stojak(position.rack), {.tilesInBag = 50}).kind);
        static3.push_back(WallMs(start));
    }
    const double limit = static_cast<double>(thinking.limit.count());
    const double p99 = pomiar::Quantile(master, 0.99);
    pomiar::PrintRow({.figure = "Level 4's move, limit " + pomiar::Format("%.0f ms", limit) + ", median / p99 of " +
                                std::to_string(positions.size()) + " positions, on the clock",
                      .ours = pomiar::Format("%.0f ms", pomiar::Median(master)) + pomiar::Format(" / %.0f ms", p99),
                      .reference = pomiar::Format("level 3: %.2f ms", pomiar::Median(static3)) +
                                   pomiar::Format(" / %.2f ms", pomiar::Quantile(static3, 0.99)),
                      .ratio = pomiar::Format("%.3fx the limit", p99 / limit),
                      .goal = pomiar::Format("<= %.0f ms (the limit and 10 %%)", 1.1 * limit),
                      .verdict = pomiar::Verdict(p99 <= 1.1 * limit),
                      .slowest = pomiar::Format("the simulation: %.0f continuations a move", static_cast<double>(iterations) /
                                                                                   static_cast<double>(positions.size())) +
                                 (endSearches > 0 ? ", " + std::to_string(endSearches) + " end searches" : std::string())});
}

// An end with the bag empty, as a game of two level 3 players reached it: the board, the racks
// (the player to move's first) and what the player to move knew.
struct Koniec {
    Pozycja::Litery board;
    std::array<std::vector<Letter>, 2> racks;
    Sytuacja situation;
};

std::vector<Koniec> RecordedEnds(const Slownik& list, const Zostawki& leaves, int count)
{
    std::vector<Koniec> ends;
    const Zawodnik player{.level = Wybor::kStatic, .leaves = &leaves};
    for (std::uint32_t seed = 9'000'001; static_cast<int>(ends.size()) < count; ++seed) {
        Samogra game(list, {player, player}, seed);
        bool recorded = false;
        game.Play([&](const Tura& turn) {
            if (recorded || turn.situation.tilesInBag > 0)
                return;
            recorded = true;
            const Pozycja board(list.WordGraph(), turn.board);
            const std::optional<Niewidoczne> unseen = Niewidoczne::Count(board, turn.rack, 1);
            if (unseen)
                ends.push_back({.board = turn.board, .racks = {turn.rack.Tiles(), unseen->Tiles()}, .situation = turn.situation});
        });
    }
    return ends;
}

// The end played out by two players, the first to move: its points less the other's, the
// racks settled by the rules. `decided` is told the seat after each decision.
int PlayedOut(const Slownik& list, const Koniec& end, const std::array<Wybor*, 2>& players,
              const std::function<void(std::size_t seat)>& decided = {})
{
    Pozycja board(list.WordGraph(), end.board);
    std::array<std::vector<Letter>, 2> racks = end.racks;
    std::array<int, 2> points{};
    std::array<bool, 2> mayExchange{end.situation.exchangeAllowed, end.situation.opponentMayExchange};
    int passes = end.situation.passesInRow;
    int wentOut = -1;
    for (std::size_t seat = 0; wentOut < 0 && passes < 4; seat = 1 - seat) {
        const Sytuacja turn{.tilesInBag = 0, .exchangeAllowed = mayExchange[seat], .opponents = 1,
                            .passesInRow = passes, .opponentMayExchange = mayExchange[1 - seat]};
        const Decyzja decision = players[seat]->Decide(board, Stojak(racks[seat]), turn);
        if (decided)
            decided(seat);
        if (decision.kind == Decyzja::Rodzaj::Pass) {
            ++passes;
            continue;
        }
        passes = 0;
        if (decision.kind == Decyzja::Rodzaj::Exchange) {
            mayExchange[seat] = false;
            continue;
        }
        board.Commit(decision.move);
        const Stojak rack(racks[seat]);
        racks[seat] = rack.TilesAt(rack.AllPlaces() & ~unsigned{decision.move.rackUsed});
        points[seat] += decision.move.score;
        if (racks[seat].empty())
            wentOut = static_cast<int>(seat);
    }
    const std::vector<int> settled = board.Scoring().Settlement({racks[0], racks[1]}, wentOut);
    return points[0] + settled[0] - points[1] - settled[1];
}

// Level 4 alone in the ends, against level 3, beside level 3 in the same ends.
void EndsAgainstLevel3(const Slownik& list, const Zostawki& leaves, const Namysl& thinking, int count)
{
    const std::vector<Koniec> ends = RecordedEnds(list, leaves, count);
    Wybor level3(list.Gaddag(), leaves, Wybor::kStatic, 1);
    long long master = 0;
    long long static3 = 0;
    int exact = 0;
    int better = 0;
    int worse = 0;
    for (const Koniec& end : ends) {
        Wybor level4(list.Gaddag(), leaves, Wybor::kMaster, 1, thinking);
        bool first = true;
        const int withMaster = PlayedOut(list, end, {&level4, &level3}, [&](std::size_t seat) {
            if (seat == 0 && first)
                exact += level4.Thought().endFinished ? 1 : 0;
            first = first && seat != 0;
        });
        const int withStatic = PlayedOut(list, end, {&level3, &level3});
        master += withMaster;
        static3 += withStatic;
        better += withMaster > withStatic ? 1 : 0;
        worse += withMaster < withStatic ? 1 : 0;
    }
    const double positions = static_cast<double>(ends.size());
    pomiar::PrintRow({.figure = "The end, bag empty, two players: " + std::to_string(ends.size()) +
                                " ends of level 3's games, the player to move's final difference against level 3",
                      .ours = pomiar::Format("level 4: %+.1f a game", static_cast<double>(master) / positions),
                      .reference = pomiar::Format("level 3 in the same ends: %+.1f a game", static_cast<double>(static3) / positions),
                      .ratio = std::to_string(better) + " ends better, " + std::to_string(worse) + " worse",
                      .slowest = pomiar::Format("the search exact at the first turn of %.0f %% of the ends", 100.0 * exact / positions)});
}

int Master(int games, const Namysl& thinking)
{
    const Slownik list(PLYTKON_COMPILED_LIST);
    const std::optional<std::vector<Zapis>> positions = Zapis::ReadFile(PLYTKON_POSITIONS);
    if (!positions)
        return 1;
    const Zostawki leaves = LeaveTable();
    const std::vector<Zapis> sample = EveryTenth(*positions);
    const double static3 = StaticChoicesPerSecond(list, sample, leaves);
    const double one = ContinuationsPerSecond(list, sample, leaves, 1);
    const double two = ContinuationsPerSecond(list, sample, leaves, 2);
    pomiar::PrintRow({.figure = "Level 4's simulated continuations per second, " + std::to_string(sample.size()) +
                                " positions, one thread / two, on the clock",
                      .ours = pomiar::Format("%.0f/s", one) + pomiar::Format(" / %.0f/s", two),
                      .reference = pomiar::Format("level 3's choices %.0f/s, one thread", static3),
                      .ratio = pomiar::Format("%.2fx from the second thread", two / one),
                      .slowest = "the opponents' replies and the own next move: two level-3 choices a continuation"});
    MoveTimes(list, sample, leaves, thinking);
    EndsAgainstLevel3(list, leaves, thinking, 40);
    if (games < 2)
        return 0;
    const Zostawki none;
    const Zawodnik master{.level = Wybor::kMaster, .leaves = &leaves, .thinking = thinking};
    const Zawodnik static3Player{.level = Wybor::kStatic, .leaves = &leaves};
    const Zawodnik highestScore{.level = Wybor::kStatic, .leaves = &none};
    int mismatches = 0;
    for (const Zasady rules : {Zasady{}, kZasadyKlasyczne}) {
        const std::string named = rules == kZasadyKlasyczne ? "classic rules" : "the program's rules";
        const auto start = std::chrono::steady_clock::now();
        const auto progress = [&](const Mecz& sofar) {
            if (sofar.games % 20 == 0)
                std::printf("level 4 against level 3, %s, after %d games, %.0f s: %s\n", named.c_str(), sofar.games,
                            WallMs(start) / 1e3, sofar.Summary().c_str());
            std::fflush(stdout);
        };
        const Mecz match = Mecz::Play(list, master, static3Player, games, {.rules = rules, .progress = progress});
        const Mecz reference = Mecz::Play(list, static3Player, highestScore, games, {.rules = rules});
        mismatches += match.mismatches + reference.mismatches;
        pomiar::PrintRow({.figure = "Level 4 against level 3, " + std::to_string(match.games) +
                                    " seat-paired games, " + named + pomiar::Format(", %.0f ms a move", static_cast<double>(thinking.limit.count())),
                          .ours = match.Summary(),
                          .reference = "level 3 against the highest score now, same deals: " + reference.Summary(),
                          .ratio = "-",
                          .goal = ">= 56 % wins, mean difference > 0",
                          .verdict = pomiar::Verdict(match.WinRate() >= 0.56 && match.firstPoints > match.secondPoints),
                          .slowest = pomiar::Format("%.0f s for the match on the clock", WallMs(start) / 1e3)});
    }
    return mismatches == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "speed") == 0)
        return Speed();
    if (argc == 3 && std::strcmp(argv[1], "strength") == 0)
        return Strength(std::max(2, std::atoi(argv[2]) / 2 * 2));
    if (argc >= 3 && argc <= 5 && std::strcmp(argv[1], "master") == 0) {
        Namysl thinking;
        if (argc >= 4)
            thinking.limit = std::chrono::milliseconds(std::atoi(argv[3]));
        if (argc == 5)
            thinking.threads = std::atoi(argv[4]);
        return Master(std::atoi(argv[2]) / 2 * 2, thinking);
    }
    std::cerr << "usage: plytkon_ruchy_bench speed | strength GAMES | master GAMES [THINK_MS [THREADS]]\n";
    return 2;
}
