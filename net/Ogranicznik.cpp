#include "net/Ogranicznik.h"

#include <algorithm>

bool Ogranicznik::Take(Clock::time_point now)
{
    if (filledAt != Clock::time_point{}) {
        const std::chrono::duration<double> since = now - filledAt;
        lines = std::min(Capacity(), lines + since.count() * rate.linesPerSecond);
    }
    filledAt = now;
    if (lines < 1.0)
        return false;
    lines -= 1.0;
    return true;
}
