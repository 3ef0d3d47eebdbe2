#pragma once
// The analyses kept with their games in the games' file, so that a game analysed once shows its
// analysis at once the next time: each analysed turn in a row of its own, in plain columns, and
// the mean points a player gives away per turn over the games analysed. A new analysis of a game
// replaces the old one in one transaction.

#include "analiza/Analiza.h"
#include "dziennik/Baza.h"

#include <QString>

#include <optional>

// A player's turns over the analysed games, and the points given away in them.
struct Straty {
    int gry = 0;
    int tury = 0;
    int oddane = 0;

    double NaTure() const { return tury == 0 ? 0.0 : static_cast<double>(oddane) / tury; }
};

class Analizy {
public:
    explicit Analizy(const Baza& baza) : baza(baza) {}

    // False, the file left as it was, when it cannot take the analysis.
    bool Zapisz(qint64 gra, const Analiza& analiza) const;
    // The game's stored analysis, the names from its seats; nothing when none is stored or it
    // does not read back.
    std::optional<Analiza> Wczytaj(qint64 gra) const;
    // The turns of the seats of this name in every analysed game.
    Straty Gracza(const QString& imie) const;

private:
    const Baza& baza;
};
