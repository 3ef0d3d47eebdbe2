#include "rules/Premie.h"

#include "model/KlientGry.h"

#include <array>
#include <string_view>

namespace {

// Rows 1 to 15, columns A to O. T triple word, D double word, t triple letter,
// d double letter, '.' plain.
constexpr std::array<std::string_view, kBoardSize> kLayout{{
    "T..d...T...d..T",
    ".D...t...t...D.",
    "..D...d.d...D..",
    "d..D...d...D..d",
    "....D.....D....",
    ".t...t...t...t.",
    "..d...d.d...d..",
    "T..d...D...d..T",
    "..d...d.d...d..",
    ".t...t...t...t.",
    "....D.....D....",
    "d..D...d...D..d",
    "..D...d.d...D..",
    ".D...t...t...D.",
    "T..d...T...d..T",
}};

Premium FromMark(char mark)
{
    switch (mark) {
    case 'T': return Premium::TripleWord;
    case 'D': return Premium::DoubleWord;
    case 't': return Premium::TripleLetter;
    case 'd': return Premium::DoubleLetter;
    default: return Premium::None;
    }
}

} // namespace

Premium PremiumAt(int x, int y)
{
    if (!IsOnBoard(x, y))
        return Premium::None;
    return FromMark(kLayout[y - 1][x - 1]);
}

bool IsDoubleLetter(int x, int y) { return PremiumAt(x, y) == Premium::DoubleLetter; }
bool IsTripleLetter(int x, int y) { return PremiumAt(x, y) == Premium::TripleLetter; }
bool IsDoubleWord(int x, int y) { return PremiumAt(x, y) == Premium::DoubleWord; }
bool IsTripleWord(int x, int y) { return PremiumAt(x, y) == Premium::TripleWord; }

int LetterMultiplier(int x, int y)
{
    if (IsDoubleLetter(x, y))
        return 2;
    return IsTripleLetter(x, y) ? 3 : 1;
}

int WordMultiplier(int x, int y)
{
    if (IsDoubleWord(x, y))
        return 2;
    return IsTripleWord(x, y) ? 3 : 1;
}
