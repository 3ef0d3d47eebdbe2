#pragma once
// How a move is scored, in one place, so that the generator adds and multiplies without
// knowing the rules behind the numbers; it scores a move as rules/Plansza does, by the rules
// of the game (rules/Zasady). By the program's rules a letter premium counts every time a word
// passes over its square, the word premiums under the move's tiles multiply every word the
// move forms, a blank laid now is worth nothing and a committed blank its capital's full value.
// By the classic rules premiums count only under the tiles laid now, a word premium only in
// the words through its square, a blank never, and a move of seven tiles earns a bonus.
//
// The generator keeps a Suma while it lays tiles along a line: the tiles of the main word,
// the cross words, and the move's word multiplier, and asks Total for the move's points.
// What differs between the rules is settled once a cell, in its crossWordMultiplier, and once
// a move, in Total, so that laying a tile costs the same by either.

#include "model/Litery.h"
#include "rules/Zasady.h"

#include <array>
#include <cstdint>
#include <vector>

// One board cell as a line of moves sees it: its premiums, and what the committed tiles
// around it are worth.
struct Komorka {
    std::uint32_t crossCheck = 0; // letters the word across the line allows here; all when there is none
    std::int8_t letter = -1;      // the committed letter index, or -1 for a free cell
    std::uint8_t letterMultiplier = 1;
    std::uint8_t wordMultiplier = 1;
    std::uint8_t crossWordMultiplier = 1; // what a tile laid here multiplies its cross word by alone
    bool hasCrossWord = false;    // a committed tile beside it across the line
    bool anchor = false;          // free, with a committed neighbour (or the centre of an empty board)
    bool beforeAnchor = false;    // free, not an anchor: a move may lay a tile here left of its anchor
    std::int16_t boardPoints = 0; // a committed tile's points in every word over it
    std::int16_t crossPoints = 0; // the committed part of the word across the line through this cell

    friend bool operator==(const Komorka&, const Komorka&) = default;
};

class Punktacja {
public:
    // Points of a move being laid, so far.
    struct Suma {
        int mainWord = 0;
        int crossWords = 0; // each already multiplied by its crossWordMultiplier
        int multiplier = 1;
    };

    explicit Punktacja(Zasady rules = {});

    // What a committed tile adds to each word over its cell.
    int BoardPoints(Letter capital, bool blank, int x, int y) const;
    // What a tile laid on the cell multiplies its cross word by, before Total.
    int CrossWordMultiplier(int x, int y) const;

    // A committed tile of the main word.
    static void Pass(Suma& sum, const Komorka& cell) { sum.mainWord += cell.boardPoints; }

    // A tile laid now, letter index 0..31, on a free cell.
    void Lay(Suma& sum, const Komorka& cell, int letter, bool blank) const
    {
        const int points = blank ? 0 : values[static_cast<std::size_t>(letter)] * cell.letterMultiplier;
        sum.mainWord += points;
        sum.multiplier *= cell.wordMultiplier;
        if (cell.hasCrossWord)
            sum.crossWords += (cell.crossPoints + points) * cell.crossWordMultiplier;
    }

    // The points of a move of `tiles` tiles once all are laid.
    int Total(const Suma& sum, int tiles) const
    {
        const int crossWords = rules.WordPremiumsInEveryWord() ? sum.multiplier * sum.crossWords : sum.crossWords;
        return sum.multiplier * sum.mainWord + crossWords + rules.Bonus(tiles);
    }

    // What the end of the game adds to each player's points: by the rules that settle the
    // racks, each loses what its rack is worth, and the one who went out (none: -1) gains it all.
    std::vector<int> Settlement(const std::vector<std::vector<Letter>>& racks, int wentOut) const;

    const Zasady& Rules() const { return rules; }

private:
    Zasady rules;
    std::array<int, kAlphabetSize> values{}; // by letter index
};
