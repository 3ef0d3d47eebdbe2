#include "slownik/Czeste.h"

#include "slownik/IndeksLiter.h"
#include "slownik/ListaSlow.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

Czeste::Czeste(std::string_view text) : Czeste(ListaSlow(text)) {}

Czeste::Czeste(const ListaSlow& list) : words(list.Words()) {}

std::optional<Czeste> Czeste::FromFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const ListaSlow list(text);
    if (!list.Problem().empty())
        return std::nullopt;
    return Czeste(list);
}

bool Czeste::Contains(std::string_view capitals) const
{
    if (capitals.size() > static_cast<std::size_t>(Slowo::kMaxLength))
        return false;
    Slowo word;
    for (const char capital : capitals) {
        const int letter = LetterIndex(static_cast<Letter>(capital));
        if (letter < 0)
            return false;
        word.Append(letter);
    }
    return std::ranges::binary_search(words, word);
}
