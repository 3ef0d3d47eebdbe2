#pragma once
// What a computer player does on its turn, by its level:
//   3, the strongest: the move with the most points plus the worth of the tiles it keeps
//      (Zostawki; while the bag holds tiles), or the exchange of the whole rack when no move
//      is worth more than keeping nothing and drawing afresh;
//   2 and 1: a move drawn at random (from a seeded generator) among those that score
//      between 50 % and 80 % (level 2) or 20 % and 50 % (level 1) of the best score, so that
//      a beginner can win; the exchange only when there is no move.
// With no move and no exchange left, it passes. A move with a word to avoid (refused
// earlier in the turn) is never chosen: the next one in line is.
//
// Of the legal moves it keeps the kMovesKept worth most to its level: the most points and
// leave for the strongest, the nearest to its band of the best score for the others (which
// is known only once every move is found: past kMovesKept the moves are found twice). So a
// turn's memory has a bound whatever the board and the rack.

#include "ruchy/Generator.h"
#include "ruchy/Pozycja.h"
#include "ruchy/Ruch.h"
#include "ruchy/Stojak.h"
#include "ruchy/Zostawki.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

// What the player knows of the turn besides the board and its rack.
struct Sytuacja {
    int tilesInBag = 0;                 // as far as the player can tell
    bool exchangeAllowed = true;        // it has not exchanged in this game
    std::set<std::string> avoidedWords; // capitals (Windows-1250), e.g. refused this turn
};

struct Decyzja {
    enum class Rodzaj { Move, Exchange, Pass };

    Rodzaj kind = Rodzaj::Pass;
    Ruch move;                      // Move: its tiles, blank letters and score
    std::vector<std::string> words; // Move: as the game master will list them
    std::vector<Letter> exchanged;  // Exchange: the whole rack, which an exchange gives back
};

class Wybor {
public:
    static constexpr int kStrongest = 3;
    static constexpr std::size_t kMovesKept = 10'000;

    // level 1..3 (others are taken as the nearest); the graph and the table must outlive it.
    Wybor(const Graf& gaddag, const Zostawki& leaves, int level, std::uint32_t seed);

    Decyzja Decide(const Pozycja& board, const Stojak& rack, const Sytuacja& situation);

    // The legal moves of the last Decide that it kept.
    const std::vector<Ruch>& Moves() const { return moves; }

private:
    // The strongest level's worth of a move: its points and, while the bag holds tiles, the
    // worth of the tiles it keeps (set for the rack by Decide).
    double Worth(const Ruch& move) const;
    // How far a weaker level's band is from a score, as a worth: 0 inside, less outside.
    double NearTheBand(const Ruch& move, int best) const;
    // The index of the chosen move whose words avoid the situation's, and those words.
    std::optional<std::size_t> Strongest(const Pozycja& board, const Sytuacja& situation);
    std::optional<std::size_t> Weaker(const Pozycja& board, const Sytuacja& situation);
    bool Avoids(const Pozycja& board, std::size_t move, const Sytuacja& situation);

    Generator generator;
    const Zostawki& leaves;
    int level;
    std::mt19937 random;
    std::vector<Ruch> moves;
    std::vector<double> values;
    std::vector<std::size_t> order;
    std::vector<std::string> words; // of the move Avoids looked at last
    std::array<double, 1 << kRackSize> keptWorth{};
    unsigned rackPlaces = 0;
    bool leaveCounts = false;
    double bestValue = 0;
};
