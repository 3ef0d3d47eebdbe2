/*
 * Folds words or bytes into lane sums and mixes the lanes into one 64-bit value. Each sum is
 * updated before it is added to its sum of sums, so the order of the input counts.
 */
#include "slownik/SumaKontrolna.h"

#include <bit>

void SumaKontrolna::Add(std::span<const std::uint32_t> words)
{
    std::size_t at = 0;
    for (; words.size() - at >= kLanes; at += kLanes)
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            sums[lane] += words[at + lane];
            sumsOfSums[lane] += sums[lane];
        }
    // Of six words the last two go to lanes 0 and 1; the next Add starts at lane 0 again.
    for (std::size_t lane = 0; at < words.size(); ++at, ++lane) {
        sums[lane] += words[at];
        sumsOfSums[lane] += sums[lane];
    }
}

void SumaKontrolna::Add(std::string_view bytes)
{
    for (const char byte : bytes) {
        sums[0] += static_cast<unsigned char>(byte);
        sumsOfSums[0] += sums[0];
    }
}

std::uint64_t SumaKontrolna::Value() const
{
    std::uint64_t value = 0;
    for (std::size_t lane = 0; lane < kLanes; ++lane)
        value = std::rotl(value, 23) ^ std::rotl(sumsOfSums[lane], 32) ^ sums[lane];
    return value;
}
