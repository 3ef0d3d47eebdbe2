#pragma once
// One seat's record: name (Windows-1250 bytes), score and who sits in it.

#include <string>

// Nobody sits in the seat; a connection sits in it whose player has not told its name yet; a
// player whose name is known.
enum class SeatState { Free, Taken, Named };

class Gracz {
public:
    virtual ~Gracz() = default;

    bool IsTaken() const { return state != SeatState::Free; }

    int score = 0;
    std::string name;
    SeatState state = SeatState::Free;
};
