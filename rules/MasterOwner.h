#pragma once
// What the game master needs of the program that hosts it: the seat records, each seat's
// player to tell what happens (Krzeslo), what the host's user is told of the others' turns, and
// the journal's events.

#include "model/Gracz.h"
#include "rules/Krzeslo.h"

#include <string>
#include <vector>

struct Zdarzenie;

class MasterOwner {
public:
    virtual ~MasterOwner() = default;

    // The seat records 0..4 (names, scores, presence).
    virtual Gracz& Player(int seat) = 0;
    // The player at seat 1..4 as the game master tells it what happens.
    virtual Krzeslo& Seat(int seat) = 0;

    // What the host's user is told of the others' turns: whose turn it is, a pass, an exchange.
    virtual void TurnGoesTo(int seat) = 0;
    virtual void SeatPassed(int seat) = 0;
    virtual void SeatExchanged(int seat) = 0;
    // The vote refused the proposer's move: the seats that answered no, and the move's words
    // (Windows-1250 capitals). Told before the proposer learns it.
    virtual void MoveVotedDown(int /*proposer*/, const std::vector<int>& /*refusers*/,
                               const std::vector<std::string>& /*words*/)
    {
    }

    // The seat's time ran out; told once.
    virtual void SeatOutOfTime(int /*seat*/) {}

    // An event of the game, for its journal: the master's state has changed (its State() is the
    // state after the event) and no seat has been told of it yet.
    virtual void Record(const Zdarzenie&) {}
};
