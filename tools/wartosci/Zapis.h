#pragma once
// A position as one line of UTF-8 text, for the benchmark's positions and for reading them
// by eye: the 15 rows from the top, each 15 cells from the left ('.' free, a capital, a
// committed blank as its lowercase letter), joined by '/', then a space and the rack
// (capitals, '?' a blank), then a space and the tiles left in the bag as the game had them.

#include "ruchy/Decyzja.h"
#include "ruchy/Pozycja.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Zapis {
    Pozycja::Litery board{};
    std::vector<Letter> rack;
    int tilesInBag = 0;

    // What the player to move knew, as far as the line tells: the bag's count.
    Sytuacja Situation() const { return {.tilesInBag = tilesInBag}; }

    std::string Text() const;
    // Nothing when the line is not such a position.
    static std::optional<Zapis> FromText(std::string_view line);
    // Every line of a file of positions; nothing when one cannot be read.
    static std::optional<std::vector<Zapis>> ReadFile(const std::string& path);
};
