#pragma once
// The committed board as the move generator reads it: for each line of moves (a row for
// moves across, a column for moves down) its cells with their premiums, the committed
// letters and, on each free cell, the letters that the word across the line allows there
// (the cross-check), what that word's committed tiles are worth, and whether a move may
// start from the cell (an anchor: a free cell beside a committed tile; while the centre is
// free, as on an empty board, the centre alone, since the opening move must cover it). All of it is worked out once for a board, and again only around each tile
// committed after that.

#include "model/KlientGry.h"
#include "model/Litery.h"
#include "rules/Linia.h"
#include "rules/Plansza.h"
#include "ruchy/Punktacja.h"
#include "slownik/Graf.h"

#include <array>
#include <string>
#include <vector>

struct Ruch;

class Pozycja {
public:
    // A line of moves: its 15 cells at indices 1..15, and at 0 and 16 a cell off the board,
    // free, that takes no tile, so that a walk needs no bounds checks.
    using Linia = std::array<Komorka, kBoardSize + 2>;
    // Letters by cell, [x][y] as the players are told them: a capital, a committed blank in
    // its lowercase blank form, kNoTile for a free cell; index 0 unused.
    using Litery = std::array<std::array<Letter, kBoardSize + 1>, kBoardSize + 1>;

    // An empty board, its moves scored by the rules. The word graph (Slownik::WordGraph) must
    // outlive the position.
    explicit Pozycja(const Graf& wordGraph, Zasady rules = {});
    Pozycja(const Graf& wordGraph, const Litery& letters, Zasady rules = {});

    // A committed tile, as above: a capital or a blank form; a free cell takes it, an
    // occupied cell or any other byte is left alone.
    void Commit(int x, int y, Letter letter);
    // Every tile of a generated move, a blank in its blank form.
    void Commit(const Ruch& move);

    // The centre is free: the opening move's rules hold (through the centre, two tiles or more),
    // as the game master decides it.
    bool IsOpening() const { return !IsTaken(kCentreCell); }
    // The capital on the cell (a committed blank's too), or kNoTile.
    Letter CapitalAt(int x, int y) const;
    bool IsBlankAt(int x, int y) const;
    // The board as the players are told it (the form the second constructor takes).
    Litery Letters() const;

    const Linia& Line(Direction direction, int line) const
    {
        return lines[static_cast<std::size_t>(direction)][static_cast<std::size_t>(line)];
    }
    const Punktacja& Scoring() const { return scoring; }

    // The words a move forms, as the game master lists them for the vote: the main word
    // first, then each tile's cross word, those of two letters or more.
    std::vector<std::string> Words(const Ruch& move) const;
    // The same words as the players read them: a blank's letter in lower case.
    std::vector<std::string> ShownWords(const Ruch& move) const;

private:
    // The game master's board with the move under vote, its words evaluated.
    Plansza Proposed(const Ruch& move) const;
    // The cross-checks, points and anchor flag of one cell, in both directions.
    void Refresh(Position cell);
    void RefreshAll();
    // After a tile lands on the cell: the cells whose words across or whose anchor changed.
    void RefreshAround(Position cell);
    Komorka& At(Direction direction, Position cell);
    Komorka CellAcross(Direction direction, Position cell) const;
    // The letters that fit between the committed runs before and after the cell across `direction`.
    std::uint32_t CrossCheck(Direction across, Position cell) const;
    bool IsTaken(Position cell) const { return IsOnBoard(cell) && master.masterBoard[cell.x][cell.y] != kNoTile; }
    bool HasTakenNeighbour(Position cell) const;
    // The end of the committed run that starts next to the cell, stepping by `step` along `direction`.
    Position RunEnd(Position cell, Direction direction, int step) const;

    const Graf* wordGraph;
    Punktacja scoring;
    Plansza master; // the committed letters as the game master holds them, to list a move's words
    std::array<std::array<Linia, kBoardSize>, 2> lines{};
};
