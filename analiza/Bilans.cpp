#include "analiza/Bilans.h"

#include <algorithm>

std::vector<Bilans> Bilans::Of(const Analiza& analysis)
{
    std::vector<Bilans> accounts;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        Bilans account{.seat = seat};
        for (const OcenaRuchu& turn : analysis.turns) {
            if (turn.seat != seat)
                continue;
            ++account.turns;
            account.givenAway += turn.givenAway;
            account.best += turn.IsBest() ? 1 : 0;
            if (turn.givenAway > 0 && (!account.biggestMiss || turn.givenAway > account.biggestMiss->givenAway))
                account.biggestMiss = turn;
        }
        if (account.turns > 0)
            accounts.push_back(account);
    }
    return accounts;
}
