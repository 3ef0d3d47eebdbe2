// The move generator with the full Polish list, each figure beside a reference measured in
// the same run:
//   plytkon_ruchy_bench speed      moves generated and scored per second over the stored
//                                  positions, beside rules/Plansza scoring the same moves as the
//                                  game master scores a move under vote (the moves proposed
//                                  before its clock starts), both over every position in each of
//                                  five rounds, which goes first swapped from round to round, on
//                                  the thread's processor time; the strongest level's choice of a
//                                  move on the clock, median and 99th percentile, beside
//                                  generating alone (the processor time beside both); and the
//                                  memory. Every position with the bag's count the game had.
//   plytkon_ruchy_bench strength N [--seed S] [--jobs J]
//                                  N seat-paired games (N/2 deals, each played with the seats
//                                  both ways) of level 3 against the highest score now (beside
//                                  the highest score now against itself), and of each level
//                                  against the others, each with its win rate's 95 % interval
//   plytkon_ruchy_bench master 0 [MS [THREADS]]
//                                  level 4: its simulated continuations per second on one
//                                  thread and on two (beside level 3's choices per second), its
//                                  move time at the limit, median and 99th percentile (beside
//                                  level 3's), the ends of 40 games of level 3 with the bag empty
//                                  played out by level 4 against level 3 (beside level 3 in the
//                                  same ends), all thinking MS milliseconds a move (2000 unless
//                                  given) on THREADS threads (every core unless given)
//   plytkon_ruchy_bench master N [MS] [--seed S] [--jobs J] [--continuations C]
//                                  N seat-paired games of level 4 against level 3 by each rule
//                                  set, level 4 on one thread, beside level 3 against the highest
//                                  score now on the same deals; with C, the same deals again with
//                                  level 4 on a fixed budget of C continuations a move and no
//                                  clock (the same decisions on any machine); each row with its
//                                  continuations a turn and the processor time it had
//   plytkon_ruchy_bench czeste N [MS] [--seed S] [--jobs J]
//                                  each level's moves with a word outside the common forms
//                                  (res/czeste.txt) over N games against level 3, levels 1 and
//                                  2 beside themselves without the list on the same deals,
//                                  level 4 thinking MS milliseconds a move (100 unless given)
// The matches play the deals of seed S (a fresh one unless given, printed so that the run can be
// repeated), J deals at once (one for every core unless given); a goal of a match is met only
// when its 95 % interval's lower end meets it.

#include "Pomiar.h"

#include "ruchy/Generator.h"
#include "ruchy/Niewidoczne.h"
#include "ruchy/Wybor.h"
#include "slownik/Czeste.h"
#include "wartosci/Mecz.h"
#include "wartosci/Zapis.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>


namespace {

double ResidentMiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::strlen(field))) / 1024;
    return 0;
}

// Samples of one kind of work on both clocks, in milliseconds.
struct Czasy {
    std::vector<double> wall;
    std::vector<double> cpu;

    void Add(const pomiar::Stoper& stretch)
    {
        cpu.push_back(stretch.CpuMs());
        wall.push_back(stretch.WallMs());
    }
    void Append(const Czasy& more)
    {
        wall.insert(wall.end(), more.wall.begin(), more.wall.end());
        cpu.insert(cpu.end(), more.cpu.begin(), more.cpu.end());
    }
    double CpuTotal() const { return std::accumulate(cpu.begin(), cpu.end(), 0.0); }
};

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

// What rounds over every stored position measured, a sample a position and kind of work.
struct Pomiary {
    double buildMs = 0;  // building every position's cross-checks once, processor time
    Czasy generate;      // the moves generated
    Czasy choose;        // the strongest level's choice, generating included
    Czasy score;         // rules/Plansza scoring all the moves
    long long moves = 0; // generated
    long long scored = 0;

