#pragma once
// The game master's whole state between two events, as a value: everything a game needs to go
// on after its host was closed or killed. A move under vote is no part of it (its tiles are
// still on its player's rack, as after a refusal). It reads and writes itself as text, and
// reading refuses anything malformed or inconsistent, the 100 tiles above all.

#include "model/Gracz.h"
#include "model/KlientGry.h"
#include "model/Litery.h"
#include "rules/LimitCzasu.h"
#include "rules/Plansza.h"
#include "rules/Zasady.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct StanGry {
    Zasady rules{};
    bool started = false;
    bool ended = false;
    int playerCount = 0;
    int currentSeat = 1;
    int passCount = 0;
    // [x][y], 0 unused: each tile as the players are told of it, a blank in its blank form.
    std::array<std::array<Letter, kBoardSize + 1>, kBoardSize + 1> board{};
    // The bag from its head: the order of the list its draws take from.
    std::vector<Letter> bag{};
    // Name, score, who plays it; a seat of the game is Named, any other Free.
    std::array<Gracz, kSeatCount + 1> seats{};
    std::array<std::vector<Letter>, kSeatCount + 1> racks{}; // sorted
    std::array<bool, kSeatCount + 1> exchanged{};
    std::array<ProposedTile, kRackSize> lastMove{};
    // The players' time and each seat's time left, every clock stopped; a game without a limit
    // keeps its form of old, without them.
    LimitCzasu limit{};
    std::array<std::chrono::milliseconds, kSeatCount + 1> clocks{};

    std::string Encode() const;
    // Nothing for a text that is not one Encode wrote of a consistent state.
    static std::optional<StanGry> Decode(std::string_view text);

    // The bag, the racks and the board hold exactly the tile set; the seats, the turn, the
    // counts and the last move agree with each other and with the board.
    bool IsConsistent() const;
    bool HoldsTheWholeSet() const;

    friend bool operator==(const StanGry&, const StanGry&) = default;
};
