/*
 * Streams an event as one braced line; GoogleTest finds PrintTo by argument-dependent lookup when
 * it prints a value, and optional parts appear only when they are filled.
 */
#pragma once
// How a test shows a game's event when an expectation fails.

#include "rules/Zdarzenie.h"

#include <ostream>

inline void PrintTo(const Zdarzenie& event, std::ostream* out)
{
    *out << "{kind " << static_cast<int>(event.rodzaj) << ", seat " << event.seat;
    if (!event.name.empty())
        *out << ", name " << event.name;
    // The casts print the letter's numeric code, whatever type the letter has.
    for (const ProposedTile& tile : event.tiles)
        *out << ' ' << static_cast<int>(tile.letter) << '@' << tile.x << ',' << tile.y;
    for (const std::string& word : event.words)
        *out << " \"" << word << '"';
    *out << ", +" << event.points << " = " << event.total;
    if (event.rackBefore)
        *out << ", rack of " << event.rackBefore->size();
    // Seats count from 1; index 0 is skipped.
    for (int seat = 1; seat <= kSeatCount; ++seat)
        if (event.seats[seat].IsTaken())
            *out << ", seat " << seat << ' ' << event.seats[seat].name << ' ' << event.seats[seat].score;
    *out << '}';
}
