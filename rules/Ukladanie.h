#pragma once
// The placement rules of a move: one line, no gaps, the opening move through the centre
// with at least two tiles, a later move touching a committed tile. The player's window
// runs them before it sends a move, and the game master runs them again on what it gets.

#include "model/KlientGry.h"
#include "rules/Linia.h"

#include <functional>
#include <string_view>
#include <vector>

// Which check refused a placement, if any.
enum class PlacementRefusal {
    None,
    NothingPlaced,
    NotAWord,
    NotThroughCentre,
    TooFewTiles,
    NotTouching,
    NotInLine,
};

// The message shown for a refusal (UTF-8); empty for None.
std::string_view RefusalText(PlacementRefusal refusal);

class Ukladanie {
public:
    // Whether cell (x, y), 1..15 each, holds a tile of an earlier move.
    using CommittedAt = std::function<bool(int x, int y)>;

    // pending: the cells of the laid tiles in entry order. The caller keeps whatever
    // committed refers to alive while this object is used.
    Ukladanie(std::vector<Position> pending, CommittedAt committed, bool firstMove);

    // The checks on the local player's pending tiles and committed cells.
    static Ukladanie OfPlayer(const KlientGry& game);

    // The whole sequence of checks; the first that fails names the refusal.
    PlacementRefusal Check() const;

    // Every cell strictly between from and to on the line (a column when vertical, a row
    // when horizontal) holds a pending or a committed tile.
    bool IsLineFilled(Direction direction, int from, int to, int line) const;
    // The opening move always touches; a later one needs a committed edge neighbour.
    bool TouchesBoard() const;
    bool HasFewerThanTwoTiles() const;

private:
    PlacementRefusal CheckLine(Direction direction, int from, int to, int line) const;
    bool IsPendingAt(Position cell) const;
    bool HasCommittedNeighbour(Position cell) const;

    std::vector<Position> pending;
    CommittedAt committed;
    bool firstMove;
};
