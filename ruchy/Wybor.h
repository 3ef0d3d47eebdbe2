#pragma once
// What a computer player does on its turn, by its level:
//   4, the master: the best candidates by level 3's valuation (and always the move with the
//      most points, the exchange when allowed, and the pass once the bag is empty) simulated
//      over the tiles it has not seen (Symulacja) within the time limit, the best mean chosen
//      (over level 3's own choice only when clearly ahead of it);
//      once the bag is empty and one opponent is left, the end searched exactly (Koncowka),
//      the simulation when the search cannot finish in half the time. The unseen tiles are
//      counted from the tile set, the board and the rack; a count that no game can reach is
//      not trusted, and the turn is played as level 3 plays it.
//   3: the move with the most points plus the worth of the tiles it keeps (Zostawki; while
//      the bag holds tiles), or the exchange of the whole rack when no move is worth more than
//      keeping nothing and drawing afresh;
//   2 and 1: a move drawn at random (from a seeded generator) among those that score
//      between 50 % and 80 % (level 2) or 20 % and 50 % (level 1) of the best score, so that
//      a beginner can win; the exchange only when there is no move. Given the common word
//      forms (Czeste), they draw among the moves whose every word is common, and only when no
//      move is among the others, so that a beginner knows the words they lay.
// With no move and no exchange left, it passes. A move with a word to avoid (refused
// earlier in the turn) is never chosen: the next one in line is.
//
// Of the legal moves it keeps the kMovesKept worth most to its level: the most points and
// leave for levels 3 and 4, the nearest to its band of the best score for the others (which
// is known only once every move is found: past kMovesKept the moves are found twice). So a
// turn's memory has a bound whatever the board and the rack.

#include "ruchy/Decyzja.h"
#include "ruchy/Generator.h"
#include "ruchy/Koncowka.h"
#include "ruchy/Pozycja.h"
#include "ruchy/Ruch.h"
#include "ruchy/Stojak.h"
#include "ruchy/Symulacja.h"
#include "ruchy/Zostawki.h"
#include "slownik/Czeste.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

class Wybor {
public:
    static constexpr int kStatic = 3; // the best by points and the worth of the tiles kept
    static constexpr int kMaster = 4;
    static constexpr std::size_t kMovesKept = 10'000;
    // Level 3's best moves that the master simulates, beside those it always does.
    static constexpr std::size_t kCandidates = 18;

    // What the master did on its last turn.
    struct Raport {
        bool unseenRefused = false; // the unseen tiles' count was impossible: played as level 3
        bool endSearched = false;
        bool endFinished = false;   // the end search's choice was played
        long long endPositions = 0;
        std::size_t candidates = 0;
        Symulacja::Wynik simulation; // no iterations when there was one candidate or none simulated
    };

    // level 1..4 (others are taken as the nearest); the graph and the table must outlive it.
    // `thinking` bounds level 4's time and threads; `common`, when given, must outlive it too.
    Wybor(const Graf& gaddag, const Zostawki& leaves, int level, std::uint32_t seed, const Namysl& thinking = {},
          const Czeste* common = nullptr);

    Decyzja Decide(const Pozycja& board, const Stojak& rack, const Sytuacja& situation);
    // Level 4's time for the next moves, within the bound it was made with.
    void ThinkFor(std::chrono::milliseconds limit) { thinking.limit = std::min(limit, bound); }
    std::chrono::milliseconds ThinkBound() const { return bound; }
    // The move generation of Decide stops once `flag` is set (Generator::StopWhen).
    void StopWhen(const std::atomic<bool>* flag) { generator.StopWhen(flag); }

    // The legal moves of the last Decide that it kept.
    const std::vector<Ruch>& Moves() const { return moves; }
    const Raport& Thought() const { return thought; }
    // Level 3's worth of a move of the last Decide's rack: its points and, while the bag holds
    // tiles, the worth of the tiles it keeps.
    double Worth(const Ruch& move) const;

private:
    using Zegar = Symulacja::Zegar;

    Decyzja Master(const Pozycja& board, const Stojak& rack, const Sytuacja& told, Zegar::time_point start);
    // Level 3's choice, or a weaker level's.
    Decyzja Static(const Pozycja& board, const Stojak& rack, const Sytuacja& situation);
    // What the master weighs: level 3's choice first.
    std::vector<Decyzja> Candidates(const Pozycja& board, const Stojak& rack, const Sytuacja& situation);
    // Up to `count` moves whose words avoid the situation's, the best by level 3's valuation
    // first; `words` holds the last one's words.
    std::vector<std::size_t> BestValued(const Pozycja& board, const Sytuacja& situation, std::size_t count);
    std::optional<std::size_t> Weaker(const Pozycja& board, const Sytuacja& situation);
    // The moves a weaker level draws from, into `order`: those in its band, else the nearest.
    void InTheBand(const std::vector<std::size_t>& among, int best);
    // The moves whose every word is common; all of them when there is no list or none is.
    std::vector<std::size_t> OfCommonWords(const Pozycja& board) const;
    // How far a weaker level's band is from a score, as a worth: 0 inside, less outside.
    double NearTheBand(const Ruch& move, int best) const;
    bool Avoids(const Pozycja& board, std::size_t move, const Sytuacja& situation);

    Generator generator;
    const Zostawki& leaves;
    const Czeste* common;
    int level;
    std::mt19937 random;
    Namysl thinking;
    std::chrono::milliseconds bound; // the think limit it was made with
    Symulacja simulation;
    Koncowka ending;
    Raport thought;
    std::vector<Ruch> moves;
    std::vector<double> values;
    std::vector<std::size_t> order;
    std::vector<std::string> words; // of the move Avoids looked at last
    std::array<double, 1 << kRackSize> keptWorth{};
    unsigned rackPlaces = 0;
    bool leaveCounts = false;
    double bestValue = 0;
};
