#include "analiza/Pisownia.h"

#include "model/Litery.h"
#include "slownik/IndeksLiter.h"

#include <array>

namespace {

// By letter index, in the alphabet's order.
constexpr std::array<std::string_view, kAlphabetSize> kCapitals{
    "A", "Ą", "B", "C", "Ć", "D", "E", "Ę", "F", "G", "H", "I", "J", "K", "L", "Ł",
    "M", "N", "Ń", "O", "Ó", "P", "R", "S", "Ś", "T", "U", "W", "Y", "Z", "Ź", "Ż",
};
constexpr std::array<std::string_view, kAlphabetSize> kSmall{
    "a", "ą", "b", "c", "ć", "d", "e", "ę", "f", "g", "h", "i", "j", "k", "l", "ł",
    "m", "n", "ń", "o", "ó", "p", "r", "s", "ś", "t", "u", "w", "y", "z", "ź", "ż",
};

} // namespace

std::string Utf8(std::string_view windows1250)
{
    std::string text;
    for (const char byte : windows1250) {
        const auto letter = static_cast<Letter>(byte);
        if (const int capital = LetterIndex(letter); capital >= 0)
            text += kCapitals[static_cast<std::size_t>(capital)];
        else if (const Letter blank = FromBlankForm(letter); blank != kNoTile)
            text += kSmall[static_cast<std::size_t>(LetterIndex(blank))];
        else
            text += letter < 0x80 ? byte : '?';
    }
    return text;
}
