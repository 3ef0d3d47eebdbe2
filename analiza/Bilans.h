#pragma once
// One player's account in a game's analysis: the points given away in all and per turn, how
// many turns scored as much as any move could, and the biggest miss.

#include "analiza/Analiza.h"

#include <optional>
#include <vector>

struct Bilans {
    int seat = 0;
    int turns = 0;      // analysed: moves, exchanges and passes with a known rack
    int givenAway = 0;
    int best = 0;       // turns that gave nothing away
    std::optional<OcenaRuchu> biggestMiss{}; // the first turn that gave away the most; none when none gave any

    double PerTurn() const { return turns == 0 ? 0.0 : static_cast<double>(givenAway) / turns; }

    // Every seat with an analysed turn, in seat order.
    static std::vector<Bilans> Of(const Analiza& analysis);
};
