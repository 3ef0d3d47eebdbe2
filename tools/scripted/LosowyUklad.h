#pragma once
// A random placement that passes the placement checks, for players that move by themselves:
// a run of free cells along a line through a free cell beside a committed tile (the centre
// for the opening move), stepping over committed tiles, which then join the word.

#include "rules/Ukladanie.h"

#include <optional>
#include <random>
#include <vector>

class LosowyUklad {
public:
    LosowyUklad(Ukladanie::CommittedAt committed, bool opening);

    // The cells of between one (two for the opening move) and `tiles` tiles, drawn from
    // `random`; nothing when the tiles are too few or no try passes the checks.
    std::optional<std::vector<Position>> Find(int tiles, std::mt19937& random) const;

private:
    // Free cells where a line touches the board: beside a committed tile, or the centre.
    std::vector<Position> Anchors() const;
    // `length` free cells along the line, starting up to `before` cells ahead of the anchor.
    std::vector<Position> LineThrough(Position anchor, Direction direction, int length, int before) const;
    bool IsFree(Position cell) const;

    Ukladanie::CommittedAt committed;
    bool opening;
};
