#pragma once
// One move as the analysis names it to a player: its tiles, the cell where its main word begins
// and the way the word runs, the word as it reads on the board, and its points, read as the
// game's record reads a move (zapis/PlanszaPartii).
//
// Two ways of writing it: the record's ("8H A(K)T": the row first for a word across, the column
// first for a word down, letters already on the board in parentheses, a blank's letter in lower
// case) and the Polish words a player reads ("AKT 8H poziomo").

#include "ruchy/Pozycja.h"
#include "ruchy/Ruch.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Wariant {
    std::vector<ProposedTile> tiles{}; // as the players are told them: a blank in its blank form
    Position start{};                  // the main word's first cell
    Direction direction = Direction::Horizontal;
    std::string word{};                // Windows-1250, in the record's form: "A(K)T"
    int points = 0;

    // The move of these tiles on the board as it stood before it.
    static Wariant Of(const Pozycja::Litery& board, const std::vector<ProposedTile>& tiles, int points);
    static Wariant Of(const Pozycja::Litery& board, const Ruch& move);
    // A generated move's tiles as the players are told them.
    static std::vector<ProposedTile> TilesOf(const Ruch& move);

    // "8H" across, "H8" down.
    std::string Cell() const;
    // The record's form, UTF-8: "8H A(K)T".
    std::string Record() const;
    // As a player reads it, UTF-8: "AKT 8H poziomo".
    std::string Words() const;

    // The record's form (Windows-1250, as Record writes it but for the letters' encoding) back,
    // with the tiles and points kept beside it; nothing for any other text.
    static std::optional<Wariant> FromRecord(std::string_view record, std::vector<ProposedTile> tiles, int points);
    // Record's form in Windows-1250, the one FromRecord reads.
    std::string RecordBytes() const;

    friend bool operator==(const Wariant&, const Wariant&) = default;
};
