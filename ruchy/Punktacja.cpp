#include "ruchy/Punktacja.h"

#include "rules/Premie.h"
#include "slownik/IndeksLiter.h"

Punktacja::Punktacja()
{
    for (int letter = 0; letter < kAlphabetSize; ++letter)
        values[static_cast<std::size_t>(letter)] = LetterValue(CapitalAt(letter));
}

// A committed blank counts as its capital here: the board holds the capital, and so does
// the game master's.
int Punktacja::BoardPoints(Letter capital, [[maybe_unused]] bool blank, int x, int y) const
{
    return LetterValue(capital) * LetterMultiplier(x, y);
}
