// plytkon-wartosci: plays the move generator against itself through the game master.
//
//   plytkon-wartosci learn LIST GAMES ROUNDS TABLE [--jobs J]
//       Learns the leave table: each round plays GAMES games of two strongest players with
//       the table so far (zeros at first: the highest score now), J at once (1 unless given),
//       and fits the table anew to them (wartosci/Uczenie.h); TABLE is written after every round.
//       A leave is worth what its player gains on the opponent by its next turn (its points less
//       the opponent's in between) and what that turn keeps is worth: the opponent's points count,
//       since the leave a move keeps goes with how much of the board the move opens.
//   plytkon-wartosci match LIST TABLE GAMES [FIRST SECOND] [--seed N] [--classic] [--think-ms MS] [--threads N]
//                          [--continuations C] [--jobs J]
//       Plays GAMES seat-paired games (wartosci/Mecz.h) of level FIRST against level SECOND,
//       each 1 to 4 with TABLE, or 0: level 3 without it, the highest score now (by default 3
//       against 0), on the deals of seed N (a fresh seed unless given, printed so that the
//       match can be played again), by the program's rules or the classic ones, J deals at once
//       (1 unless given). It prints the match so far after every ten games, then the win rate
//       with its 95 % confidence interval. Level 4 thinks MS milliseconds a move (2000 unless
//       given) on N threads (every core unless given).
//   plytkon-wartosci positions LIST TABLE COUNT FILE
//       Writes COUNT positions (wartosci/Zapis.h), each with the tiles left in the bag, taken
//       every few turns from games of two strongest players with the table: the benchmark's
//       positions.
//
// LIST is a word list (the compiled slownik.plytkon or a text list). Every move's points are
// checked against the game master's; a difference ends the program with status 1.

#include "wartosci/Mecz.h"
#include "wartosci/Uczenie.h"
#include "wartosci/Zapis.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// A leave kept, waiting for its player's next turn: the opponent's points since it was kept.
struct Czekajaca {
    Uczenie::Zostawione kept;
    int opponentPoints = 0;
};

// Learns from the round's games [first, last) played with the table so far: each leave kept
// while the bag could fill the rack, with what the player gains on the opponent until its next
// turn (that turn's points less the opponent's between) and what that turn keeps is worth by
// the table.
void LearnFrom(const Slownik& list, const Zostawki& table, int round, int first, int last, Uczenie& learner,
               Postep& progress)
{
    const Zawodnik player{.level = Wybor::kStatic, .leaves = &table};
    for (int game = first; game < last; ++game) {
        std::array<std::optional<Czekajaca>, 2> pending;
        Samogra play(list, {player, player}, static_cast<std::uint32_t>(round * 1'000'003 + game));
        Count(progress, play.Play([&](const Tura& turn) {
            std::optional<Czekajaca>& mine = pending[static_cast<std::size_t>(turn.seat - 1)];
            if (std::optional<Czekajaca>& theirs = pending[static_cast<std::size_t>(2 - turn.seat)])
                theirs->opponentPoints += turn.points;
            std::optional<Czekajaca> keeps;
            if (turn.situation.tilesInBag >= kRackSize)
                keeps = Czekajaca{.kept = Kept(turn)};
            if (mine)
                learner.Add(mine->kept, turn.points - mine->opponentPoints + (keeps ? table.Value(keeps->kept) : 0.0));
            mine = keeps;
        }));
    }
}

// A round of `games` games, `jobs` slices of them at once: each slice is learned from apart and
// the slices are merged in order, so that the fit does not hang on which thread finishes first.
Uczenie PlayRound(const Slownik& list, const Zostawki& table, int round, int games, int jobs, Postep& progress)
{
    std::vector<Uczenie> learners(static_cast<std::size_t>(jobs));
    std::vector<Postep> progresses(static_cast<std::size_t>(jobs));
    {
        std::vector<std::jthread> workers;
        for (int job = 0; job < jobs; ++job)
            workers.emplace_back([&, job] {
                LearnFrom(list, table, round, games * job / jobs, games * (job + 1) / jobs,
                          learners[static_cast<std::size_t>(job)], progresses[static_cast<std::size_t>(job)]);
            });
    }
    for (int job = 1; job < jobs; ++job)
        learners.front().Merge(learners[static_cast<std::size_t>(job)]);
    for (const Postep& part : progresses) {
        progress.games += part.games;
        progress.points += part.points;
        progress.mismatches += part.mismatches;
    }
    return std::move(learners.front());
}

int Learn(const Slownik& list, int games, int rounds, int jobs, const std::string& tablePath)
{
    Zostawki table;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 1; round <= rounds; ++round) {
        Postep progress;
        const Uczenie learner = PlayRound(list, table, round, games, jobs, progress);
        table = learner.Fit();
        std::ofstream(tablePath) << table.Text();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("round %d: %d games, %d leaves, %.2f points gained a turn after a leave, %.1f points a game, "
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
        const Zawodnik player{.level = Wybor::kStatic, .leaves = &table};
        Samogra play(list, {player, player}, 7'000'001 + game);
        int turnNumber = 0;
        const Samogra::Wynik result = play.Play([&](const Tura& turn) {
            if (++turnNumber % kTurnsBetweenPositions == 0 && written < count) {
                out << Zapis{.board = turn.board, .rack = turn.rack.Tiles(), .tilesInBag = turn.situation.tilesInBag}.Text() << '\n';
                ++written;
            }
        });
        mismatches += result.scoreMismatches + result.refusedMoves;
    }
    std::printf("%d positions written to %s, %d moves scored otherwise than the master\n", written, path.c_str(),
                mismatches);
    return mismatches == 0 ? 0 : 1;
}

