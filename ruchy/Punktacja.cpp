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

std::vector<int> Punktacja::Settlement(const std::vector<std::vector<Letter>>& racks, int wentOut) const
{
    std::vector<int> points(racks.size());
    if (!rules.SettlesRacks())
        return points;
    int left = 0;
    for (std::size_t player = 0; player < racks.size(); ++player) {
        for (const Letter tile : racks[player])
            points[player] -= rules.Value(tile);
        left -= points[player];
    }
    if (wentOut >= 0)
        points[static_cast<std::size_t>(wentOut)] += left;
    return points;
}
