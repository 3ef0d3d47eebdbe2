/*
 * Holds the alphabet as one table and the full tile set as one string, both in Windows-1250 bytes.
 * Lookups by capital share FindCapital, while FromBlankForm searches the same table by its other
 * column. Nothing here changes after it is built, so references and pointers into the data stay
 * valid.
 */
#include "model/Litery.h"

#include <algorithm>

namespace {

// Each row gives the capital, its blank form, its value and its number of tiles: A is 0x41, 0x61,
// worth 1, with 9 tiles. The counts add up to 98, and two blanks make 100.
constexpr std::array<LetterInfo, kAlphabetSize> kAlphabet{{
    {0x41, 0x61, 1, 9}, // A
    {0xA5, 0xB9, 5, 1}, // Ą
    {0x42, 0x62, 3, 2}, // B
    {0x43, 0x63, 2, 3}, // C
    {0xC6, 0xE6, 6, 1}, // Ć
    {0x44, 0x64, 2, 3}, // D
    {0x45, 0x65, 1, 7}, // E
    {0xCA, 0xEA, 5, 1}, // Ę
    {0x46, 0x66, 5, 1}, // F
    {0x47, 0x67, 3, 2}, // G
    {0x48, 0x68, 3, 2}, // H
    {0x49, 0x69, 1, 8}, // I
    {0x4A, 0x6A, 3, 2}, // J
    {0x4B, 0x6B, 2, 3}, // K
    {0x4C, 0x6C, 2, 3}, // L
    {0xA3, 0xB3, 3, 2}, // Ł
    {0x4D, 0x6D, 2, 3}, // M
    {0x4E, 0x6E, 1, 5}, // N
    {0xD1, 0xF1, 7, 1}, // Ń
    {0x4F, 0x6F, 1, 6}, // O
    {0xD3, 0xF3, 5, 1}, // Ó
    {0x50, 0x70, 2, 3}, // P
    {0x52, 0x72, 1, 4}, // R
    {0x53, 0x73, 1, 4}, // S
    {0x8C, 0x9C, 5, 1}, // Ś
    {0x54, 0x74, 2, 3}, // T
    {0x55, 0x75, 3, 2}, // U
    {0x57, 0x77, 1, 4}, // W
    {0x59, 0x79, 2, 4}, // Y
    {0x5A, 0x7A, 1, 5}, // Z
    {0x8F, 0x9F, 5, 1}, // Ź
    {0xAF, 0xBF, 9, 1}, // Ż
}};

// Bag filling order, ten tiles a line; ' ' is a blank.
constexpr char kFillOrder[] =
    "NNNEEKLLL\xA3"
    "\xA3MMMN AAAA"
    "C\xC6" "DDDGHHII"
    "EE\xCA" "FGIJJKK"
    "ZZ\x8F\xAF IIIII"
    "EEEN\xD1RRRRS"
    "SSS\x8CTOOOOO"
    "TTUUWAAAAA"
    "O\xD3PPPWWWYY"
    "\xA5" "BBCCYYZZZ";
// The literal ends with a zero byte, hence 101 bytes for 100 tiles. Only the length is checked, so
// the letters must be kept in step with the counts in kAlphabet by hand. The breaks inside some
// lines, as before "DDDGHHII", end a hex escape that would otherwise take in the next letter.
static_assert(sizeof(kFillOrder) == kTileSetSize + 1);

const LetterInfo* FindCapital(Letter letter)
{
    const auto it = std::find_if(kAlphabet.begin(), kAlphabet.end(),
                                 [letter](const LetterInfo& info) { return info.capital == letter; });
    return it == kAlphabet.end() ? nullptr : &*it;
}

} // namespace

const std::array<LetterInfo, kAlphabetSize>& Alphabet() { return kAlphabet; }

int LetterValue(Letter letter)
{
    const LetterInfo* info = FindCapital(letter);
    return info ? info->value : 0;
}

Letter ToBlankForm(Letter capital)
{
    const LetterInfo* info = FindCapital(capital);
    // The fallback equals the form of Ą, so the way back is not exact: a blank, 0x20, gives 0xB9,
    // which FromBlankForm turns into 0xA5.
    return info ? info->blankForm : Letter{0xB9};
}

Letter FromBlankForm(Letter form)
{
    const auto it = std::find_if(kAlphabet.begin(), kAlphabet.end(),
                                 [form](const LetterInfo& info) { return info.blankForm == form; });
    return it == kAlphabet.end() ? kNoTile : it->capital;
}

bool IsGameLetter(Letter letter) { return FindCapital(letter) != nullptr; }

bool IsTileLetter(Letter letter) { return letter == kBlank || IsGameLetter(letter); }

const std::array<Letter, kTileSetSize>& TileSet()
{
    // Built once, at the first call. Copying exactly 100 characters leaves out the closing zero,
    // and the conversion to Letter makes bytes such as 0xA3 positive even where char is signed.
    static const std::array<Letter, kTileSetSize> tiles = [] {
        std::array<Letter, kTileSetSize> result{};
        std::copy_n(kFillOrder, kTileSetSize, result.begin());
        return result;
    }();
    return tiles;
}
