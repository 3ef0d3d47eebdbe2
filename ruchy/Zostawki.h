#pragma once
// What the tiles a player keeps on the rack (its leave) are worth for the moves to come, in
// points: each tile by how many of its letter are kept (the first, the second, the third
// and further copies), each two different letters kept together (C with Z, I with E), and the
// mix of vowels and consonants. The values are learned by self-play (tools/wartosci) and kept
// as a small text table:
//
//   # a comment
//   tile A 1.25 -0.50 -2.00      the first, second, third copy of A; the blank is "?"
//   pair C Z 1.10                C and Z kept together (a pair left out is worth nothing)
//   mix 2 3 0.75                 two vowels and three consonants kept (blanks are neither)
//
// A table of zeros makes every leave worth nothing: the highest score now.

#include "ruchy/Stojak.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class Zostawki {
public:
    // The learned table's file name: a data file of the programs, beside the word list.
    static constexpr const char* kFileName = "zostawki.txt";
    static constexpr int kCopies = 3;
    static constexpr int kTileKinds = Stojak::kBlankIndex + 1;

    Zostawki() = default;
    // The table as Text writes it; nothing when a line cannot be read.
    static std::optional<Zostawki> FromText(std::string_view text);
    // The table in a file; nothing when it cannot be read.
    static std::optional<Zostawki> FromFile(const std::filesystem::path& file);
    std::string Text() const;

    // The value of keeping the tiles: how many of each letter index, the blank at kBlankIndex.
    double Value(const std::array<int, kTileKinds>& kept) const;
    // The value of every leave of the rack, by the places kept (Stojak's order).
    std::array<double, 1 << kRackSize> OfRack(const Stojak& rack) const;
    // Keeping nothing: what giving back the whole rack is worth.
    double OfNothing() const { return mix[0][0]; }

    // copy: 0 for the first copy of a tile kind, 1 the second, 2 the third and further.
    double& Copy(int kind, int copy) { return copies[static_cast<std::size_t>(kind)][static_cast<std::size_t>(copy)]; }
    // kind < other.
    double& Pair(int kind, int other) { return pairs[static_cast<std::size_t>(kind)][static_cast<std::size_t>(other)]; }
    double& Mix(int vowels, int consonants)
    {
        return mix[static_cast<std::size_t>(vowels)][static_cast<std::size_t>(consonants)];
    }

    static bool IsVowel(int letter);

private:
    std::array<std::array<double, kCopies>, kTileKinds> copies{};
    std::array<std::array<double, kTileKinds>, kTileKinds> pairs{}; // [kind][other], kind < other
    std::array<std::array<double, kRackSize + 1>, kRackSize + 1> mix{}; // [vowels][consonants]
};
