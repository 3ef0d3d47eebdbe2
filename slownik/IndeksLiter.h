#pragma once
// Letters as dense indices 0..31 in Polish alphabetical order (the order of Alphabet()), the
// way the word graphs number their arcs; the GADDAG's separator follows them as 32.

#include "model/Litery.h"

#include <array>
#include <cstdint>

inline constexpr int kSeparator = kAlphabetSize;

// Index of every byte: 0..31 for the capitals of the game, -1 for the rest.
std::array<std::int8_t, 256> IndexOfEveryByte();

// 0..31 for a capital of the game, -1 for any other byte.
inline int LetterIndex(Letter capital)
{
    static const std::array<std::int8_t, 256> table = IndexOfEveryByte();
    return table[capital];
}

// The capital with index 0..31.
inline Letter CapitalAt(int index) { return Alphabet()[static_cast<std::size_t>(index)].capital; }
