#pragma once
// The rules a game keeps score by, chosen by the host: the program's own, or the classic
// rules Polish players know. One value says which, and answers everything that follows from
// it: what a tile is worth, how premiums count, the bonus for a full rack laid and the
// settling of the racks at the end. The program's rules are the default, and a client
// assumes them until its host says otherwise.

#include "model/Litery.h"
#include "rules/Linia.h"

#include <optional>
#include <string>
#include <string_view>

class Zasady {
public:
    // The byte of each kind is its name on the wire.
    enum class Rodzaj : char { Programu = 'P', Klasyczne = 'K' };

    constexpr Zasady() = default;
    constexpr explicit Zasady(Rodzaj kind) : kind(kind) {}

    Rodzaj Kind() const { return kind; }

    // A capital's value; 0 for any other byte. The classic rules swap Ż (5) and Ź (9).
    int Value(Letter capital) const;
    // What a tile on the board adds to a word before its premium: a blank laid now is a space
    // and worth nothing; a committed blank (held as its capital) keeps the capital's value under
    // the program's rules and stays at 0 under the classic ones.
    int TileValue(Letter letter, bool committedBlank) const;
    // How often the letter on the cell counts: the program's letter premiums hold for good,
    // the classic ones only under a tile laid in the move being scored.
    int LetterMultiplier(Position cell, bool laidNow) const;
    // What the word premium under a tile of this move does to a word of the move: the
    // program's multiply every word, the classic ones only the words through their square.
    int WordMultiplier(Position tile, bool inWord) const;
    bool WordPremiumsInEveryWord() const { return kind == Rodzaj::Programu; }
    // Added to a move that lays this many tiles: 50 for all seven, by the classic rules.
    int Bonus(int tilesLaid) const;
    // Whether the game's end settles the tiles left on the racks (the classic rules do).
    bool SettlesRacks() const { return kind == Rodzaj::Klasyczne; }

    // The extension message's payload: the kind's byte.
    std::string Encode() const { return std::string(1, static_cast<char>(kind)); }
    // The rules a payload names; nothing for any other payload.
    static std::optional<Zasady> Decode(std::string_view payload);

    friend bool operator==(const Zasady&, const Zasady&) = default;

private:
    Rodzaj kind = Rodzaj::Programu;
};

inline constexpr Zasady kZasadyKlasyczne{Zasady::Rodzaj::Klasyczne};

// No game comes near it, in points or in a total, either way: a score beyond it, off the wire or
// in a record, is believed by nobody, and no sum of such scores overflows.
inline constexpr int kNajwiecejPunktow = 100000;
