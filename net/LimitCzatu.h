#pragma once
// One sender's chat limit (a seat's or a spectator's, by its address): the rate's bucket, and
// whether its flood has been told since it last kept within it, so a flood is logged once.

#include "net/Ogranicznik.h"

class LimitCzatu {
public:
    explicit LimitCzatu(ChatRate rate) : limit(rate) {}

    // Whether a line may pass now; false also tells, once per flood, that the sender floods.
    bool Take(bool& floods);

private:
    Ogranicznik limit;
    bool logged = false;
};
