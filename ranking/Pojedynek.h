#pragma once
// Two players head to head: the finished games where both sat (a game of three or four counts
// for them as their pair's result, as in the ranking), the wins each way and the draws, and for
// each side the mean of their final scores and their best game in those games.

#include "ranking/WynikGry.h"

#include <array>
#include <chrono>

struct StronaPojedynku {
    int wygrane = 0;
    double sredniWynik = 0;
    // The highest final score, and when that game started (the first such game).
    int najlepszaGra = 0;
    std::chrono::sys_seconds kiedyNajlepsza{};

    friend bool operator==(const StronaPojedynku&, const StronaPojedynku&) = default;
};

struct Pojedynek {
    int gry = 0;
    int remisy = 0;
    std::array<StronaPojedynku, 2> strony{};

    // The games in the order they were played; nothing counts when a and b are one player.
    static Pojedynek Policz(const std::vector<WynikGry>& gry, const Zawodnik& a, const Zawodnik& b);

    friend bool operator==(const Pojedynek&, const Pojedynek&) = default;
};
