#pragma once
// The state of a seated game object, taken once so that a fuzzer can put the game back after
// every input: building a seated game again costs far more than most inputs. It holds every
// field of the game but its player, its network, its endpoints, its timers and what was set
// before the session began (the server's address and the limits), which stay as they are; the
// game master is put back only on the host, since only the host's runs the game.

#include "net/Rozgrywka.h"

#include <array>
#include <string>

class MigawkaGry {
public:
    explicit MigawkaGry(const Rozgrywka& game);

    void Restore(Rozgrywka& game) const;

private:
    std::array<Gracz, 5> players;
    int mySeat;
    KlientGry local;
    int role;
    Rozgrywka::Stage stage;
    Mistrz master;
    std::string playerName;
    Zasady rules;
    std::array<DzielnikRamek, 5> splitters;
    std::array<Ogranicznik, 5> chatLimits;
    std::array<bool, 5> floodLogged;
    bool voteQuestionOpen;
    bool moveUnderVote;
    Przebieg course;
    UnseenTiles unseenTold;
    bool connected;
    bool reconnecting;
    std::array<bool, 5> returning;
    SeatOffer seatOffer;
    bool closing;
};
