#include "wartosci/Uczenie.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

constexpr int kCopyTerms = Zostawki::kTileKinds * Zostawki::kCopies;
constexpr int kMixTerms = (kRackSize + 1) * (kRackSize + 2) / 2; // vowels + consonants <= 7
constexpr int kPairTerms = Zostawki::kTileKinds * (Zostawki::kTileKinds - 1) / 2;
constexpr int kTerms = kCopyTerms + kMixTerms + kPairTerms;
constexpr double kRidge = 20;

// Solves a * x = b (a: n x n, row by row) by elimination with partial pivoting.
std::vector<double> Solve(std::vector<double> a, std::vector<double> b)
{
    const std::size_t n = b.size();
    for (std::size_t column = 0; column < n; ++column) {
        std::size_t pivot = column;
        for (std::size_t row = column + 1; row < n; ++row)
            if (std::abs(a[row * n + column]) > std::abs(a[pivot * n + column]))
                pivot = row;
        for (std::size_t k = 0; k < n; ++k)
            std::swap(a[column * n + k], a[pivot * n + k]);
        std::swap(b[column], b[pivot]);
        for (std::size_t row = column + 1; row < n; ++row) {
            const double factor = a[row * n + column] / a[column * n + column];
            for (std::size_t k = column; k < n; ++k)
                a[row * n + k] -= factor * a[column * n + k];
            b[row] -= factor * b[column];
        }
    }
    std::vector<double> x(n);
    for (std::size_t row = n; row-- > 0;) {
        double sum = b[row];
        for (std::size_t k = row + 1; k < n; ++k)
            sum -= a[row * n + k] * x[k];
        x[row] = sum / a[row * n + row];
    }
    return x;
}

} // namespace

Uczenie::Uczenie() : normal(kTerms * kTerms), right(kTerms), termSums(kTerms)
{
    int term = kCopyTerms;
    for (int vowels = 0; vowels <= kRackSize; ++vowels)
        for (int consonants = 0; vowels + consonants <= kRackSize; ++consonants)
            mixTerm[static_cast<std::size_t>(vowels)][static_cast<std::size_t>(consonants)] = term++;
    for (int kind = 0; kind < Zostawki::kTileKinds; ++kind)
        for (int other = kind + 1; other < Zostawki::kTileKinds; ++other)
            pairTerm[static_cast<std::size_t>(kind)][static_cast<std::size_t>(other)] = term++;
}

std::vector<std::pair<int, double>> Uczenie::Terms(const Zostawione& kept) const
{
    std::vector<std::pair<int, double>> terms;
    int vowels = 0;
    int consonants = 0;
    for (int kind = 0; kind < Zostawki::kTileKinds; ++kind) {
        const int count = kept[static_cast<std::size_t>(kind)];
        for (int copy = 0; copy < Zostawki::kCopies - 1 && copy < count; ++copy)
            terms.emplace_back(kind * Zostawki::kCopies + copy, 1.0);
        if (count >= Zostawki::kCopies) // the third and every further copy
            terms.emplace_back(kind * Zostawki::kCopies + Zostawki::kCopies - 1, count - Zostawki::kCopies + 1);
        if (kind < kAlphabetSize)
            (Zostawki::IsVowel(kind) ? vowels : consonants) += count;
        if (count > 0)
            for (int other = kind + 1; other < Zostawki::kTileKinds; ++other)
                if (kept[static_cast<std::size_t>(other)] > 0)
                    terms.emplace_back(pairTerm[static_cast<std::size_t>(kind)][static_cast<std::size_t>(other)], 1.0);
    }
    vowels = std::min(vowels, kRackSize);
    consonants = std::min(consonants, kRackSize - vowels);
    terms.emplace_back(mixTerm[static_cast<std::size_t>(vowels)][static_cast<std::size_t>(consonants)], 1.0);
    return terms;
}

void Uczenie::Add(const Zostawione& kept, double worth)
{
    const std::vector<std::pair<int, double>> terms = Terms(kept);
    for (const auto& [term, value] : terms) {
        for (const auto& [other, otherValue] : terms)
            normal[static_cast<std::size_t>(term * kTerms + other)] += value * otherValue;
        right[static_cast<std::size_t>(term)] += value * worth;
        termSums[static_cast<std::size_t>(term)] += value;
    }
    pointsSum += worth;
    ++samples;
}

void Uczenie::Merge(const Uczenie& other)
{
    std::ranges::transform(normal, other.normal, normal.begin(), std::plus{});
    std::ranges::transform(right, other.right, right.begin(), std::plus{});
    std::ranges::transform(termSums, other.termSums, termSums.begin(), std::plus{});
    pointsSum += other.pointsSum;
    samples += other.samples;
}

Zostawki Uczenie::Fit() const
{
    std::vector<double> a = normal;
    std::vector<double> b(kTerms);
    for (int term = 0; term < kTerms; ++term) {
        a[static_cast<std::size_t>(term * kTerms + term)] += kRidge;
        b[static_cast<std::size_t>(term)] = right[static_cast<std::size_t>(term)] -
                                            MeanPoints() * termSums[static_cast<std::size_t>(term)];
    }
    const std::vector<double> x = Solve(std::move(a), std::move(b));
    Zostawki table;
    for (int kind = 0; kind < Zostawki::kTileKinds; ++kind)
        for (int copy = 0; copy < Zostawki::kCopies; ++copy)
            table.Copy(kind, copy) = x[static_cast<std::size_t>(kind * Zostawki::kCopies + copy)];
    for (int kind = 0; kind < Zostawki::kTileKinds; ++kind)
        for (int other = kind + 1; other < Zostawki::kTileKinds; ++other)
            table.Pair(kind, other) =
                x[static_cast<std::size_t>(pairTerm[static_cast<std::size_t>(kind)][static_cast<std::size_t>(other)])];
    for (int vowels = 0; vowels <= kRackSize; ++vowels)
        for (int consonants = 0; vowels + consonants <= kRackSize; ++consonants)
            table.Mix(vowels, consonants) =
                x[static_cast<std::size_t>(mixTerm[static_cast<std::size_t>(vowels)][static_cast<std::size_t>(consonants)])];
    return table;
}
