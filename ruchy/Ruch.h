#pragma once
// A generated move: its tiles along one line in the order of the line, which of them are
// blanks and the letter each blank stands for, the rack's tiles it uses, and its points.
// It is small and flat, since a position yields thousands of them.

#include "rules/Linia.h"
#include "rules/Plansza.h"

#include <array>
#include <cstdint>
#include <vector>

struct Ruch {
    std::array<std::uint8_t, kRackSize> places{};  // each tile's index 1..15 along the line
    std::array<std::uint8_t, kRackSize> letters{}; // each tile's letter index 0..31 (a blank's chosen letter)
    std::uint8_t count = 0;                        // tiles laid
    std::uint8_t blanks = 0;                       // bit i: tile i is a blank
    std::uint8_t rackUsed = 0;                     // bit i: the rack's tile i (Stojak's order) is laid
    std::uint8_t line = 0;                         // 0..14: the row (across) or the column (down)
    Direction direction = Direction::Horizontal;
    int score = 0;

    bool IsBlank(int tile) const { return (blanks >> tile & 1) != 0; }
    Position Cell(int tile) const;
    // The capital of the tile, or its blank's chosen capital.
    Letter CapitalOf(int tile) const;
    // The tile as the players are told it once committed: its capital, a blank in its blank form.
    Letter CommittedOf(int tile) const { return IsBlank(tile) ? ToBlankForm(CapitalOf(tile)) : CapitalOf(tile); }

    // The tiles as the game master takes them (a blank as a space) and the capital of each
    // blank, in the same order.
    std::vector<ProposedTile> Tiles() const;
    std::vector<Letter> BlankLetters() const;
    ProposedMove Message() const;
};
