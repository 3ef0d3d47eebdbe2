#pragma once
// The analysis of a recorded game: the board rebuilt from its events, and each turn whose rack
// the record knows set beside every legal move of that rack (ruchy/Generator): the one with the
// most points, the played move's rank among them, the points given away, and the strong level's
// choice (ruchy/Wybor's level 3: points plus the learned worth of the tiles kept). The master
// level is left out: it thinks up to two seconds a turn, where a whole game must take about one.
//
// The same look at one rack on one board gives a player a hint.

#include "analiza/Analiza.h"
#include "ruchy/Generator.h"
#include "ruchy/Wybor.h"
#include "slownik/Slownik.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What a rack could do on a board: the move with the most points, and the strong level's
// choice when it values another more.
struct Propozycje {
    std::optional<Wariant> best{};        // of several, the one the strong level values most
    std::vector<std::string> bestWords{}; // as the players read them (SlowoGracza), the main word first
    double bestValue = 0;                 // as the strong level values it
    std::optional<WyborSilnego> strong{};
    std::size_t legalMoves = 0;
};

class Analizator {
public:
    // Told after each analysed turn; false stops the analysis there.
    using Postep = std::function<bool(std::size_t done, std::size_t total)>;

    // The list and the table must outlive it.
    Analizator(const Slownik& words, const Zostawki& leaves);

    // Analyse ends once `flag` is set, within the turn under way, which is left out; nothing
    // stops it but its progress while the flag is null.
    void StopWhen(const std::atomic<bool>* flag);

    // Every turn of the game whose rack is known, in order. Events before the start and those
    // that change no board (seats lost and taken back) only name the players.
    Analiza Analyse(const std::vector<Zdarzenie>& events, const Postep& progress = {});

    // The rack on the board; `situation` says how many tiles are in the bag and whether the
    // player may still exchange, as the strong level weighs them.
    Propozycje Look(const Pozycja& board, const std::vector<Letter>& rack, const Sytuacja& situation);

    // How many turns of the events Analyse would look at.
    static std::size_t TurnsToAnalyse(const std::vector<Zdarzenie>& events);

private:
    // The best move and the strong level's choice, whether or not they are the same move.
    Propozycje Generate(const Pozycja& board, const std::vector<Letter>& rack, const Sytuacja& situation);
    // One turn of a known rack: a move, an exchange or a pass.
    OcenaRuchu Assess(const Pozycja& board, const Zdarzenie& event, const Sytuacja& situation);
    // The generated move whose tiles are the played ones, if the list makes it legal.
    const Ruch* Generated(const std::vector<ProposedTile>& played, int points) const;

    const Slownik& words;
    const std::atomic<bool>* stop = nullptr;
    const Zostawki& leaves;
    Generator generator;
    Wybor strongLevel;
    std::vector<Ruch> moves; // every legal move of the last rack looked at
};
