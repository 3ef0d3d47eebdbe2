#include "wartosci/Mecz.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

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

// One deal played both ways: the first player's share of the two games and its mean difference.
struct Rozdanie {
    double share = 0;
    double difference = 0;
    long long firstPoints = 0;
    long long secondPoints = 0;
    int mismatches = 0;
    int firstTurns = 0;
    long long firstContinuations = 0;
};

Rozdanie PlayDeal(const Slownik& list, const Zawodnik& first, const Zawodnik& second, std::uint32_t seed, Zasady rules)
{
    Rozdanie deal;
    for (const bool swapped : {false, true}) {
        Samogra play(list, swapped ? std::array{second, first} : std::array{first, second}, seed, rules);
        const Samogra::Wynik played = play.Play();
        const int mine = played.scores[swapped ? 1 : 0];
        const int theirs = played.scores[swapped ? 0 : 1];
        deal.share += (mine > theirs ? 1 : mine == theirs ? 0.5 : 0) / 2;
        deal.difference += (mine - theirs) / 2.0;
        deal.firstPoints += mine;
        deal.secondPoints += theirs;
        deal.mismatches += played.scoreMismatches + played.refusedMoves;
        deal.firstTurns += played.turnsOf[swapped ? 1 : 0];
        deal.firstContinuations += played.continuations[swapped ? 1 : 0];
    }
    return deal;
}

} // namespace

std::uint32_t Mecz::DealSeed(std::uint32_t seed, int deal)
{
    std::seed_seq sequence{seed, static_cast<std::uint32_t>(deal)};
    std::array<std::uint32_t, 1> drawn{};
    sequence.generate(drawn.begin(), drawn.end());
    return drawn[0];
}

Mecz Mecz::Play(const Slownik& list, const Zawodnik& first, const Zawodnik& second, int games, const WarunkiMeczu& terms)
{
    Mecz match;
    std::mutex adding;
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int at = next++; at < games / 2; at = next++) {
            const Rozdanie deal = PlayDeal(list, first, second, DealSeed(terms.seed, at), terms.rules);
            const std::lock_guard lock(adding);
            match.wins += 2 * deal.share;
            match.firstPoints += deal.firstPoints;
            match.secondPoints += deal.secondPoints;
            match.mismatches += deal.mismatches;
            match.firstTurns += deal.firstTurns;
            match.firstContinuations += deal.firstContinuations;
            match.games += 2;
            match.pairShares += deal.share;
            match.pairSquares += deal.share * deal.share;
            match.differences += deal.difference;
            match.differenceSquares += deal.difference * deal.difference;
            if (terms.progress)
                terms.progress(match);
        }
    };
    std::vector<std::jthread> workers;
    for (int job = 1; job < terms.jobs; ++job)
        workers.emplace_back(work);
    work();
    return match;
}

double Mecz::MeanDifference() const
{
    return games == 0 ? 0 : static_cast<double>(firstPoints - secondPoints) / games;
}

double Mecz::WinRateMargin() const { return Margin(pairShares, pairSquares, games / 2); }

double Mecz::DifferenceMargin() const { return Margin(differences, differenceSquares, games / 2); }

std::string Mecz::Summary() const
{
    const double count = games;
    const double rate = 100 * WinRate();
    char text[192];
    std::snprintf(text, sizeof text,
                  "%.1f %% wins (95 %%: %.1f to %.1f %%); mean %.1f to %.1f (difference %.1f +- %.1f); game mean %.1f",
                  rate, std::max(0.0, 100 * WinRateLowerEnd()), std::min(100.0, 100 * (WinRate() + WinRateMargin())),
                  static_cast<double>(firstPoints) / count, static_cast<double>(secondPoints) / count, MeanDifference(),
                  DifferenceMargin(), static_cast<double>(firstPoints + secondPoints) / count);
    return text;
}
