#pragma once
// The end of a game of two, searched exactly. Once the bag is empty the tiles a player has not
// seen are its opponent's rack, and what is left of the game holds no chance. Both sides' moves,
// passes and the exchange (with an empty bag it gives back the same tiles, but unlike a pass it
// starts the count of passes anew) are searched to the end: a player going out, or both passing
// twice in a row; the racks are then settled by the rules in force. The search (negamax with
// alpha-beta and a table of the positions already valued, the moves with most points tried
// first) maximises the final difference of the player to move, and gives up when the deadline
// comes first.

#include "ruchy/Decyzja.h"
#include "ruchy/Generator.h"
#include "ruchy/Pozycja.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class Koncowka {
public:
    using Zegar = std::chrono::steady_clock;

    // One side of the end: its tiles, and whether it may still exchange.
    struct Strona {
        std::vector<Letter> rack;
        bool mayExchange = false;
    };

    struct Wynik {
        bool finished = false;     // searched to the end before the deadline
        int difference = 0;        // the player to move's points from here on, less the other's
        std::vector<Decyzja> line; // the best play of both sides, the player to move's first (its words alone)
        long long positions = 0;   // valued, the table's answers included
    };

    // The GADDAG must outlive the search.
    explicit Koncowka(const Graf& gaddag) : generator(gaddag) {}

    // The player to move may not lay a word of `avoidedWords` now. The search gives up at the
    // deadline, or after `mostPositions` positions unless that is 0.
    Wynik Search(const Pozycja& board, const Strona& toMove, const Strona& other, int passesInRow,
                 const std::set<std::string>& avoidedWords, Zegar::time_point deadline, long long mostPositions = 0);

private:
    static constexpr int kPass = -1;
    static constexpr int kExchange = -2;
    static constexpr int kNone = -3;

    enum class Granica : std::uint8_t { Exact, Lower, Upper };
    struct Wpis {
        int value = 0;
        Granica bound = Granica::Exact;
        int best = kNone; // the move's index among those generated, kPass or kExchange
    };
    // What one depth of the search keeps: the board after a move, the moves and their order.
    struct Pietro {
        std::optional<Pozycja> board;
        std::vector<Ruch> moves;
        std::vector<int> order;
    };
    // A position of the search: the board, the side to move, the side that waits, passes in a row.
    struct Stan {
        const Pozycja* board;
        std::uint64_t boardKey;
        const Strona* mover;
        const Strona* waiting;
        int passes;
    };

    int Value(int ply, const Stan& state, int alpha, int beta);
    // What one choice is worth to the side to move: its points, less the other's best from there.
    int Child(int ply, const Stan& state, int choice, const Stojak& rack, int alpha, int beta);
    // The choices in the order they are tried: the table's best first, then by points.
    void Order(int ply, const Stan& state, int tableBest);
    // The final difference of the side to move, when the game ends with these racks.
    int Settled(const std::vector<Letter>& mover, const std::vector<Letter>& waiting, bool moverWentOut) const;
    std::uint64_t Key(const Stan& state) const;
    Pietro& Ply(int ply);
    bool Avoids(const Pozycja& board, const Ruch& move) const;
    // Follows the table's best choices from the root while they are exact.
    std::vector<Decyzja> Line(const Stan& root);

    Generator generator;
    std::deque<Pietro> plies; // a deque, so that a depth's place stays while deeper ones are added
    std::unordered_map<std::uint64_t, Wpis> table;
    const std::set<std::string>* avoided = nullptr;
    const Punktacja* scoring = nullptr;
    Zegar::time_point deadline;
    long long mostPositions = 0;
    long long positions = 0;
    bool aborted = false;
};
