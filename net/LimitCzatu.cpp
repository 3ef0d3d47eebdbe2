#include "net/LimitCzatu.h"

bool LimitCzatu::Take(bool& floods)
{
    floods = false;
    if (limit.Take(Ogranicznik::Clock::now())) {
        logged = false;
        return true;
    }
    floods = !logged;
    logged = true;
    return false;
}
