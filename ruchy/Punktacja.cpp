#include "ruchy/Punktacja.h"

#include "slownik/IndeksLiter.h"

Punktacja::Punktacja(Zasady rules)
    : rules(rules)
{
    for (int letter = 0; letter < kAlphabetSize; ++letter)
        values[static_cast<std::size_t>(letter)] = rules.Value(CapitalAt(letter));
}

// The board holds a committed blank as its capital, as the game master's does.
int Punktacja::BoardPoints(Letter capital, bool blank, int x, int y) const
{
    return rules.TileValue(capital, blank) * rules.LetterMultiplier({x, y}, false);
}
