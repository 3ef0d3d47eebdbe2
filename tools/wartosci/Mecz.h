#pragma once
// A match of two computer players over whole games, seat-paired: each deal (a seed of the bag)
// is played twice, the players' seats swapped, so that neither gains by its seat or its tiles.

#include "wartosci/Samogra.h"

#include <string>

struct Mecz {
    double wins = 0; // the first player's; a tie counts a half
    long long firstPoints = 0;
    long long secondPoints = 0;
    int games = 0;
    int mismatches = 0; // moves scored otherwise than the game master, or refused by it

    // `games` games (rounded down to an even number) on the deals from `firstSeed` on.
    static Mecz Play(const Slownik& list, const Zawodnik& first, const Zawodnik& second, int games,
                     std::uint32_t firstSeed = 1);

    double WinRate() const { return games == 0 ? 0 : wins / games; }
    // "59.1 % wins; mean 470.8 to 452.0; game mean 922.8"
    std::string Summary() const;
};
