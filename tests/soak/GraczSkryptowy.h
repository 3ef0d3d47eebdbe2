#pragma once
// A scripted player at one copy of the game. On its turn it lays a random legal placement,
// exchanges its rack (once a game, now and then) or passes; asked about a move it mostly
// accepts. It draws from a generator of its own, so a seed replays its choices.

#include "support/Stol.h"

#include "rules/Plansza.h"

#include <optional>
#include <random>
#include <vector>

class GraczSkryptowy {
public:
    // A move sent to the game master: its tiles and blank letters as "S" carries them.
    struct Move {
        std::vector<ProposedTile> tiles;
        std::vector<Letter> blankLetters;
    };

    // passPercent: how often it passes at a turn instead of looking for a placement.
    GraczSkryptowy(Kopia& copy, unsigned seed, int passPercent);

    // Whether the game waits for this player: its turn, and its window still open.
    bool HasTurn() const;
    // Takes back any tiles refused earlier, then lays, exchanges or passes. Returns the
    // move when it laid one.
    std::optional<Move> Play();

private:
    std::optional<std::vector<Position>> FindPlacement();
    Move Lay(const std::vector<Position>& cells);
    Letter AnyCapital();

    Kopia& copy;
    std::mt19937 random;
    int passPercent;
};
