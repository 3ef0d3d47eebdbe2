#include "ruchy/BudzetCzasu.h"

#include <algorithm>

namespace {

// A move lays about four tiles; two turns more cover the exchanges, passes and refusals.
constexpr int kTilesPerMove = 4;
constexpr int kTurnsToSpare = 2;
// Kept back for the network and the host's reading of the clock: a quarter of what is left,
// at most half a minute.
constexpr std::chrono::milliseconds kMostReserve{30'000};
// Less than this no turn is given: a move needs its generation at least.
constexpr std::chrono::milliseconds kLeast{20};

} // namespace

BudzetCzasu::Czas BudzetCzasu::NaRuch(Czas wanted, int tilesOffBoard, int players) const
{
    if (!limited)
        return wanted;
    const int movesOfAll = (std::max(tilesOffBoard, 0) + kTilesPerMove - 1) / kTilesPerMove;
    const int turns = movesOfAll / std::max(players, 1) + kTurnsToSpare;
    const Czas reserve = std::min(left / 4, kMostReserve);
    const Czas share = (left - reserve) / turns;
    return std::clamp(share, kLeast, std::max(wanted, kLeast));
}
