#pragma once
// What a spectator is told of the game, as the wire carries it (the table in protokol/Protokol.h):
// the game as it stands when it comes, then every event that the players all see. Built from
// the seat records, the game master's committed board and its journal's events, never from a
// rack, the move under vote or an exchange's tiles, so none of them can reach a spectator.

#include "model/Gracz.h"
#include "rules/Zdarzenie.h"
#include "rules/Zasady.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

class Mistrz;

namespace transmisja {

// Takes each framed message for the spectators.
using Sink = std::function<void(const std::string& frame)>;

// The host's answer to a new spectator and the game as it stands: names, rules, committed
// tiles, scores and, while the game runs, whose turn it is.
void Restore(const Sink& sink, const std::array<Gracz, 5>& players, const Mistrz& master, bool playing);
// A committed event of the game: a seat named or given up, a move, an exchange, a pass, a seat
// lost or taken back, the end.
void Event(const Sink& sink, const Zdarzenie& event, const std::array<Gracz, 5>& players);
void TurnOf(const Sink& sink, int seat);
// A line of the game's log, Windows-1250.
void Line(const Sink& sink, std::string_view line);

} // namespace transmisja
