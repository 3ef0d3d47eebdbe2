#pragma once
// A word list as text, one word per line, reduced to the forms a player may lay.

#include "slownik/Slowo.h"

#include <string_view>
#include <vector>

class ListaSlow {
public:
    // The text is UTF-8 when all of it is valid UTF-8, Windows-1250 otherwise (the two
    // cannot be told apart line by line: "ćśś" in Windows-1250 is valid UTF-8). A line, less
    // the blanks around it, is kept when it is all lower case (a capital marks a proper name or an abbreviation),
    // 2 to 15 of the game's letters, and has a vowel or is one of a few interjections.
    explicit ListaSlow(std::string_view text);

    // The kept forms, sorted, each once.
    const std::vector<Slowo>& Words() const { return words; }

private:
    std::vector<Slowo> words;
};
