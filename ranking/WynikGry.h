#pragma once
// One finished game as the ranking reads it: when it started and every player's final score.
// Names are UTF-8; a computer player is known by its level, so that two computers of one name
// but different strength are two players.

#include <chrono>
#include <compare>
#include <string>
#include <vector>

struct Zawodnik {
    std::string imie;
    // 0: a person; 1..4: a computer player of that level.
    int komputer = 0;

    bool Komputer() const { return komputer > 0; }
    friend auto operator<=>(const Zawodnik&, const Zawodnik&) = default;
};

struct WynikGracza {
    Zawodnik zawodnik;
    int wynik = 0;

    friend bool operator==(const WynikGracza&, const WynikGracza&) = default;
};

struct WynikGry {
    std::chrono::sys_seconds kiedy{};
    std::vector<WynikGracza> gracze{};

    friend bool operator==(const WynikGry&, const WynikGry&) = default;
};
