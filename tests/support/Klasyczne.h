#pragma once
// The classic rules' letter values and end of the game, counted here apart from rules/Zasady,
// so that a test can check the game's scores against a count of its own.

#include "model/Litery.h"

#include <cstddef>
#include <set>
#include <vector>

namespace klasyczne {

// The letter's value with Ż worth 5 and Ź 9; 0 for a blank and a blank form, as ever.
inline int Value(Letter letter)
{
    constexpr Letter kZDot = 0xAF;
    constexpr Letter kZAcute = 0x8F;
    return LetterValue(letter == kZDot ? kZAcute : letter == kZAcute ? kZDot : letter);
}

// The final scores from the scores the moves made and the tiles left on each rack (one entry
// per seat in both): each seat loses its rack's value, and the seat with an empty rack, the one
// that went out, gains them all.
inline std::vector<int> Settled(std::vector<int> scores, const std::vector<std::multiset<Letter>>& racks)
{
    int left = 0;
    for (std::size_t seat = 0; seat < racks.size(); ++seat) {
        for (const Letter tile : racks[seat]) {
            scores[seat] -= Value(tile);
            left += Value(tile);
        }
    }
    for (std::size_t seat = 0; seat < racks.size(); ++seat)
        if (racks[seat].empty())
            scores[seat] += left;
    return scores;
}

} // namespace klasyczne
