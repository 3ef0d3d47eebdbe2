// The analysis of a whole game with the full Polish list, beside a reference measured in the
// same run:
//   plytkon_analiza_bench N   N games of four strong players, at most 40 turns each (strong
//                             players of four empty the bag and a rack sooner, in about 24), each
//                             analysed whole (every rack known, as on the host's record): the
//                             time for a game, median and slowest, and for 40 turns at the mean
//                             time a turn, beside generating the same positions' moves alone; the
//                             generator's rate in that reference, and the slowest turn.
//
// Times are wall time, which the player waits for the analysis, with this thread's processor
// time beside them (the analysis runs on one thread; the two part when the machine is busy).
// The analysis and its reference take turns game by game, the analysis first in odd games and
// the reference first in even ones; the ratio of a game's times is the median of the games'.

#include "Pomiar.h"

#include "analiza/Analizator.h"
#include "model/Pisownia.h"
#include "analiza/Wariant.h"
#include "ruchy/Generator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <numeric>
#include <random>
#include <string>
#include <vector>


namespace {

constexpr int kTurns = 40;
constexpr int kSeats = 4;
constexpr double kGoalMs = 1000;

// Milliseconds of both clocks.
struct Czas {
    double wall = 0;
    double processor = 0;
};

Czas Spent(const pomiar::Stoper& timing) { return {timing.WallMs(), timing.CpuMs()}; }

// A game of four strong players, every rack known, as the host records it: the tiles drawn from
// a bag shuffled by the seed, each turn the strong level's choice.
std::vector<Zdarzenie> GameOfFour(const Slownik& list, const Zostawki& leaves, std::uint32_t seed)
{
    using Rodzaj = Zdarzenie::Rodzaj;
    std::mt19937 random(seed);
    std::vector<Letter> bag(TileSet().begin(), TileSet().end());
    std::shuffle(bag.begin(), bag.end(), random);
    std::array<std::vector<Letter>, kSeats> racks;
    const auto draw = [&bag](std::vector<Letter>& rack) {
        while (rack.size() < static_cast<std::size_t>(kRackSize) && !bag.empty()) {
            rack.push_back(bag.back());
            bag.pop_back();
        }
    };
    Zdarzenie start{.rodzaj = Rodzaj::Start};
    for (int seat = 1; seat <= kSeats; ++seat) {
        start.seats[seat].name = "Gracz " + std::to_string(seat);
        start.seats[seat].state = SeatState::Named;
        draw(racks[static_cast<std::size_t>(seat - 1)]);
    }
    std::vector<Zdarzenie> events{start};
    Pozycja board(list.WordGraph());
    Wybor choice(list.Gaddag(), leaves, Wybor::kStatic, seed);
    std::array<bool, kSeats> exchanged{};
    int passes = 0;
    for (int turn = 0; turn < kTurns && passes < 2 * kSeats; ++turn) {
        const auto seat = static_cast<std::size_t>(turn % kSeats);
        std::vector<Letter>& rack = racks[seat];
        const Stojak held(rack);
        const Sytuacja situation{.tilesInBag = static_cast<int>(bag.size()), .exchangeAllowed = !exchanged[seat],
                                 .opponents = kSeats - 1};
        const Decyzja decision = choice.Decide(board, held, situation);
        Zdarzenie event{.seat = static_cast<int>(seat) + 1, .rackBefore = held.Tiles()};
        passes = decision.kind == Decyzja::Rodzaj::Pass ? passes + 1 : 0;
        switch (decision.kind) {
        case Decyzja::Rodzaj::Move:
            event.rodzaj = Rodzaj::Ruch;
            event.tiles = Wariant::TilesOf(decision.move);
            event.words = decision.words;
            event.points = decision.move.score;
            board.Commit(decision.move);
            rack = held.TilesAt(held.AllPlaces() & ~unsigned{decision.move.rackUsed});
            break;
        case Decyzja::Rodzaj::Exchange:
            event.rodzaj = Rodzaj::Wymiana;
            exchanged[seat] = true;
            bag.insert(bag.end(), rack.begin(), rack.end());
            std::shuffle(bag.begin(), bag.end(), random);
            rack.clear();
            break;
        case Decyzja::Rodzaj::Pass: event.rodzaj = Rodzaj::Pas; break;
        }
        draw(rack);
        events.push_back(event);
        if (rack.empty())
            break;
    }
    return events;
}

// The positions of the game's turns: the board before each and the rack.
struct Pozycje {
    std::vector<Pozycja> boards;
    std::vector<Stojak> racks;
};

Pozycje PositionsOf(const Slownik& list, const std::vector<Zdarzenie>& events)
{
    Pozycje positions;
    Pozycja board(list.WordGraph());
    for (const Zdarzenie& event : events) {
        if (!event.rackBefore)
            continue;
        positions.boards.push_back(board);
        positions.racks.emplace_back(*event.rackBefore);
        for (const ProposedTile& tile : event.tiles)
            board.Commit(tile.x, tile.y, tile.letter);
    }
    return positions;
}

// The slowest turn of all the analyses, in wall time.
struct Najwolniejsza {
    double ms = 0;
    std::string turn;
};

std::string RackText(const Stojak& rack)
{
    std::string text;
    for (const Letter tile : rack.Tiles())
        text += tile == kBlank ? std::string("?") : Utf8(std::string(1, static_cast<char>(tile)));
    return text;
}

// Analyses a game whole; the turns it analysed.
std::size_t AnalyseGame(Analizator& analyser, const std::vector<Zdarzenie>& events, const Pozycje& positions,
                        int game, Najwolniejsza& slowest)
{
    std::int64_t previous = pomiar::Now();
    const Analiza analysis = analyser.Analyse(events, [&](std::size_t done, std::size_t) {
        const std::int64_t now = pomiar::Now();
        const double turnMs = pomiar::Millis(previous, now);
        if (turnMs > slowest.ms)
            slowest = {turnMs, "game " + std::to_string(game) + ", turn " + std::to_string(done) + ", rack " +
                                   RackText(positions.racks[done - 1])};
        previous = now;
        return true;
    });
    return analysis.turns.size();
}

// Generates every move of the game's positions; the number of moves.
std::size_t GenerateAlone(Generator& generator, const Pozycje& positions, std::vector<Ruch>& moves)
{
    std::size_t generated = 0;
    for (std::size_t at = 0; at < positions.boards.size(); ++at) {
        generator.Generate(positions.boards[at], positions.racks[at], moves);
        generated += moves.size();
    }
    return generated;
}

// Every game's analysis and reference, both clocks.
struct Wyniki {
    std::vector<double> analysing;
    std::vector<double> analysingProcessor;
    std::vector<double> generating;
    std::vector<double> generatingProcessor;
    std::size_t generated = 0;
    int turns = 0;
    Najwolniejsza slowest;

