#pragma once
// One recorded game as a value: when it began and its events in order, the start first (its
// rules and seats), then the moves, exchanges and passes, and the end when it finished. What the
// games' file gives back for a game and what a game's record reads into.

#include "rules/Zdarzenie.h"

#include <string>
#include <vector>

struct Partia {
    // When it began, in local time: "2026-12-16 20:14".
    std::string data{};
    std::vector<Zdarzenie> zdarzenia{};

    friend bool operator==(const Partia&, const Partia&) = default;
};