    void Append(const Pomiary& more)
    {
        buildMs += more.buildMs;
        generate.Append(more.generate);
        choose.Append(more.choose);
        score.Append(more.score);
        moves += more.moves;
        scored += more.scored;
    }
    // On the processor time of the thread.
    double MovesPerSecond() const { return static_cast<double>(moves) / (generate.CpuTotal() / 1e3); }
    double ScoredPerSecond() const { return static_cast<double>(scored) / (score.CpuTotal() / 1e3); }
};

// Every position's board built, then every position's moves generated, then every position's
// choice of the strongest level, in passes of their own so that neither warms the other's caches.
void MeasureEngine(const Slownik& list, const std::vector<Zapis>& positions, const Zostawki& leaves, Pomiary& times)
{
    std::vector<Pozycja> boards;
    const pomiar::Stoper building;
    for (const Zapis& position : positions)
        boards.emplace_back(list.WordGraph(), position.board);
    times.buildMs += building.CpuMs();
    Generator generator(list.Gaddag());
    std::vector<Ruch> moves;
    for (std::size_t at = 0; at < positions.size(); ++at) {
        const Stojak rack(positions[at].rack);
        const pomiar::Stoper generating;
        generator.Generate(boards[at], rack, moves);
        times.generate.Add(generating);
        times.moves += static_cast<long long>(moves.size());
    }
    Wybor choice(list.Gaddag(), leaves, Wybor::kStatic, 1);
    for (std::size_t at = 0; at < positions.size(); ++at) {
        const Stojak rack(positions[at].rack);
        const pomiar::Stoper choosing;
        benchmark::DoNotOptimize(choice.Decide(boards[at], rack, positions[at].Situation()).move.score);
        times.choose.Add(choosing);
    }
}

// The game master's board of a position, a committed blank marked as one.
Plansza MasterBoard(const Zapis& position)
{
    Plansza master;
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            master.Place(x, y, position.board[x][y]);
    return master;
}

