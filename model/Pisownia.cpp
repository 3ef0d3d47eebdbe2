#include "model/Pisownia.h"

#include "model/Litery.h"

#include <algorithm>
#include <array>

namespace {

// In the alphabet's order, as Alphabet() lists the letters.
constexpr std::array<std::string_view, kAlphabetSize> kCapitals{
    "A", "Ą", "B", "C", "Ć", "D", "E", "Ę", "F", "G", "H", "I", "J", "K", "L", "Ł",
    "M", "N", "Ń", "O", "Ó", "P", "R", "S", "Ś", "T", "U", "W", "Y", "Z", "Ź", "Ż",
};
constexpr std::array<std::string_view, kAlphabetSize> kSmall{
    "a", "ą", "b", "c", "ć", "d", "e", "ę", "f", "g", "h", "i", "j", "k", "l", "ł",
    "m", "n", "ń", "o", "ó", "p", "r", "s", "ś", "t", "u", "w", "y", "z", "ź", "ż",
};

// The letter's place in the alphabet; -1 for any other byte.
int Place(Letter capital)
{
    static const std::array<int, 256> places = [] {
        std::array<int, 256> of{};
        of.fill(-1);
        for (std::size_t at = 0; at < Alphabet().size(); ++at)
            of[Alphabet()[at].capital] = static_cast<int>(at);
        return of;
    }();
    return places[capital];
}

} // namespace

std::string Utf8(std::string_view windows1250)
{
    std::string text;
    for (const char byte : windows1250) {
        const auto letter = static_cast<Letter>(byte);
        if (const int capital = Place(letter); capital >= 0)
            text += kCapitals[static_cast<std::size_t>(capital)];
        else if (const Letter blank = FromBlankForm(letter); blank != kNoTile)
            text += kSmall[static_cast<std::size_t>(Place(blank))];
        else
            text += letter < 0x80 ? byte : '?';
    }
    return text;
}

std::string SlowoGracza(std::string_view windows1250)
{
    std::string word = Utf8(windows1250);
    std::ranges::replace(word, static_cast<char>(kBlank), '?');
    return word;
}
