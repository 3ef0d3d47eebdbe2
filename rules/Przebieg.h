#pragma once
// What a player learns of the game from what it is told: the letters on the board, whose move
// is under vote, and each seat's score. Once an accepted move's tiles and its proposer's new
// score are in, it gives back the move with its words and points, for the players' log of
// moves; it scores a move the player has yet to lay as the game master would; and it counts the
// tiles the player has not seen.

#include "model/KlientGry.h"
#include "model/Litery.h"
#include "rules/Linia.h"
#include "rules/Plansza.h"
#include "rules/Zasady.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// An accepted move as every player can tell it.
struct CommittedMove {
    int seat = 0;
    std::vector<std::string> words; // Windows-1250 capitals, the main word first
    int points = 0;
    std::vector<Position> cells; // of its tiles, in the order told
    std::vector<ProposedTile> tiles{}; // the same tiles as told: a blank in its blank form
    std::vector<std::string> shownWords{}; // the words as the players read them (Plansza::ShownWords)
};

// One letter of the tiles a player has not seen, and how many of it.
struct UnseenLetter {
    Letter letter = kNoTile; // a capital, or the blank
    int count = 0;

    friend bool operator==(const UnseenLetter&, const UnseenLetter&) = default;
};

class Przebieg {
public:
    // The move of this seat goes to the vote (a vote request, or the player's own move).
    void MoveProposedBy(int seat);
    // A committed tile: a capital, or a blank in its blank form. A cell already known is left alone.
    void TileCommitted(int x, int y, Letter letter);
    // A seat's total; the proposer's, after tiles came, finishes its move.
    std::optional<CommittedMove> ScoreChanged(int seat, int score);
    // The words and points of a move of these tiles on the board as told, by the rules: what the
    // game master would find and score (seat 0: nobody's yet). A blank is a space, its letter
    // the next of `blankLetters` (a space: not yet chosen).
    CommittedMove WouldScore(const std::vector<ProposedTile>& tiles, const Zasady& rules,
                             const std::vector<Letter>& blankLetters = {}) const;

    // The tile set less the board and less the player's own tiles, in the alphabet's order,
    // the blank last; letters with none left out.
    std::vector<UnseenLetter> UnseenTiles(const std::vector<Letter>& ownTiles) const;

private:
    Plansza BoardAsTold() const;

    std::array<std::array<Letter, kBoardSize + 1>, kBoardSize + 1> letters{}; // [x][y] as told
    std::vector<ProposedTile> newTiles; // of the move being committed, in the order told
    std::array<int, 5> scores{};
    int proposer = 0;
};
