#include "wartosci/Mecz.h"

#include <cstdio>

Mecz Mecz::Play(const Slownik& list, const Zawodnik& first, const Zawodnik& second, int games, std::uint32_t firstSeed)
{
    Mecz match;
    for (int game = 0; game < games / 2 * 2; ++game) {
        const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(game / 2);
        const bool swapped = game % 2 == 1;
        Samogra play(list, swapped ? std::array{second, first} : std::array{first, second}, seed);
        const Samogra::Wynik played = play.Play();
        const int mine = played.scores[swapped ? 1 : 0];
        const int theirs = played.scores[swapped ? 0 : 1];
        match.wins += mine > theirs ? 1 : mine == theirs ? 0.5 : 0;
        match.firstPoints += mine;
        match.secondPoints += theirs;
        match.mismatches += played.scoreMismatches + played.refusedMoves;
        ++match.games;
    }
    return match;
}

std::string Mecz::Summary() const
{
    const double count = games;
    char text[128];
    std::snprintf(text, sizeof text, "%.1f %% wins; mean %.1f to %.1f; game mean %.1f", 100 * WinRate(),
                  static_cast<double>(firstPoints) / count, static_cast<double>(secondPoints) / count,
                  static_cast<double>(firstPoints + secondPoints) / count);
    return text;
}
