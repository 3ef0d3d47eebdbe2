#include "rules/Zasady.h"

#include "rules/Premie.h"

namespace {

constexpr Letter kZDot = 0xAF;   // Ż
constexpr Letter kZAcute = 0x8F; // Ź
constexpr int kFullRackBonus = 50;

} // namespace

int Zasady::Value(Letter capital) const
{
    if (kind == Rodzaj::Klasyczne && (capital == kZDot || capital == kZAcute))
        return LetterValue(capital == kZDot ? kZAcute : kZDot);
    return LetterValue(capital);
}

int Zasady::TileValue(Letter letter, bool committedBlank) const
{
    return committedBlank && kind == Rodzaj::Klasyczne ? 0 : Value(letter);
}

int Zasady::LetterMultiplier(Position cell, bool laidNow) const
{
    return laidNow || kind == Rodzaj::Programu ? ::LetterMultiplier(cell.x, cell.y) : 1;
}

int Zasady::WordMultiplier(Position tile, bool inWord) const
{
    return inWord || WordPremiumsInEveryWord() ? ::WordMultiplier(tile.x, tile.y) : 1;
}

int Zasady::Bonus(int tilesLaid) const
{
    return kind == Rodzaj::Klasyczne && tilesLaid == kRackSize ? kFullRackBonus : 0;
}

std::optional<Zasady> Zasady::Decode(std::string_view payload)
{
    if (payload.size() != 1)
        return std::nullopt;
    for (const Rodzaj known : {Rodzaj::Programu, Rodzaj::Klasyczne})
        if (payload[0] == static_cast<char>(known))
            return Zasady(known);
    return std::nullopt;
}
