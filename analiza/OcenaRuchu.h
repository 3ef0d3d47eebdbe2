#pragma once
// One turn of a recorded game beside what its rack could have done: the move played (or the
// exchange or pass), the move with the most points from the same rack on the same board, the
// strong level's choice where the tiles it keeps make it choose another, the played move's rank
// by points among every legal move, and the points given away.

#include "analiza/Wariant.h"
#include "rules/Zdarzenie.h"

#include <optional>

// The strong level's choice (points plus the worth of the tiles kept), when it is not the move
// with the most points.
struct WyborSilnego {
    bool exchange = false; // it would give back the whole rack
    Wariant move{};        // when it would lay one
    double leave = 0;      // the worth of the tiles it keeps (nothing kept, for an exchange)
    double value = 0;      // the move's points and its leave, as it weighs them

    friend bool operator==(const WyborSilnego&, const WyborSilnego&) = default;
};

struct OcenaRuchu {
    int nr = 0;   // the turn's number in the game: moves, exchanges and passes counted from 1
    int seat = 0;
    Zdarzenie::Rodzaj kind = Zdarzenie::Rodzaj::Ruch; // Ruch, Wymiana or Pas
    std::optional<Wariant> played{};                  // Ruch: the move played
    bool playedInList = true;   // the move played is a legal move by the word list (the vote may take others)
    std::optional<Wariant> best{};                    // none: no legal move from the rack
    std::optional<WyborSilnego> strong{};
    int rank = 0;        // Ruch: 1 + the legal moves that score more than the move played
    int legalMoves = 0;  // every legal move, the one played among them
    int givenAway = 0;   // the most points less the points played, never below 0
    bool hintUsed = false;

    int PlayedPoints() const { return played ? played->points : 0; }
    // The move played scores as much as any.
    bool IsBest() const { return givenAway == 0; }

    friend bool operator==(const OcenaRuchu&, const OcenaRuchu&) = default;
};
