#pragma once
// What the game master needs of the program that hosts it: delivery of messages to
// seats and the few things it does to the host's own side directly.

#include "model/Gracz.h"
#include "model/Litery.h"

#include <string>
#include <string_view>
#include <vector>

struct Zdarzenie;

class MasterOwner {
public:
    virtual ~MasterOwner() = default;

    virtual void DeliverMessage(int seat, char digit, char code, std::string_view payload) = 0;
    // The seat records 0..4 (names, scores, presence).
    virtual Gracz& Player(int seat) = 0;

    // The end of the game at the host: its own player's turn over, the final scores shown
    // (that copy then closes), the game marked over.
    virtual void EndOwnTurn() = 0;
    virtual void ShowFinalScores() = 0;
    virtual void SetGameOver() = 0;

    // A tile of the last accepted move shown on the host's own board and marked taken.
    virtual void ShowLastMoveTile(int x, int y, Letter letter) = 0;
    // The host's own player passed or exchanged.
    virtual void ClearOwnFirstMove() = 0;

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
