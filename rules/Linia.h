#pragma once
// Cells and the two directions a word runs in. Walks along a line take the direction
// as a parameter, so that rows and columns share one piece of code.

#include "model/KlientGry.h"

struct Position {
    int x = 0;
    int y = 0;

    friend bool operator==(const Position&, const Position&) = default;
};

// Vertical: down a column (x fixed, y grows). Horizontal: along a row (y fixed, x grows).
enum class Direction { Horizontal = 0, Vertical = 1 };

inline Direction Cross(Direction direction)
{
    return direction == Direction::Vertical ? Direction::Horizontal : Direction::Vertical;
}

// The coordinate that changes along a line in this direction.
inline int Along(Position cell, Direction direction) { return direction == Direction::Vertical ? cell.y : cell.x; }

// The cell at coordinate `along` on the line through `cell` in this direction.
inline Position OnLine(Position cell, Direction direction, int along)
{
    return direction == Direction::Vertical ? Position{cell.x, along} : Position{along, cell.y};
}

inline bool IsOnBoard(Position cell) { return IsOnBoard(cell.x, cell.y); }

inline constexpr Position kCentreCell{kCentre, kCentre};
