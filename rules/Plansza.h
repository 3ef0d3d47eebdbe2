#pragma once
// The game master's board: the tiles of every accepted move, the move under vote, the
// words that move forms and its score.

#include "model/KlientGry.h"
#include "model/Litery.h"
#include "rules/Linia.h"
#include "rules/Zasady.h"

#include <array>
#include <string>
#include <vector>

// One tile of a move; the entry is in use when x is not 0. A blank is a space.
struct ProposedTile {
    Letter letter = kNoTile;
    int x = 0;
    int y = 0;

    bool InUse() const { return x != 0; }
    Position Cell() const { return {x, y}; }

    friend bool operator==(const ProposedTile&, const ProposedTile&) = default;
};

// A move as its player lays it: the tiles in the order of its rack entries (a blank as a space)
// and the capital chosen for each blank among them, in the same order.
struct ProposedMove {
    std::vector<ProposedTile> tiles;
    std::vector<Letter> blankLetters;

    friend bool operator==(const ProposedMove&, const ProposedMove&) = default;
};

// The capital a player chose for one blank of the move; a space ends the list.
struct BlankChoice {
    Letter letter = kBlank;
    int x = 0;
    int y = 0;
};

inline constexpr int kMaxBlanks = 2;
inline constexpr int kWordSlots = kRackSize + 1; // the main word, then one cross word per tile

class Plansza {
public:
    // Stores a move: its tiles in message order and the letter chosen for each blank among them.
    void Propose(const std::vector<ProposedTile>& tiles, const std::vector<Letter>& blankLetters);

    // The board letter, else the proposed tile's letter (a blank as a space), else kNoTile.
    Letter LetterAt(int x, int y) const;
    // As LetterAt, but a proposed blank reads as the capital chosen for it.
    Letter WordLetterAt(int x, int y) const;
    // The capital chosen for the proposed blank on (x, y).
    Letter BlankChoiceAt(int x, int y) const;
    // The unbroken run of tiles through (x, y) in that direction, read top-down or left to right.
    std::string WordThrough(Direction direction, int x, int y) const;
    // The score of that word for the move under vote, with the premiums, by the rules.
    int ScoreWord(Direction direction, int x, int y) const;

    // Fills words (main word first, then one cross word per tile) and moveScore, with the
    // rules' bonus for the tiles laid.
    void EvaluateWords();
    // The words of two or more letters, in slot order: what the players vote on.
    std::vector<std::string> ProposedWords() const;
    // The same words as the players read them (model/Pisownia): a blank, laid before or now, in
    // its blank form; a blank of the move whose letter is not chosen yet as a space.
    std::vector<std::string> ShownWords() const;

    // A committed tile as the players are told of it: a capital, or a blank in its blank form,
    // which the board holds as its capital; kNoTile empties the cell.
    void Place(int x, int y, Letter told);
    bool IsTaken(Position cell) const;
    bool IsCentreEmpty() const { return !IsTaken(kCentreCell); }
    // Whether the tile on the cell is a committed blank (the board holds its capital).
    bool IsBlankAt(Position cell) const;

    // Puts the move under vote on the board and empties it. Returns its tiles in entry
    // order as the players are told of them: a blank in its blank form.
    std::vector<ProposedTile> CommitProposal();
    void ClearProposal();

    Zasady rules;
    std::array<std::array<Letter, kBoardSize + 1>, kBoardSize + 1> masterBoard{}; // [x][y], 0 unused
    std::array<ProposedTile, kRackSize> proposedTiles{};
    std::array<BlankChoice, kMaxBlanks> blankChoices{};
    std::array<std::string, kWordSlots> words{};
    std::array<std::string, kWordSlots> shownWords{}; // the same, as ShownWords reads them
    // Each word's points, premiums included, in the same slots; 0 for a slot with no word.
    std::array<int, kWordSlots> wordScores{};
    int moveScore = 0;

private:
    // The cells of the word through (x, y): backwards, then forwards while occupied.
    std::vector<Position> WordCells(Direction direction, int x, int y) const;
    void AddWord(int slot, Direction direction, const ProposedTile& tile);
    std::string ShownWordThrough(Direction direction, int x, int y) const;

    std::array<std::array<bool, kBoardSize + 1>, kBoardSize + 1> blankCells{};
};
