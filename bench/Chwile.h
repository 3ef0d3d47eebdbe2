#pragma once
// What a scripted copy of the game did, and when. The benchmark's processes print their
// events when they end; the runner reads them back and lines them up by time.

#include "protokol/Protokol.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Chwila {
    enum Kind : char {
        MoveSent = protocol::Move,
        PassSent = protocol::Pass,
        MoveRefused = protocol::MoveRefused,
        VoteAsked = protocol::VoteRequest,
        TurnBegan = protocol::YourTurn,
    };

    Kind kind;
    int seat;
    std::int64_t at; // pomiar::Now()
    int bytes = 0;   // the frame's size, for a move sent
};

// "EV <kind> <seat> <at> <bytes>"
std::string ToLine(const Chwila& event);
std::optional<Chwila> EventFromLine(std::string_view line);

using Chwile = std::vector<Chwila>;
