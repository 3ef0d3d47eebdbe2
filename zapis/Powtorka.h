#pragma once
// A recorded game step by step, as its replay shows it: the start on an empty board, then each
// turn played (a move, an exchange or a pass) with the board after it, the cells of its tiles,
// its line in the move list, its words with their points, the rack before it when the copy knew
// it, and every seat's total after it. Windows-1250 bytes.

#include "zapis/Partia.h"
#include "zapis/PlanszaPartii.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct KrokPowtorki {
    // 0 at the start; the turn's seat.
    int seat = 0;
    Zdarzenie::Rodzaj rodzaj = Zdarzenie::Rodzaj::Start;
    // "14. Ala: ŻÓŁW 8H poziomo (+34) 212", "15. Ola: wymiana", "16. Ala: pas"; empty at the start.
    // In a game with clocks the turn's time follows: "16. Ala: pas, 0:42".
    std::string line{};
    std::vector<SlowoRuchu> words{};
    std::optional<std::vector<Letter>> rackBefore{};
    std::vector<Position> cells{};
    // [x][y], 1..15: a capital, a blank's lower-case letter, or kNoTile.
    std::array<std::array<Letter, kBoardSize + 1>, kBoardSize + 1> board{};
    std::array<int, kSeatCount + 1> totals{};
    // In a game with clocks, each seat's time left after the step (none below zero under the
    // Polish rule).
    std::array<std::chrono::milliseconds, kSeatCount + 1> clocks{};
};

class Powtorka {
public:
    explicit Powtorka(const Partia& partia);

    // The start first, then one step a turn.
    const std::vector<KrokPowtorki>& Kroki() const { return steps; }
    // The seats as they sat at the start, with their final scores once the game is over.
    const std::array<Gracz, kSeatCount + 1>& Gracze() const { return seats; }
    bool Skonczona() const { return finished; }
    const Zasady& Reguly() const { return rules; }
    const LimitCzasu& Limit() const { return limit; }
    const std::string& Data() const { return date; }

private:
    void Turn(const Zdarzenie& event, PlanszaPartii& board);

    std::vector<KrokPowtorki> steps;
    std::array<Gracz, kSeatCount + 1> seats{};
    LimitCzasu limit;
    Zasady rules;
    std::string date;
    bool finished = false;
};
