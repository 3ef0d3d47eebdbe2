// The analysis of a whole game with the full Polish list, beside a reference measured in the
// same run:
//   plytkon_analiza_bench N   N games of four strong players, at most 40 turns each (strong
//                             players of four empty the bag and a rack sooner, in about 24), each
//                             analysed whole (every rack known, as on the host's record): the
//                             time for a game, median and slowest, and for 40 turns at the mean
//                             time a turn, beside generating the same positions' moves alone; the
//                             generator's rate in that reference, and the slowest turn.
//
// Times are the processor time of this thread: the machine is shared, and the analysis runs on
// one thread.

#include "Pomiar.h"

#include "analiza/Analizator.h"
#include "analiza/Pisownia.h"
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

#include <time.h>

namespace {

constexpr int kTurns = 40;
constexpr int kSeats = 4;
constexpr double kGoalMs = 1000;

std::int64_t Now()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

double Milliseconds(std::int64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1e6; }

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
    std::vector<double> analysing;
    std::vector<double> generating;
    std::size_t generated = 0;
    std::int64_t generatingNs = 0;
    double slowestTurnMs = 0;
    std::string slowestTurn;
    int turns = 0;
    for (int game = 1; game <= games; ++game) {
        const std::vector<Zdarzenie> events = GameOfFour(list, *leaves, static_cast<std::uint32_t>(game));
        const Pozycje positions = PositionsOf(list, events);
        std::int64_t previous = Now();
        const std::int64_t start = previous;
        const Analiza analysis = analyser.Analyse(events, [&](std::size_t done, std::size_t) {
            const std::int64_t now = Now();
            if (Milliseconds(now - previous) > slowestTurnMs) {
                slowestTurnMs = Milliseconds(now - previous);
                std::string rack;
                for (const Letter tile : positions.racks[done - 1].Tiles())
                    rack += tile == kBlank ? std::string("?") : Utf8(std::string(1, static_cast<char>(tile)));
                slowestTurn = "game " + std::to_string(game) + ", turn " + std::to_string(done) + ", rack " + rack;
            }
            previous = now;
            return true;
        });
        analysing.push_back(Milliseconds(Now() - start));
        turns += static_cast<int>(analysis.turns.size());

        const std::int64_t reference = Now();
        for (std::size_t at = 0; at < positions.boards.size(); ++at) {
            generator.Generate(positions.boards[at], positions.racks[at], moves);
            generated += moves.size();
        }
        const std::int64_t spent = Now() - reference;
        generatingNs += spent;
        generating.push_back(Milliseconds(spent));
    }
    const double median = pomiar::Median(analysing);
    const double reference = pomiar::Median(generating);
    const double fortyTurns = kTurns * std::accumulate(analysing.begin(), analysing.end(), 0.0) / turns;
    const double fortyGenerated = kTurns * std::accumulate(generating.begin(), generating.end(), 0.0) / turns;
    std::printf("%d games of four, %d analysed turns (%.1f a game)\n", games, turns, static_cast<double>(turns) / games);
    std::printf("analysis of a game: median %.1f ms, slowest %.1f ms; generating alone: median %.1f ms\n", median,
                *std::ranges::max_element(analysing), reference);
    std::printf("40 turns at the mean time a turn: analysis %.1f ms, generating alone %.1f ms\n", fortyTurns,
                fortyGenerated);
    std::printf("generator's rate in the reference: %.2f M moves a second\n",
                static_cast<double>(generated) / (static_cast<double>(generatingNs) / 1e9) / 1e6);
    pomiar::PrintRow({.figure = "Analysis of a whole game of four (about 24 turns), full list",
                      .ours = pomiar::Format("%.0f ms", median),
                      .reference = pomiar::Format("%.0f ms generating alone", reference),
                      .ratio = pomiar::Format("%.1fx", median / reference),
                      .goal = "1000 ms",
                      .verdict = *std::ranges::max_element(analysing) <= kGoalMs ? "met" : "not met",
                      .slowest = pomiar::Format("slowest turn %.0f ms", slowestTurnMs) + " (" + slowestTurn + ")"});
    pomiar::PrintRow({.figure = "Analysis of 40 turns of four at the mean time a turn, full list",
                      .ours = pomiar::Format("%.0f ms", fortyTurns),
                      .reference = pomiar::Format("%.0f ms generating alone", fortyGenerated),
                      .ratio = pomiar::Format("%.1fx", fortyTurns / fortyGenerated),
                      .goal = "1000 ms",
                      .verdict = fortyTurns <= kGoalMs ? "met" : "not met"});
    return 0;
}
