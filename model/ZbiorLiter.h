#pragma once
// The tile bag: tiles not yet dealt, newest at the head, drawn at random.

#include "model/Litery.h"

#include <forward_list>
#include <functional>

class ZbiorLiter {
public:
    // Gives the raw random value for one draw; the draw takes it modulo the count.
    using RandomSource = std::function<unsigned int()>;

    // A generator of its own, seeded once from std::random_device: what a bag draws with when it
    // is given no source, so each game's deals are independent of the clock and of each other.
    static RandomSource SeededOnce();

    explicit ZbiorLiter(RandomSource random = {});
    virtual ~ZbiorLiter() = default;

    void AddLetter(Letter letter);
    void RemoveLetter(Letter letter);
    int ContainsLetter(Letter letter) const;
    int CountLetters() const;
    Letter DrawLetter();

    // Position 0 is the head, the most recently added tile.
    const std::forward_list<Letter>& Tiles() const { return tiles; }

private:
    std::forward_list<Letter> tiles;
    RandomSource random;
};
