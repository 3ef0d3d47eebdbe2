#pragma once
// The tile bag: tiles not yet dealt, newest at the head, drawn at random.

#include "model/Litery.h"

#include <forward_list>
#include <functional>

class ZbiorLiter {
public:
    // Gives the raw random value for one draw; the draw takes it modulo the count.
    using RandomSource = std::function<unsigned int()>;

    // The bag reseeds the standard generator with the current second at every draw.
    static unsigned int SeededRand();

    explicit ZbiorLiter(RandomSource random = SeededRand);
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
