#pragma once
// A recorded game's analysis: every turn whose rack the recording copy knew (all of them on the
// host's record, the player's own on a client's), in the game's order, and the players' names.

#include "analiza/OcenaRuchu.h"
#include "model/Gracz.h"

#include <array>
#include <string>
#include <vector>

struct Analiza {
    std::array<std::string, kSeatCount + 1> names{}; // by seat, Windows-1250; 0 unused
    std::vector<OcenaRuchu> turns{};
    bool complete = false; // every known rack was analysed; false when it was stopped

    friend bool operator==(const Analiza&, const Analiza&) = default;
};
