#pragma once
// The board of a recorded game, move after move: which letters lie where (a blank's cell known
// as such), and how a move reads in a game's record: the cell of its word's first letter, the
// direction, and the word as it reads on the board, letters already there in parentheses and a
// blank's letter in lower case. A move of one tile reads along the longer of its two words,
// across when they are equal.

#include "rules/Linia.h"
#include "rules/Plansza.h"

#include <optional>
#include <string>
#include <vector>

struct OpisRuchu {
    Position start{};
    Direction direction = Direction::Horizontal;
    // Windows-1250: "A(K)T", "(KO)t".
    std::string word{};
    // The main word's letters alone, as the board shows it: "AKT", "KOt".
    std::string plainWord{};
};

// A word a move forms as the players read it (a blank's letter in lower case), and its points
// with the premiums under the move's tiles.
struct SlowoRuchu {
    std::string word{};
    int points = 0;

    friend bool operator==(const SlowoRuchu&, const SlowoRuchu&) = default;
};

class PlanszaPartii {
public:
    // An empty board; the rules score a move's words.
    explicit PlanszaPartii(const Zasady& rules = {});

    // "8H" for a word across from row 8, column H; "H8" for a word down.
    static std::string Komorka(Position start, Direction direction);

    // How a move of these tiles (a blank in its blank form) reads on the board as it lies now.
    // Nothing when a tile is off the board, on a taken cell or out of one line.
    std::optional<OpisRuchu> Opisz(const std::vector<ProposedTile>& tiles) const;
    // The tiles a move of its record lays: the word's letters outside parentheses from its
    // start along its direction. Nothing when they do not fit the board as it lies: a letter in
    // parentheses that is not there, a letter outside them on a taken cell, a word that goes on
    // past either end or off the board, or no tile laid.
    std::optional<std::vector<ProposedTile>> Plytki(Position start, Direction direction, std::string_view word) const;
    // The words a move of these tiles forms, the main word first, as the game master finds them.
    std::vector<std::string> Slowa(const std::vector<ProposedTile>& tiles) const;
    // The same words, each with its points by the rules, without the bonus for a full rack.
    std::vector<SlowoRuchu> SlowaZPunktami(const std::vector<ProposedTile>& tiles) const;

    // Whether the tile set holds this rack (a blank as kBlank) beside the tiles on the board.
    bool Miesci(const std::vector<Letter>& rack) const;

    // Lays a move's tiles on the board; a tile off the board is left out.
    void Poloz(const std::vector<ProposedTile>& tiles);

    // The letter on the cell as the board shows it: a capital, a blank's lower-case letter, or
    // kNoTile.
    Letter Litera(Position cell) const;

private:
    // The board with the move's tiles proposed on it and its words evaluated.
    Plansza Proponuj(const std::vector<ProposedTile>& tiles) const;
    // The run of taken cells through the cell along the direction, with these tiles counted.
    std::vector<Position> Przebieg(Position cell, Direction direction, const std::vector<ProposedTile>& tiles) const;
    Plansza plansza;
};
