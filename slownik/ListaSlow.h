#pragma once
// A word list as text, one word per line, reduced to the forms a player may lay.

#include "slownik/Slowo.h"

#include <string>
#include <string_view>
#include <vector>

class ListaSlow {
public:
    // Each line is read on its own: as UTF-8 where it is valid UTF-8 of the game's letters,
    // otherwise in the list's one-byte encoding, Windows-1250 or ISO-8859-2, whichever reads
    // more of those lines as the game's letters (Windows-1250 on a tie); the two place ą, ś, ź
    // and their capitals differently and agree on the other letters. A Windows-1250 line can
    // be valid UTF-8 of other characters ("ćśś" is a CJK character there), so UTF-8 is taken
    // only where it gives letters. A stray byte in a UTF-8 list thus makes its line one-byte
    // text: "kot\xB9" is "kotą", and a line that mixes it with UTF-8 letters reads as no word.
    //
    // A line, less the blanks around it, is usable when it is one or more of the game's letters
    // in either case; it is kept when it is all lower case (a capital marks a proper name or an
    // abbreviation), 2 to 15 letters, and has a vowel or is one of a few interjections.
    explicit ListaSlow(std::string_view text);

    // The kept forms, sorted, each once.
    const std::vector<Slowo>& Words() const { return words; }

    // Why the text is no word list, in Polish, naming the first bad line; empty when it is one.
    // A NUL byte makes it no text at all, and fewer than half of its lines that are not blank
    // being usable makes it something else than a list of words (or a list in an encoding it
    // cannot read).
    const std::string& Problem() const { return problem; }

private:
    std::vector<Slowo> words;
    std::string problem;
};
