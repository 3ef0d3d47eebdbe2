#include "model/ZbiorLiter.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <random>

ZbiorLiter::RandomSource ZbiorLiter::SeededOnce()
{
    std::random_device device;
    std::array<unsigned int, std::mt19937::state_size> seed{};
    std::generate(seed.begin(), seed.end(), std::ref(device));
    std::seed_seq sequence(seed.begin(), seed.end());
    // Shared, so that a copy of the source draws on from the same generator.
    auto generator = std::make_shared<std::mt19937>(sequence);
    return [generator] { return static_cast<unsigned int>((*generator)()); };
}

ZbiorLiter::ZbiorLiter(RandomSource random)
    : random(random ? std::move(random) : SeededOnce())
{
}

void ZbiorLiter::AddLetter(Letter letter) { tiles.push_front(letter); }

void ZbiorLiter::RemoveLetter(Letter letter)
{
    auto before = tiles.before_begin();
    for (auto it = tiles.begin(); it != tiles.end(); before = it++) {
        if (*it == letter) {
            tiles.erase_after(before);
            return;
        }
    }
}

int ZbiorLiter::ContainsLetter(Letter letter) const
{
    return std::find(tiles.begin(), tiles.end(), letter) != tiles.end() ? 1 : 0;
}

int ZbiorLiter::CountLetters() const
{
    return static_cast<int>(std::distance(tiles.begin(), tiles.end()));
}

Letter ZbiorLiter::DrawLetter()
{
    const int count = CountLetters();
    if (count == 0)
        return kNoTile;
    const unsigned int value = random();
    auto before = std::next(tiles.before_begin(), static_cast<long>(value % static_cast<unsigned int>(count)));
    const Letter letter = *std::next(before);
    tiles.erase_after(before);
    return letter;
}
