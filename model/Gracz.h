#pragma once
// One seat's record: name (Windows-1250 bytes), score and who sits in it.

#include <string>

// Nobody sits in the seat; a connection sits in it whose player has not told its name yet; a
// player whose name is known; a player who lost its connection during the game, whose seat waits
// for it with its name, score, rack and place in the turn order.
enum class SeatState { Free, Taken, Named, Vacant };

class Gracz {
public:
    virtual ~Gracz() = default;

    bool IsTaken() const { return state != SeatState::Free; }
    // Somebody is there to be told what happens and to answer.
    bool IsPresent() const { return state == SeatState::Taken || state == SeatState::Named; }

    int score = 0;
    std::string name;
    SeatState state = SeatState::Free;
};
