#pragma once
// The state of a seated game object, taken once so that a fuzzer can put the game back after
// every input: building a seated game again costs far more than most inputs. It holds every
// field of the game but its player, its network and its endpoints, which stay as they are;
// the game master is put back only on the host, since only the host's runs the game.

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
    std::array<DzielnikRamek, 5> splitters;
    bool closing;
};
