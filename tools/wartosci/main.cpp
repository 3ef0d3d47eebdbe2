// plytkon-wartosci: plays the move generator against itself through the game master.
//
//   plytkon-wartosci learn LIST GAMES ROUNDS TABLE
//       Learns the leave table: each round plays GAMES games of two strongest players with
//       the table so far (zeros at first: the highest score now) and fits the table anew to
//       them (wartosci/Uczenie.h); TABLE is written after every round.
//   plytkon-wartosci match LIST TABLE GAMES
//       Plays GAMES seat-paired games of the strongest level with TABLE against the highest
//       score now (wartosci/Mecz.h) and prints the result.
//   plytkon-wartosci positions LIST TABLE COUNT FILE
//       Writes COUNT positions (wartosci/Zapis.h) taken every few turns from games of two
//       strongest players with the table: the benchmark's positions.
//
// LIST is a word list (the compiled slownik.plytkon or a text list). Every move's points are
// checked against the game master's; a difference ends the program with status 1.

#include "wartosci/Mecz.h"
#include "wartosci/Uczenie.h"
#include "wartosci/Zapis.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr int kTurnsBetweenPositions = 5;

struct Postep {
    int games = 0;
    long long points = 0;
    int mismatches = 0;
};

void Count(Postep& progress, const Samogra::Wynik& result)
{
    ++progress.games;
    progress.points += result.scores[0] + result.scores[1];
    progress.mismatches += result.scoreMismatches + result.refusedMoves;
}

// The leave a player keeps with its decision, by tile kind.
Uczenie::Zostawione Kept(const Tura& turn)
{
    Uczenie::Zostawione kept{};
    unsigned places = turn.rack.AllPlaces();
    if (turn.decision.kind == Decyzja::Rodzaj::Move)
        places &= ~unsigned{turn.decision.move.rackUsed};
    else if (turn.decision.kind == Decyzja::Rodzaj::Exchange)
        places = 0;
    for (const Letter tile : turn.rack.TilesAt(places))
        ++kept[static_cast<std::size_t>(Stojak::KindOf(tile))];
    return kept;
}

std::optional<Zostawki> ReadTable(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return in ? Zostawki::FromText(text.str()) : std::nullopt;
}

int Learn(const Slownik& list, int games, int rounds, const std::string& tablePath)
{
    Zostawki table;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 1; round <= rounds; ++round) {
        Uczenie learner;
        Postep progress;
        for (int game = 0; game < games; ++game) {
            std::array<std::optional<Uczenie::Zostawione>, 2> pending;
            const Zawodnik player{.level = Wybor::kStrongest, .leaves = &table};
            Samogra play(list, {player, player}, static_cast<std::uint32_t>(round * 1'000'003 + game));
            Count(progress, play.Play([&](const Tura& turn) {
                std::optional<Uczenie::Zostawione>& kept = pending[static_cast<std::size_t>(turn.seat - 1)];
                std::optional<Uczenie::Zostawione> keeps;
                if (turn.situation.tilesInBag >= kRackSize)
                    keeps = Kept(turn);
                // The points of the next turn, and what that turn keeps is worth by the table so far.
                if (kept)
                    learner.Add(*kept, turn.points + (keeps ? table.Value(*keeps) : 0.0));
                kept = keeps;
            }));
        }
        table = learner.Fit();
        std::ofstream(tablePath) << table.Text();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("round %d: %d games, %d leaves, %.2f points a turn after a leave, %.1f points a game, "
                    "%d moves scored otherwise than the master, %.0f s so far\n",
                    round, progress.games, learner.Samples(), learner.MeanPoints(),
                    static_cast<double>(progress.points) / progress.games, progress.mismatches, seconds);
        std::fflush(stdout);
        if (progress.mismatches > 0)
            return 1;
    }
    return 0;
}

int WritePositions(const Slownik& list, const Zostawki& table, int count, const std::string& path)
{
    std::ofstream out(path);
    int written = 0;
    int mismatches = 0;
    for (std::uint32_t game = 0; written < count; ++game) {
        const Zawodnik player{.level = Wybor::kStrongest, .leaves = &table};
        Samogra play(list, {player, player}, 7'000'001 + game);
        int turnNumber = 0;
        const Samogra::Wynik result = play.Play([&](const Tura& turn) {
            if (++turnNumber % kTurnsBetweenPositions == 0 && written < count) {
                out << Zapis{.board = turn.board, .rack = turn.rack.Tiles()}.Text() << '\n';
                ++written;
            }
        });
        mismatches += result.scoreMismatches + result.refusedMoves;
    }
    std::printf("%d positions written to %s, %d moves scored otherwise than the master\n", written, path.c_str(),
                mismatches);
    return mismatches == 0 ? 0 : 1;
}

int Match(const Slownik& list, const Zostawki& table, int games)
{
    const Zostawki none;
    const Mecz match = Mecz::Play(list, {.level = Wybor::kStrongest, .leaves = &table},
                                  {.level = Wybor::kStrongest, .leaves = &none}, games);
    std::printf("the table against the highest score now: %s\n", match.Summary().c_str());
    return match.mismatches == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        if (arguments.size() == 5 && arguments[0] == "learn") {
            const Slownik list(arguments[1]);
            return Learn(list, std::stoi(arguments[2]), std::stoi(arguments[3]), arguments[4]);
        }
        const bool positions = arguments.size() == 5 && arguments[0] == "positions";
        const bool match = arguments.size() == 4 && arguments[0] == "match";
        if (positions || match) {
            const Slownik list(arguments[1]);
            const std::optional<Zostawki> table = ReadTable(arguments[2]);
            if (!table) {
                std::cerr << "plytkon-wartosci: cannot read the table " << arguments[2] << '\n';
                return 1;
            }
            if (positions)
                return WritePositions(list, *table, std::stoi(arguments[3]), arguments[4]);
            return Match(list, *table, std::stoi(arguments[3]));
        }
    } catch (const std::exception& error) {
        std::cerr << "plytkon-wartosci: " << error.what() << '\n';
        return 1;
    }
    std::cerr << "usage: plytkon-wartosci learn LIST GAMES ROUNDS TABLE\n"
                 "       plytkon-wartosci match LIST TABLE GAMES\n"
                 "       plytkon-wartosci positions LIST TABLE COUNT FILE\n";
    return 2;
}