// rules/Plansza scoring every move of every position as the game master scores a move under
// vote: EvaluateWords, which builds the words' texts with their points (the only scoring its
// public API has). The clock runs over the scoring alone; each position's moves are generated
// and proposed on copies of its board before it starts.
void MeasureRules(const Slownik& list, const std::vector<Zapis>& positions, Pomiary& times)
{
    Generator generator(list.Gaddag());
    std::vector<Ruch> moves;
    std::vector<Plansza> proposals;
    for (const Zapis& position : positions) {
        generator.Generate(Pozycja(list.WordGraph(), position.board), Stojak(position.rack), moves);
        proposals.assign(moves.size(), MasterBoard(position));
        for (std::size_t at = 0; at < moves.size(); ++at)
            proposals[at].Propose(moves[at].Tiles(), moves[at].BlankLetters());
        const pomiar::Stoper scoring;
        for (Plansza& proposal : proposals) {
            proposal.EvaluateWords();
            benchmark::DoNotOptimize(proposal.moveScore);
        }
        times.score.Add(scoring);
        times.scored += static_cast<long long>(proposals.size());
    }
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

// "1.2 to 3.4 M/s": the lowest and the highest of the rates, in millions a second.
std::string RateRange(const std::vector<double>& perSecond, const char* millions)
{
    const auto [lowest, highest] = std::ranges::minmax_element(perSecond);
    return pomiar::Format(millions, *lowest / 1e6) + " to " + pomiar::Format(millions, *highest / 1e6) + " M/s";
}

int Speed()
{
    const double before = ResidentMiB("VmRSS:");
    const Slownik list(PLYTKON_COMPILED_LIST);
    const std::optional<std::vector<Zapis>> positions = Zapis::ReadFile(PLYTKON_POSITIONS);
    if (!positions)
        return 1;
    const Zostawki leaves = LeaveTable();
    Pomiary warming; // the pages of the GADDAG in, the caches warm
    MeasureEngine(list, *positions, leaves, warming);
    const double peak = ResidentMiB("VmHWM:"); // the engine's, before the reference's copies of boards
    MeasureRules(list, *positions, warming);
    // The engine and the reference over the same positions in every round, which of them goes
    // first swapped from round to round.
    constexpr int kRounds = 5;
    Pomiary all;
    std::vector<double> ourRates;
    std::vector<double> rulesRates;
    for (int round = 0; round < kRounds; ++round) {
        Pomiary times;
        if (round % 2 == 0)
            MeasureEngine(list, *positions, leaves, times);
        MeasureRules(list, *positions, times);
        if (round % 2 == 1)
            MeasureEngine(list, *positions, leaves, times);
        ourRates.push_back(times.MovesPerSecond());
        rulesRates.push_back(times.ScoredPerSecond());
        all.Append(times);
    }
    const double perSecond = all.MovesPerSecond();
    const double rulesPerSecond = all.ScoredPerSecond();
    const std::size_t count = positions->size();
    std::printf("%zu positions, %lld moves a round (%.0f a position), %d rounds; by round %s, rules/Plansza %s\n", count,
                all.moves / kRounds, static_cast<double>(all.moves) / kRounds / static_cast<double>(count), kRounds,
                RateRange(ourRates, "%.1f").c_str(), RateRange(rulesRates, "%.2f").c_str());
    pomiar::PrintRow({.figure = "Moves generated and scored, " + std::to_string(count) + " positions of self-play",
                      .ours = pomiar::Format("%.1f M/s", perSecond / 1e6),
                      .reference = pomiar::Format("%.2f M/s rules/Plansza scoring the same moves", rulesPerSecond / 1e6) +
                                   ", proposed beforehand (EvaluateWords: the words' texts included, its public "
                                   "API scores no other way)",
                      .ratio = pomiar::Format("%.2fx", perSecond / rulesPerSecond),
                      .goal = ">= 5 M/s (published GADDAG: 4.8 M/s, English list)",
                      .verdict = pomiar::Verdict(perSecond >= 5e6),
                      .slowest = "the walk, most of all " + BlankRacksShare(*positions, all.generate.cpu) +
                                 "; building a position's cross-checks, once a board, " +
                                 pomiar::Format("%.3f ms a position", all.buildMs / kRounds / static_cast<double>(count))});
    const double p99 = pomiar::Quantile(all.choose.wall, 0.99);
    const double generatingP99 = pomiar::Quantile(all.generate.wall, 0.99);
    pomiar::PrintRow({.figure = "Best move (level 3), median / p99, on the clock",
                      .ours = pomiar::MedianAndP99(all.choose.wall) + " (processor time " +
                              pomiar::MedianAndP99(all.choose.cpu) + ")",
                      .reference = "generating alone " + pomiar::MedianAndP99(all.generate.wall) + " (processor time " +
                                   pomiar::MedianAndP99(all.generate.cpu) + ")",
                      .ratio = pomiar::Format("%.2fx", p99 / generatingP99),
                      .goal = "p99 <= 20 ms",
                      .verdict = pomiar::Verdict(p99 <= 20),
                      .slowest = "generating, " + pomiar::Format("%.0f %% of the choice's time", 100 * all.generate.CpuTotal() /
                                                                                                  all.choose.CpuTotal())});
    pomiar::PrintRow({.figure = "Memory of the engine with the full list (peak resident)",
                      .ours = pomiar::Format("%.1f MiB", peak),
                      .reference = pomiar::Format("%.1f MiB the same process before opening the list", before),
                      .ratio = pomiar::Format("+%.1f MiB", peak - before)});
    return 0;
}

// How a command's matches are played: the deals' seed, a fresh one unless given and printed so
// that the run can be repeated, and how many deals at once.
struct Rozgrywki {
    std::uint32_t seed = std::random_device{}();
    int jobs = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));

    WarunkiMeczu Terms(Zasady rules = {}) const { return {.seed = seed, .rules = rules, .jobs = jobs}; }
};

std::string SeedText(const Rozgrywki& deals) { return "seed " + std::to_string(deals.seed); }

