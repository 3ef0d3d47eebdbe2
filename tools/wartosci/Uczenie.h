#pragma once
// Learns leave values from self-play: each sample is a leave a player kept while the bag
// could still fill its rack, and what it was worth after, in points (the learner's caller
// says how: wartosci/main.cpp). The values are the least-squares fit of those worths, less
// their mean, to the table's terms
// (Zostawki: each copy of each tile kind, each pair of kinds, the mix of vowels and consonants), with a
// small ridge that keeps the terms seldom seen near zero.

#include "ruchy/Zostawki.h"

#include <array>
#include <vector>

class Uczenie {
public:
    using Zostawione = std::array<int, Zostawki::kTileKinds>; // tiles kept by kind

    Uczenie();

    void Add(const Zostawione& kept, double worth);
    // Adds the samples another learner has seen, as if they had been added here.
    void Merge(const Uczenie& other);
    Zostawki Fit() const;

    int Samples() const { return samples; }
    double MeanPoints() const { return samples == 0 ? 0 : pointsSum / samples; }

private:
    // The indices of the terms that are 1 for the leave, with their values.
    std::vector<std::pair<int, double>> Terms(const Zostawione& kept) const;

    std::vector<double> normal; // the sums of the terms' products, kTerms x kTerms
    std::vector<double> right;  // the sums of each term times the points
    std::vector<double> termSums;
    std::array<std::array<int, kRackSize + 1>, kRackSize + 1> mixTerm{}; // [vowels][consonants]
    std::array<std::array<int, Zostawki::kTileKinds>, Zostawki::kTileKinds> pairTerm{}; // [kind][other > kind]
    double pointsSum = 0;
    int samples = 0;
};
