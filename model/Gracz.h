#pragma once
// One seat's record: name (Windows-1250 bytes), score, who sits in it and whether a computer plays it.

#include <string>

// Nobody sits in the seat; a connection sits in it whose player has not told its name yet; a
// player whose name is known; a player who lost its connection during the game, whose seat waits
// for it with its name, score, rack and place in the turn order.
enum class SeatState { Free, Taken, Named, Vacant };

inline constexpr int kSeatCount = 4; // seats 1..4; 0 is the game master

class Gracz {
public:
    virtual ~Gracz() = default;

    bool IsTaken() const { return state != SeatState::Free; }
    // Somebody is there to be told what happens and to answer.
    bool IsPresent() const { return state == SeatState::Taken || state == SeatState::Named; }

    int score = 0;
    std::string name;
    SeatState state = SeatState::Free;
    // 0: a person plays the seat; 1..4: a computer player of that level, which the host started
    // and starts again for a resumed game.
    int computerLevel = 0;

    friend bool operator==(const Gracz&, const Gracz&) = default;
};
