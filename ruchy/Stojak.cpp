#include "ruchy/Stojak.h"

#include "slownik/IndeksLiter.h"

#include <algorithm>

int Stojak::KindOf(Letter tile) { return tile == kBlank ? kBlankIndex : LetterIndex(tile); }

Stojak::Stojak(const std::vector<Letter>& held)
{
    std::vector<Letter> kept;
    std::copy_if(held.begin(), held.end(), std::back_inserter(kept), IsTileLetter);
    kept.resize(std::min<std::size_t>(kept.size(), kRackSize));
    std::ranges::sort(kept, {}, KindOf);
    size = static_cast<int>(kept.size());
    std::copy(kept.begin(), kept.end(), tiles.begin());
    for (int place = size - 1; place >= 0; --place) {
        const auto letter = static_cast<std::size_t>(KindOf(tiles[static_cast<std::size_t>(place)]));
        ++counts[letter];
        firstPlaces[letter] = static_cast<std::uint8_t>(place);
    }
    for (int letter = 0; letter < kAlphabetSize; ++letter)
        if (counts[static_cast<std::size_t>(letter)] > 0)
            letterMask |= std::uint32_t{1} << letter;
}

std::vector<Letter> Stojak::TilesAt(unsigned places) const
{
    std::vector<Letter> chosen;
    for (int place = 0; place < size; ++place)
        if ((places >> place & 1) != 0)
            chosen.push_back(tiles[static_cast<std::size_t>(place)]);
    return chosen;
}
