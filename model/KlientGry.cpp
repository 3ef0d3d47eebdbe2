/*
 * Answers questions about the player's tiles and the board by scanning arrays from index 1, which
 * leaves 0 to mean "none". The rack is treated as row 16 of the board, so EntryAt finds tiles in
 * both places. Both start methods clear everything through Reset before setting the turn flags.
 */
#include "model/KlientGry.h"

int KlientGry::FirstFreeEntry() const
{
    for (int k = 1; k <= kRackSize; ++k)
        if (!rack[k].HoldsTile())
            return k;
    return 0;
}

int KlientGry::FirstFreeSlot() const
{
    // Slots are places, not entry numbers: if entry 1 is the only tile and lies in slot 5, the
    // first free slot is 1 but the first free entry is 2.
    for (int s = 1; s <= kRackSize; ++s)
        if (EntryAt(s, kRackRow) == 0)
            return s;
    return 0;
}

bool KlientGry::IsPendingAt(int x, int y) const { return EntryAt(x, y) != 0; }

int KlientGry::EntryAt(int x, int y) const
{
    // The HoldsTile test keeps emptied entries, which all have x and y 0, from matching a query
    // for (0, 0).
    for (int k = 1; k <= kRackSize; ++k)
        if (rack[k].HoldsTile() && rack[k].x == x && rack[k].y == y)
            return k;
    return 0;
}

int KlientGry::PendingCount() const
{
    int count = 0;
    for (int k = 1; k <= kRackSize; ++k)
        count += rack[k].IsPending() ? 1 : 0;
    return count;
}

int KlientGry::TileCount() const
{
    int count = 0;
    for (int k = 1; k <= kRackSize; ++k)
        count += rack[k].HoldsTile() ? 1 : 0;
    return count;
}

bool KlientGry::IsBoardEmpty() const
{
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            if (board[x][y])
                return false;
    return true;
}

void KlientGry::Reset()
{
    exchangeAllowed = true;
    board = {};
    rack = {};
}

void KlientGry::StartAsHost()
{
    Reset();
    myTurn = true;
    firstMove = true;
}

void KlientGry::StartAsClient()
{
    Reset();
    myTurn = false;
    firstMove = false;
}