    void Add(const Czas& analysis, const Czas& reference)
    {
        analysing.push_back(analysis.wall);
        analysingProcessor.push_back(analysis.processor);
        generating.push_back(reference.wall);
        generatingProcessor.push_back(reference.processor);
    }
};

double Sum(const std::vector<double>& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

// "12.3 ms (processor 11.9 ms)"
std::string WallAndProcessor(double wall, double processor)
{
    return pomiar::Format("%.1f ms", wall) + pomiar::Format(" (processor %.1f ms)", processor);
}

void PrintResults(const Wyniki& results, int games)
{
    const double median = pomiar::Median(results.analysing);
    const double slowestGame = std::ranges::max(results.analysing);
    const double reference = pomiar::Median(results.generating);
    const double perTurn = kTurns / static_cast<double>(results.turns);
    const double fortyTurns = perTurn * Sum(results.analysing);
    const double fortyGenerated = perTurn * Sum(results.generating);
    std::printf("%d games of four, %d analysed turns (%.1f a game)\n", games, results.turns,
                static_cast<double>(results.turns) / games);
    std::printf("analysis of a game: median %.1f ms, slowest %.1f ms; generating alone: median %.1f ms (wall time)\n",
                median, slowestGame, reference);
    std::printf("40 turns at the mean time a turn: analysis %.1f ms, generating alone %.1f ms (wall time)\n",
                fortyTurns, fortyGenerated);
    std::printf("generator's rate in the reference: %.2f M moves a second (wall time)\n",
                static_cast<double>(results.generated) / Sum(results.generating) / 1e3);
    pomiar::PrintRow({.figure = "Analysis of a whole game of four (about 24 turns), full list, median of " +
                                std::to_string(games) + ", wall time",
                      .ours = WallAndProcessor(median, pomiar::Median(results.analysingProcessor)),
                      .reference = WallAndProcessor(reference, pomiar::Median(results.generatingProcessor)) +
                                   " generating alone",
                      .ratio = pomiar::MedianRatio(pomiar::RoundRatios(results.analysing, results.generating), "%.1fx"),
                      .goal = "1000 ms",
                      .verdict = pomiar::Verdict(slowestGame <= kGoalMs),
                      .slowest = pomiar::Format("slowest game %.1f ms, ", slowestGame) +
                                 pomiar::Format("slowest turn %.1f ms", results.slowest.ms) + " (" +
                                 results.slowest.turn + "); ratio: the median of the games' ratios"});
    pomiar::PrintRow({.figure = "Analysis of 40 turns of four at the mean time a turn, full list, wall time",
                      .ours = WallAndProcessor(fortyTurns, perTurn * Sum(results.analysingProcessor)),
                      .reference = WallAndProcessor(fortyGenerated, perTurn * Sum(results.generatingProcessor)) +
                                   " generating alone",
                      .ratio = pomiar::Format("%.1fx", fortyTurns / fortyGenerated),
                      .goal = "1000 ms",
                      .verdict = pomiar::Verdict(fortyTurns <= kGoalMs)});
}

} // namespace

int main(int argc, char** argv)
{
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const Slownik list(PLYTKON_COMPILED_LIST);
    const std::optional<Zostawki> leaves = Zostawki::FromFile(PLYTKON_LEAVES);
    if (!leaves) {
        std::cerr << "cannot read " << PLYTKON_LEAVES << '\n';
        return 1;
    }
    Analizator analyser(list, *leaves);
    Generator generator(list.Gaddag());
    std::vector<Ruch> moves;
    Wyniki results;
    for (int game = 1; game <= games; ++game) {
        const std::vector<Zdarzenie> events = GameOfFour(list, *leaves, static_cast<std::uint32_t>(game));
        const Pozycje positions = PositionsOf(list, events);
        Czas analysis;
        Czas reference;
        const auto analyse = [&] {
            const pomiar::Stoper timing;
            results.turns += static_cast<int>(AnalyseGame(analyser, events, positions, game, results.slowest));
            analysis = Spent(timing);
        };
        const auto generate = [&] {
            const pomiar::Stoper timing;
            results.generated += GenerateAlone(generator, positions, moves);
            reference = Spent(timing);
        };
        if (game % 2 == 1) {
            analyse();
            generate();
        } else {
            generate();
            analyse();
        }
        results.Add(analysis, reference);
    }
    PrintResults(results, games);
    return 0;
}
