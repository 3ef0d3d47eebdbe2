#pragma once
// A short game written by hand for the analysis, with the word list it is counted by: Ala opens
// with KOT from the rack AKOTYAA where KOTY made 14 (eight moves above KOT's 10 among 26), then
// Ola exchanges the rack YOAAAAA, which could have laid KOTY for 7.

#include "rules/Zdarzenie.h"

#include <string>
#include <string_view>
#include <vector>

namespace partia_reczna {

inline const std::vector<std::string_view> kWords{"kot", "koty", "ty", "to", "ok"};

inline Gracz Seat(std::string name)
{
    Gracz seat;
    seat.name = std::move(name);
    seat.state = SeatState::Named;
    return seat;
}

inline std::vector<Letter> Letters(std::string_view capitals) { return {capitals.begin(), capitals.end()}; }

inline std::vector<Zdarzenie> Events()
{
    using Rodzaj = Zdarzenie::Rodzaj;
    Zdarzenie start{.rodzaj = Rodzaj::Start};
    start.seats[1] = Seat("Ala");
    start.seats[2] = Seat("Ola");
    // KOT across from the centre: (2 + 1 + 2) × 2 by the program's rules.
    return {start,
            {.rodzaj = Rodzaj::Ruch, .seat = 1, .tiles = {{'K', 8, 8}, {'O', 9, 8}, {'T', 10, 8}}, .words = {"KOT"},
             .points = 10, .total = 10, .rackBefore = Letters("AKOTYAA")},
            {.rodzaj = Rodzaj::Wymiana, .seat = 2, .rackBefore = Letters("YOAAAAA")}};
}

} // namespace partia_reczna