// The options of "match" after its first three arguments.
struct Ustawienia {
    int first = Wybor::kStatic;
    int second = 0; // level 3 without the table
    std::uint32_t seed = std::random_device{}();
    Zasady rules;
    Namysl thinking;
    int jobs = 1;
};

std::optional<Ustawienia> MatchSettings(const std::vector<std::string>& arguments)
{
    Ustawienia settings;
    std::size_t at = 0;
    if (arguments.size() >= 2 && arguments[0].find("--") != 0) {
        settings.first = std::stoi(arguments[0]);
        settings.second = std::stoi(arguments[1]);
        at = 2;
    }
    for (; at < arguments.size(); ++at) {
        const std::string& option = arguments[at];
        const bool hasValue = at + 1 < arguments.size();
        if (option == "--classic")
            settings.rules = kZasadyKlasyczne;
        else if (option == "--seed" && hasValue)
            settings.seed = static_cast<std::uint32_t>(std::stoul(arguments[++at]));
        else if (option == "--think-ms" && hasValue)
            settings.thinking.limit = std::chrono::milliseconds(std::stoi(arguments[++at]));
        else if (option == "--threads" && hasValue)
            settings.thinking.threads = std::stoi(arguments[++at]);
        else if (option == "--continuations" && hasValue)
            settings.thinking.continuations = std::max(0, std::stoi(arguments[++at]));
        else if (option == "--jobs" && hasValue)
            settings.jobs = std::max(1, std::stoi(arguments[++at]));
        else
            return std::nullopt;
    }
    const auto valid = [](int level) { return level >= 0 && level <= Wybor::kMaster; };
    if (!valid(settings.first) || !valid(settings.second))
        return std::nullopt;
    return settings;
}

std::string LevelName(int level) { return level == 0 ? std::string("the highest score now") : "level " + std::to_string(level); }

int Match(const Slownik& list, const Zostawki& table, int games, const Ustawienia& settings)
{
    const Zostawki none;
    const auto player = [&](int level) {
        return Zawodnik{.level = level == 0 ? Wybor::kStatic : level, .leaves = level == 0 ? &none : &table,
                        .thinking = settings.thinking};
    };
    std::printf("%s against %s, %d seat-paired games of seed %u, %s rules, %d at once\n", LevelName(settings.first).c_str(),
                LevelName(settings.second).c_str(), games / 2 * 2, settings.seed,
                settings.rules == kZasadyKlasyczne ? "classic" : "the program's", settings.jobs);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const auto progress = [&start](const Mecz& sofar) {
        if (sofar.games % 10 != 0)
            return;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("after %d games, %.0f s: %s\n", sofar.games, seconds, sofar.Summary().c_str());
        std::fflush(stdout);
    };
    const Mecz match = Mecz::Play(list, player(settings.first), player(settings.second), games,
                                  {.seed = settings.seed, .rules = settings.rules, .jobs = settings.jobs, .progress = progress});
    std::printf("%s against %s: %s; %d moves scored otherwise than the master\n", LevelName(settings.first).c_str(),
                LevelName(settings.second).c_str(), match.Summary().c_str(), match.mismatches);
    return match.mismatches == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        const bool learnJobs = arguments.size() == 7 && arguments[5] == "--jobs";
        if ((arguments.size() == 5 || learnJobs) && arguments[0] == "learn") {
            const Slownik list(arguments[1]);
            return Learn(list, std::stoi(arguments[2]), std::stoi(arguments[3]),
                         learnJobs ? std::max(1, std::stoi(arguments[6])) : 1, arguments[4]);
        }
        const bool positions = arguments.size() == 5 && arguments[0] == "positions";
        const bool match = arguments.size() >= 4 && arguments[0] == "match";
        const std::optional<Ustawienia> settings =
            match ? MatchSettings({arguments.begin() + 4, arguments.end()}) : std::nullopt;
        if (positions || settings) {
            const Slownik list(arguments[1]);
            const std::optional<Zostawki> table = ReadTable(arguments[2]);
            if (!table) {
                std::cerr << "plytkon-wartosci: cannot read the table " << arguments[2] << '\n';
                return 1;
            }
            if (positions)
                return WritePositions(list, *table, std::stoi(arguments[3]), arguments[4]);
            return Match(list, *table, std::stoi(arguments[3]), *settings);
        }
    } catch (const std::exception& error) {
        std::cerr << "plytkon-wartosci: " << error.what() << '\n';
        return 1;
    }
    std::cerr << "usage: plytkon-wartosci learn LIST GAMES ROUNDS TABLE [--jobs J]\n"
                 "       plytkon-wartosci match LIST TABLE GAMES [FIRST SECOND] [--seed N] [--classic] [--think-ms MS] "
                 "[--threads N] [--continuations C] [--jobs J]\n"
                 "       plytkon-wartosci positions LIST TABLE COUNT FILE\n";
    return 2;
}
