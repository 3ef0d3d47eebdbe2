#pragma once
// The tiles a player has not seen, counted by the player itself from the tile set, the board
// and its rack, never taken from the host: the opponents' racks and the bag together. While
// the bag holds tiles every opponent's rack is full, so the bag holds what is left over seven
// tiles an opponent. A count no game can reach (more of a tile on the board and the rack than
// the set has, or fewer unseen tiles than the opponents must hold, one each at least) comes
// from a host that is wrong or hostile, and is refused.

#include "ruchy/Pozycja.h"
#include "ruchy/Stojak.h"

#include <array>
#include <optional>
#include <vector>

class Niewidoczne {
public:
    using Liczby = std::array<int, Stojak::kBlankIndex + 1>; // by letter index, the blank last

    // Nothing when the count is impossible.
    static std::optional<Niewidoczne> Count(const Pozycja& board, const Stojak& rack, int opponents);

    int Size() const { return size; }
    int InBag() const { return inBag; }
    const Liczby& ByKind() const { return counts; }
    // The tiles, capitals and blanks, in the order of their letter indices.
    std::vector<Letter> Tiles() const;

private:
    Liczby counts{};
    int size = 0;
    int inBag = 0;
};
