#pragma once
// A player's rack as the move generator uses it: at most seven tiles in a fixed order (by
// letter index, the blanks last), so that the tiles a move takes are a set of places, and
// how many of each letter it holds.

#include "model/KlientGry.h"
#include "model/Litery.h"

#include <array>
#include <cstdint>
#include <vector>

class Stojak {
public:
    static constexpr int kBlankIndex = kAlphabetSize; // the blank's place among the letter indices

    // The tiles as a player holds them: capitals, a blank as a space. Other bytes, and any
    // tile after the seventh, are left out.
    explicit Stojak(const std::vector<Letter>& tiles);

    int Size() const { return size; }
    // A place's tile: a capital or kBlank.
    Letter At(int place) const { return tiles[static_cast<std::size_t>(place)]; }
    // A tile's letter index, kBlankIndex for the blank.
    static int KindOf(Letter tile);

    // How many tiles of a letter index 0..31, or of kBlankIndex.
    int Count(int letter) const { return counts[static_cast<std::size_t>(letter)]; }
    // The place of the first tile of a letter index (or kBlankIndex); its others follow it.
    int FirstPlace(int letter) const { return firstPlaces[static_cast<std::size_t>(letter)]; }
    // Bit i: letter index i is on the rack (the blank left out).
    std::uint32_t LetterMask() const { return letterMask; }
    // Every place's bit.
    unsigned AllPlaces() const { return (1U << size) - 1; }

    // The tiles at the places of the mask, in order.
    std::vector<Letter> TilesAt(unsigned places) const;
    std::vector<Letter> Tiles() const { return TilesAt(AllPlaces()); }

private:
    std::array<Letter, kRackSize> tiles{};
    std::array<std::uint8_t, kAlphabetSize + 1> counts{};
    std::array<std::uint8_t, kAlphabetSize + 1> firstPlaces{};
    std::uint32_t letterMask = 0;
    int size = 0;
};
