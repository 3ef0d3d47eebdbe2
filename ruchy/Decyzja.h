#pragma once
// What a computer player knows of its turn besides the board and its rack, and what it does
// on it: shared by every level's choice, the simulation and the end search.

#include "ruchy/Ruch.h"

#include <set>
#include <string>
#include <vector>

struct Sytuacja {
    int tilesInBag = 0;                 // as far as the player can tell
    bool exchangeAllowed = true;        // it has not exchanged in this game
    std::set<std::string> avoidedWords{}; // capitals (Windows-1250), e.g. refused this turn
    int opponents = 1;                  // the other players in the game
    int passesInRow = 0;                // passes since the last move or exchange, as far as it can tell
    bool opponentMayExchange = true;    // the next player has not exchanged, as far as it can tell
};

struct Decyzja {
    enum class Rodzaj { Move, Exchange, Pass };

    Rodzaj kind = Rodzaj::Pass;
    Ruch move;                      // Move: its tiles, blank letters and score
    std::vector<std::string> words; // Move: as the game master will list them
    std::vector<Letter> exchanged;  // Exchange: the whole rack, which an exchange gives back
};
