#pragma once
// A match of two computer players over whole games, seat-paired: each deal (a seed of the bag)
// is played twice, the players' seats swapped, so that neither gains by its seat or its tiles.
// The two games of a deal are one sample of the first player's share of the wins, and the 95 %
// confidence interval of the win rate is taken over those samples. A match's deals come from its
// seed by a generator, so the deals of two seeds are two independent samples.

#include "wartosci/Samogra.h"

#include <cstdint>
#include <functional>
#include <string>

struct Mecz;

// How a match is played: its deals, its rules, how many deals at once, and who is told of it.
struct WarunkiMeczu {
    std::uint32_t seed = 1; // of the deals
    Zasady rules{};
    int jobs = 1; // deals played at once, each on a thread of its own
    std::function<void(const Mecz&)> progress{}; // told the match so far after each deal
};

struct Mecz {
    double wins = 0; // the first player's; a tie counts a half
    long long firstPoints = 0;
    long long secondPoints = 0;
    int games = 0;
    int mismatches = 0;        // moves scored otherwise than the game master, or refused by it
    double pairShares = 0;     // the sum over the deals of the first player's share of the deal's two games
    double pairSquares = 0;    // and of its square
    double differences = 0;    // the sum over the deals of the first player's mean difference of points
    double differenceSquares = 0;
    int firstTurns = 0;                // the first player's
    long long firstContinuations = 0;  // and its level 4's simulated continuations over them

    // `games` games (rounded down to an even number) on the seed's deals, by the rules.
    static Mecz Play(const Slownik& list, const Zawodnik& first, const Zawodnik& second, int games,
                     const WarunkiMeczu& terms = {});

    // The bag's seed of the match's deal number `deal`.
    static std::uint32_t DealSeed(std::uint32_t seed, int deal);

    double WinRate() const { return games == 0 ? 0 : wins / games; }
    // The first player's points a game less the second's.
    double MeanDifference() const;
    // Half the 95 % confidence interval's width, of the win rate and of the mean difference.
    double WinRateMargin() const;
    double DifferenceMargin() const;
    // The intervals' lower ends: what a goal may count on.
    double WinRateLowerEnd() const { return WinRate() - WinRateMargin(); }
    double DifferenceLowerEnd() const { return MeanDifference() - DifferenceMargin(); }
    double ContinuationsPerTurn() const { return firstTurns == 0 ? 0 : static_cast<double>(firstContinuations) / firstTurns; }
    // "59.1 % wins (95 %: 55.0 to 63.2 %); mean 470.8 to 452.0 (difference 18.8 +- 6.1); game mean 922.8"
    std::string Summary() const;
};