void PrintDeals(const Rozgrywki& deals)
{
    std::printf("the deals of %s (--seed %u plays them again), %d at once\n", SeedText(deals).c_str(), deals.seed,
                deals.jobs);
    std::fflush(stdout);
}

int Strength(int games, const Rozgrywki& deals)
{
    PrintDeals(deals);
    const Slownik list(PLYTKON_COMPILED_LIST);
    const Zostawki leaves = LeaveTable();
    const Zostawki none;
    const Zawodnik highestScore{.level = Wybor::kStatic, .leaves = &none};
    const std::array<Zawodnik, 4> levels{{highestScore, {1, &leaves}, {2, &leaves}, {3, &leaves}}};
    const std::int64_t start = pomiar::Now();
    const Mecz reference = Mecz::Play(list, highestScore, highestScore, games, deals.Terms());
    const Mecz strongest = Mecz::Play(list, levels[3], highestScore, games, deals.Terms());
    const std::string referenceText = "the highest score now against itself, same deals (" + SeedText(deals) +
                                      "): " + reference.Summary();
    pomiar::PrintRow({.figure = "Level 3 against the highest score now, " + std::to_string(games) + " seat-paired games",
                      .ours = strongest.Summary(),
                      .reference = referenceText,
                      .ratio = "-",
                      .goal = ">= 60 % wins (the interval's lower end)",
                      .verdict = pomiar::Verdict(strongest.WinRateLowerEnd() >= 0.6)});
    int mismatches = reference.mismatches + strongest.mismatches;
    const struct {
        int stronger;
        int weaker;
    } pairs[] = {{3, 2}, {2, 1}, {3, 1}, {1, 0}};
    for (const auto& pair : pairs) {
        const Mecz match = Mecz::Play(list, levels[static_cast<std::size_t>(pair.stronger)],
                                      levels[static_cast<std::size_t>(pair.weaker)], games, deals.Terms());
        mismatches += match.mismatches;
        const std::string weaker =
            pair.weaker == 0 ? std::string("the highest score now") : "level " + std::to_string(pair.weaker);
        pomiar::PrintRow({.figure = "Level " + std::to_string(pair.stronger) + " against " + weaker + ", " +
                                    std::to_string(games) + " seat-paired games",
                          .ours = match.Summary(),
                          .reference = referenceText,
                          .ratio = "-"});
    }
    std::printf("%d games in %.0f s on the clock; %d moves scored otherwise than the game master\n", games * 6,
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
        benchmark::DoNotOptimize(master.Decide(board, Stojak(position.rack), position.Situation()).kind);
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
            benchmark::DoNotOptimize(choice.Decide(board, Stojak(position.rack), position.Situation()).kind);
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
        benchmark::DoNotOptimize(choice.Decide(board, Stojak(position.rack), position.Situation()).kind);
        master.push_back(WallMs(start));
        iterations += choice.Thought().simulation.iterations;
        endSearches += choice.Thought().endSearched ? 1 : 0;
        Wybor level3(list.Gaddag(), leaves, Wybor::kStatic, 1);
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(level3.Decide(board, Stojak(position.rack), position.Situation()).kind);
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

// Level 4's speed, its move time and its ends, each beside level 3's.
int MasterFigures(const Namysl& thinking)
{
    const Slownik list(PLYTKON_COMPILED_LIST);
    const std::optional<std::vector<Zapis>> positions = Zapis::ReadFile(PLYTKON_POSITIONS);
    if (!positions)
        return 1;
    const Zostawki leaves = LeaveTable();
    const std::vector<Zapis> sample = EveryTenth(*positions);
    // The simulation's own rate: with the bag empty level 4 searches the end instead.
    std::vector<Zapis> simulated;
    std::ranges::copy_if(sample, std::back_inserter(simulated), [](const Zapis& position) { return position.tilesInBag > 0; });
    const double static3 = StaticChoicesPerSecond(list, simulated, leaves);
    const double one = ContinuationsPerSecond(list, simulated, leaves, 1);
    const double two = ContinuationsPerSecond(list, simulated, leaves, 2);
    pomiar::PrintRow({.figure = "Level 4's simulated continuations per second, " + std::to_string(simulated.size()) +
                                " positions with tiles in the bag, one thread / two, on the clock",
                      .ours = pomiar::Format("%.0f/s", one) + pomiar::Format(" / %.0f/s", two),
                      .reference = pomiar::Format("level 3's choices %.0f/s, one thread", static3),
                      .ratio = pomiar::Format("%.2fx from the second thread", two / one),
                      .slowest = "the opponents' replies and the own next move: two level-3 choices a continuation"});
    MoveTimes(list, sample, leaves, thinking);
    EndsAgainstLevel3(list, leaves, thinking, 40);
    return 0;
}

// The first player's level 4 as a match row tells it: its continuations a turn and the
// processor time the match had, against the wall time.
std::string MatchEffort(const Mecz& match, double wallSeconds, double processorSeconds, int jobs)
{
    return pomiar::Format("%.0f continuations a turn of level 4, ", match.ContinuationsPerTurn()) +
           pomiar::Format("%.0f s for the match on the clock, ", wallSeconds) +
           pomiar::Format("%.0f s of processor time, ", processorSeconds) + std::to_string(jobs) +
           " deals at once, level 4 on one thread in each";
}

double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Level 4 against level 3 by each rule set, beside level 3 against the highest score now: level
// 4 thinking against the clock and, when `continuations` is given, on that fixed budget a turn,
// which decides the same on any machine however loaded.
int MasterMatches(int games, const Namysl& thinking, const Rozgrywki& deals, int continuations)
{
    PrintDeals(deals);
    const Slownik list(PLYTKON_COMPILED_LIST);
    const Zostawki leaves = LeaveTable();
    // The deals at once, level 4 on one thread in each, so that the cores are shared alike.
    Namysl onTheClock = thinking;
    onTheClock.threads = 1;
    Namysl onABudget = onTheClock;
    onABudget.continuations = continuations;
    std::vector<std::pair<std::string, Namysl>> kinds{
        {pomiar::Format("%.0f ms a move", static_cast<double>(thinking.limit.count())), onTheClock}};
    if (continuations > 0)
        kinds.emplace_back(std::to_string(continuations) + " continuations a move, no clock", onABudget);
    const Zostawki none;
    const Zawodnik static3Player{.level = Wybor::kStatic, .leaves = &leaves};
    const Zawodnik highestScore{.level = Wybor::kStatic, .leaves = &none};
    int mismatches = 0;
    for (const Zasady rules : {Zasady{}, kZasadyKlasyczne}) {
        const std::string named = rules == kZasadyKlasyczne ? "classic rules" : "the program's rules";
        const Mecz reference = Mecz::Play(list, static3Player, highestScore, games, deals.Terms(rules));
        mismatches += reference.mismatches;
        for (const auto& [kind, namysl] : kinds) {
            const Zawodnik master{.level = Wybor::kMaster, .leaves = &leaves, .thinking = namysl};
            const auto start = std::chrono::steady_clock::now();
            const double processorAtStart = ProcessorSeconds();
            WarunkiMeczu terms = deals.Terms(rules);
            terms.progress = [&](const Mecz& sofar) {
                if (sofar.games % 20 == 0)
                    std::printf("level 4 against level 3, %s, %s, after %d games, %.0f s: %s\n", named.c_str(),
                                kind.c_str(), sofar.games, WallMs(start) / 1e3, sofar.Summary().c_str());
                std::fflush(stdout);
            };
            const Mecz match = Mecz::Play(list, master, static3Player, games, terms);
            const double matchSeconds = WallMs(start) / 1e3;
            mismatches += match.mismatches;
            pomiar::PrintRow({.figure = "Level 4 against level 3, " + std::to_string(match.games) +
                                        " seat-paired games, " + named + ", " + kind,
                              .ours = match.Summary(),
                              .reference = "level 3 against the highest score now, same deals (" + SeedText(deals) +
                                           "): " + reference.Summary(),
                              .ratio = "-",
                              .goal = ">= 56 % wins, mean difference > 0 (the intervals' lower ends)",
                              .verdict = pomiar::Verdict(match.WinRateLowerEnd() >= 0.56 && match.DifferenceLowerEnd() > 0),
                              .slowest = MatchEffort(match, matchSeconds, ProcessorSeconds() - processorAtStart,
                                                     deals.jobs)});
        }
    }
    return mismatches == 0 ? 0 : 1;
}

// A level's moves over its games, those with a word outside the common forms, and their points.
struct Slowa {
    long long moves = 0;
    long long uncommon = 0;
    long long points = 0;

    double Share() const { return moves == 0 ? 0 : 100.0 * static_cast<double>(uncommon) / static_cast<double>(moves); }
    std::string Text() const
    {
        return pomiar::Format("%.1f %% of ", Share()) + std::to_string(moves) + " moves" +
               pomiar::Format(", %.1f points a move", moves == 0 ? 0 : static_cast<double>(points) / static_cast<double>(moves));
    }
};

// `player` against level 3 over `games` deals, seats taken by turns: its moves counted.
Slowa UncommonWords(const Slownik& list, const Czeste& common, const Zawodnik& player, const Zostawki& leaves,
                    int games, const Rozgrywki& deals)
{
    const Zawodnik opponent{.level = Wybor::kStatic, .leaves = &leaves};
    std::atomic<int> next = 0;
    std::atomic<long long> moves = 0;
    std::atomic<long long> uncommon = 0;
    std::atomic<long long> points = 0;
    std::vector<std::thread> workers;
    for (int job = 0; job < deals.jobs; ++job)
        workers.emplace_back([&] {
            for (int game = next++; game < games; game = next++) {
                const int seat = 1 + game % 2;
                Samogra play(list, seat == 1 ? std::array{player, opponent} : std::array{opponent, player},
                             deals.seed + static_cast<std::uint32_t>(game / 2));
                play.Play([&](const Tura& turn) {
                    if (turn.seat != seat || turn.decision.kind != Decyzja::Rodzaj::Move)
                        return;
                    const Pozycja board(list.WordGraph(), turn.board);
                    const std::vector<std::string> words = board.Words(turn.decision.move);
                    ++moves;
                    points += turn.points;
                    if (!std::ranges::all_of(words, [&](const std::string& word) { return common.Contains(word); }))
                        ++uncommon;
                });
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    return {moves, uncommon, points};
}

int CommonWords(int games, std::chrono::milliseconds think, const Rozgrywki& deals)
{
    PrintDeals(deals);
    const Slownik list(PLYTKON_COMPILED_LIST);
    const std::optional<Czeste> common = Czeste::FromFile(PLYTKON_COMMON_FORMS);
    if (!common) {
        std::fprintf(stderr, "no common forms in %s\n", PLYTKON_COMMON_FORMS);
        return 1;
    }
    const Zostawki leaves = LeaveTable();
    const Namysl thinking{.limit = think, .threads = 1};
    for (int level = 1; level <= Wybor::kMaster; ++level) {
        const Zawodnik player{.level = level, .leaves = &leaves, .thinking = thinking, .common = &*common};
        const std::int64_t start = pomiar::Now();
        const Slowa ours = UncommonWords(list, *common, player, leaves, games, deals);
        const double seconds = static_cast<double>(pomiar::Now() - start) / 1e9;
        const bool prefers = level < Wybor::kStatic;
        Slowa without;
        if (prefers) {
            Zawodnik plain = player;
            plain.common = nullptr;
            without = UncommonWords(list, *common, plain, leaves, games, deals);
        }
        pomiar::PrintRow(
            {.figure = "Level " + std::to_string(level) + "'s moves with a word outside the " +
                       std::to_string(common->Size()) + " common forms, " + std::to_string(games) +
                       " games against level 3" + (level == Wybor::kMaster ? pomiar::Format(", %.0f ms a move", static_cast<double>(think.count())) : std::string()),
             .ours = ours.Text(),
             .reference = prefers ? "the same level without the list, same deals (" + SeedText(deals) + "): " + without.Text()
                                  : "(the whole list: no preference)",
             .ratio = prefers && without.Share() > 0 ? pomiar::Format("%.2fx", ours.Share() / without.Share()) : "-",
             .slowest = pomiar::Format("%.0f s for its games on the clock, ", seconds) + std::to_string(deals.jobs) +
                        " at once"});
    }
    return 0;
}

// A command's numbers, and its deals from the options --seed N and --jobs J among them.
struct Polecenie {
    std::vector<int> numbers;
    Rozgrywki deals;
    int continuations = 0; // a fixed budget of level 4's, beside the clock
};

// Nothing when an option is unknown or lacks its value, or a number is not one.
std::optional<Polecenie> CommandLine(const std::vector<std::string>& arguments)
{
    Polecenie command;
    try {
        for (std::size_t at = 0; at < arguments.size(); ++at) {
            const std::string& argument = arguments[at];
            const bool hasValue = at + 1 < arguments.size();
            if (argument == "--seed" && hasValue)
                command.deals.seed = static_cast<std::uint32_t>(std::stoul(arguments[++at]));
            else if (argument == "--jobs" && hasValue)
                command.deals.jobs = std::max(1, std::stoi(arguments[++at]));
            else if (argument == "--continuations" && hasValue)
                command.continuations = std::max(0, std::stoi(arguments[++at]));
            else if (argument.starts_with("--"))
                return std::nullopt;
            else
                command.numbers.push_back(std::stoi(argument));
        }
    } catch (const std::logic_error&) { // std::stoi's and std::stoul's
        return std::nullopt;
    }
    return command;
}

// The program's status; nothing when the command line is none of the usage.
std::optional<int> Run(const std::vector<std::string>& arguments)
{
    if (arguments.size() == 1 && arguments[0] == "speed")
        return Speed();
    const std::optional<Polecenie> command =
        arguments.empty() ? std::nullopt : CommandLine({arguments.begin() + 1, arguments.end()});
    if (!command)
        return std::nullopt;
    const std::vector<int>& numbers = command->numbers;
    if (arguments[0] == "strength" && numbers.size() == 1)
        return Strength(std::max(2, numbers[0] / 2 * 2), command->deals);
    if (arguments[0] == "master" && !numbers.empty() && numbers.size() <= 3) {
        Namysl thinking;
        if (numbers.size() >= 2)
            thinking.limit = std::chrono::milliseconds(numbers[1]);
        if (numbers.size() == 3)
            thinking.threads = numbers[2];
        const int games = numbers[0] / 2 * 2;
        return games == 0 ? MasterFigures(thinking) : MasterMatches(games, thinking, command->deals, command->continuations);
    }
    if (arguments[0] == "czeste" && !numbers.empty() && numbers.size() <= 2)
        return CommonWords(std::max(1, numbers[0]), std::chrono::milliseconds(numbers.size() == 2 ? numbers[1] : 100),
                           command->deals);
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> status = Run({argv + 1, argv + argc}))
        return *status;
    std::cerr << "usage: plytkon_ruchy_bench speed\n"
                 "       plytkon_ruchy_bench strength GAMES [--seed N] [--jobs J]\n"
                 "       plytkon_ruchy_bench master 0 [THINK_MS [THREADS]]\n"
                 "       plytkon_ruchy_bench master GAMES [THINK_MS] [--seed N] [--jobs J]\n"
                 "       plytkon_ruchy_bench czeste GAMES [THINK_MS] [--seed N] [--jobs J]\n";
    return 2;
}
