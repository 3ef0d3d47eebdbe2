#include "ruchy/Punktacja.h"

#include "slownik/IndeksLiter.h"

Punktacja::Punktacja(Zasady rules)
    : rules(rules)
{
    for (int letter = 0; letter < kAlphabetSize; ++letter)
        values[static_cast<std::size_t>(letter)] = rules.Value(CapitalAt(letter));
}

int Punktacja::CrossWordMultiplier(int x, int y) const
{
    // Where the move's word premiums multiply every word, Total applies them all at once.
    return rules.WordPremiumsInEveryWord() ? 1 : rules.WordMultiplier({x, y}, true);
}

// The board holds a committed blank as its capital, as the game master's does.
int Punktacja::BoardPoints(Letter capital, bool blank, int x, int y) const
{
    return rules.TileValue(capital, blank) * rules.LetterMultiplier({x, y}, false);
}
