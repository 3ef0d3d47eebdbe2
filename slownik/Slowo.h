#pragma once
// A word of at most 15 letters, held as their indices in two numbers that sort as the words do.

#include <compare>
#include <cstdint>

class Slowo {
public:
    static constexpr int kMaxLength = 15;

    int Length() const { return static_cast<int>(low & 0xFF); }
    bool IsFull() const { return Length() == kMaxLength; }
    // Letter index 0..31 at a position below Length().
    int operator[](int at) const { return static_cast<int>(Half(at) >> Shift(at) & 0xFF) - 1; }

    // Adds a letter index 0..31 to a word that is not full.
    void Append(int letter)
    {
        const int at = Length();
        Half(at) |= std::uint64_t(letter + 1) << Shift(at);
        ++low;
    }

    // The first `length` letters, last first.
    Slowo ReversedPrefix(int length) const
    {
        Slowo reversed;
        for (int at = length - 1; at >= 0; --at)
            reversed.Append((*this)[at]);
        return reversed;
    }

    friend auto operator<=>(const Slowo&, const Slowo&) = default;

private:
    // Each letter's index + 1 in a byte of its own, the first letter in the highest byte of
    // `high`, the ninth in the highest of `low`, zeros after the last letter: so comparing the
    // numbers compares the words, and a word sorts before the longer words it begins. The
    // length is the lowest byte of `low`, which decides only between equal words.
    static int Shift(int at) { return 56 - 8 * (at % 8); }
    std::uint64_t Half(int at) const { return at < 8 ? high : low; }
    std::uint64_t& Half(int at) { return at < 8 ? high : low; }

    std::uint64_t high = 0;
    std::uint64_t low = 0;
};
