#pragma once
// The simulation of a turn's candidates over the tiles the player has not seen. Each
// iteration deals the opponents' racks and orders the bag at random from those tiles, plays
// the candidate, then each opponent's reply in turn order and the player's own next move, both
// by the static valuation (level 3), and values the candidate by its points, less the
// replies' points, plus its own next move's points and the worth of the tiles it then keeps
// (while the bag holds tiles). When the bag is already empty the iteration plays on to the
// end of the game instead, and the racks are settled by the rules in force.
//
// Iteration k deals the same way for every candidate (its random source is seeded from the
// run's seed and k alone), so that candidates are compared on the same tiles. The candidates
// are played in turn; one that is clearly behind the best (the upper confidence bound of
// its paired difference to the best below zero) is dropped, so that the time goes to the close
// ones. The best mean is chosen, but over level 3's choice (the first candidate) only when it
// is ahead of it by more than a standard error of their paired difference: with few iterations
// the largest of many means is the luckiest as much as the best. The iterations run on threads, each result kept by its iteration: a seeded run on one
// thread with a bound on iterations repeats itself exactly.

#include "ruchy/Decyzja.h"
#include "ruchy/Niewidoczne.h"
#include "ruchy/Pozycja.h"
#include "ruchy/Stojak.h"
#include "ruchy/Zostawki.h"
#include "slownik/Graf.h"

#include <chrono>
#include <cstdint>
#include <vector>

// How long and how widely the strongest level thinks about a turn.
struct Namysl {
    static constexpr int kDefaultMs = 2000;

    std::chrono::milliseconds limit{kDefaultMs}; // from the start of the turn's choice to its end
    int threads = 0;                             // 0: one for every core
    int mostIterations = 1'000'000;              // of a candidate: a bound for repeatable runs
    // A fixed budget in place of the clock: the move's continuations in all, played on one
    // thread, and the end's positions searched, so that a seeded game makes the same decisions
    // on any machine however loaded. 0: the clock decides.
    int continuations = 0;
    long long endPositions = 2'000'000;

    bool Fixed() const { return continuations > 0; }
};

class Symulacja {
public:
    using Zegar = std::chrono::steady_clock;

    // What the iterations said of one candidate.
    struct Ocena {
        double mean = 0;
        int iterations = 0;
        bool dropped = false;
    };
    struct Wynik {
        std::size_t chosen = 0;       // the best mean of those not dropped, when it beats the first clearly enough
        long long iterations = 0;     // played to their end
        bool deadlineReached = false; // stopped by the time limit, not by the bound or the drops
        std::vector<Ocena> candidates;
    };

    // The GADDAG and the table must outlive the simulation.
    Symulacja(const Graf& gaddag, const Zostawki& leaves) : gaddag(gaddag), leaves(leaves) {}

    // The candidates are the player's choices on the board with its rack; the situation's
    // bag is the unseen tiles' count of it. No iteration starts that would end past the deadline
    // by the longest one so far; with a fixed budget the deadline is not looked at.
    Wynik Run(const Pozycja& board, const Stojak& rack, const Niewidoczne& unseen, const Sytuacja& situation,
              const std::vector<Decyzja>& candidates, const Namysl& limits, std::uint32_t seed,
              Zegar::time_point deadline) const;

private:
    const Graf& gaddag;
    const Zostawki& leaves;
};
