#include "wartosci/Mecz.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kNormal95 = 1.96; // the normal distribution's two-sided 95 % quantile

// Half the 95 % interval of a mean of `count` samples with these sums.
double Margin(double sum, double squares, int count)
{
    if (count < 2)
        return 0;
    const double mean = sum / count;
    const double variance = std::max(0.0, squares / count - mean * mean) * count / (count - 1);
    return kNormal95 * std::sqrt(variance / count);
}

} // namespace

Mecz Mecz::Play(const Slownik& list, const Zawodnik& first, const Zawodnik& second, int games, std::uint32_t firstSeed,
                Zasady rules, const std::function<void(const Mecz&)>& progress)
{
    Mecz match;
    for (int deal = 0; deal < games / 2; ++deal) {
        const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(deal);
        double share = 0;
        double difference = 0;
        for (const bool swapped : {false, true}) {
            Samogra play(list, swapped ? std::array{second, first} : std::array{first, second}, seed, rules);
            const Samogra::Wynik played = play.Play();
            const int mine = played.scores[swapped ? 1 : 0];
            const int theirs = played.scores[swapped ? 0 : 1];
            const double won = mine > theirs ? 1 : mine == theirs ? 0.5 : 0;
            match.wins += won;
            share += won / 2;
            difference += (mine - theirs) / 2.0;
            match.firstPoints += mine;
            match.secondPoints += theirs;
            match.mismatches += played.scoreMismatches + played.refusedMoves;
            ++match.games;
        }
        match.pairShares += share;
        match.pairSquares += share * share;
        match.differences += difference;
        match.differenceSquares += difference * difference;
        if (progress)
            progress(match);
    }
    return match;
}

double Mecz::WinRateMargin() const { return Margin(pairShares, pairSquares, games / 2); }

double Mecz::DifferenceMargin() const { return Margin(differences, differenceSquares, games / 2); }

std::string Mecz::Summary() const
{
    const double count = games;
    const double rate = 100 * WinRate();
    const double margin = 100 * WinRateMargin();
    char text[192];
    std::snprintf(text, sizeof text,
                  "%.1f %% wins (95 %%: %.1f to %.1f %%); mean %.1f to %.1f (difference %.1f +- %.1f); game mean %.1f",
                  rate, std::max(0.0, rate - margin), std::min(100.0, rate + margin), static_cast<double>(firstPoints) / count,
                  static_cast<double>(secondPoints) / count, static_cast<double>(firstPoints - secondPoints) / count,
                  DifferenceMargin(), static_cast<double>(firstPoints + secondPoints) / count);
    return text;
}
