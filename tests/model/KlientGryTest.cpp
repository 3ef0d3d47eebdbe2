#include "model/KlientGry.h"

#include <gtest/gtest.h>

namespace {

void Put(KlientGry& game, int entry, int x, int y, Letter letter = 'A')
{
    game.rack[entry] = {letter, x, y};
}

} // namespace

TEST(KlientGry, FreeEntryAndSlotAreCountedSeparately)
{
    KlientGry game;
    game.StartAsClient();
    Put(game, 1, 1, kRackRow);
    Put(game, 2, 2, kRackRow);
    Put(game, 3, 8, 8); // pending
    Put(game, 4, 4, kRackRow);
    Put(game, 5, 9, 8); // pending
    EXPECT_EQ(game.FirstFreeSlot(), 3);
    EXPECT_EQ(game.FirstFreeEntry(), 6);
    EXPECT_EQ(game.PendingCount(), 2);
    EXPECT_EQ(game.TileCount(), 5);
}

TEST(KlientGry, FullRackHasNoFreeEntryOrSlot)
{
    KlientGry game;
    for (int k = 1; k <= kRackSize; ++k)
        Put(game, k, k, kRackRow);
    EXPECT_EQ(game.FirstFreeSlot(), 0);
    EXPECT_EQ(game.FirstFreeEntry(), 0);
}

TEST(KlientGry, PendingAtSeesTilesNotCommittedCells)
{
    KlientGry game;
    game.board[5][5] = 1;
    Put(game, 1, 3, kRackRow);
    Put(game, 2, 6, 5);
    EXPECT_EQ(game.IsPendingAt(5, 5), 0);
    EXPECT_EQ(game.IsPendingAt(6, 5), 1);
    EXPECT_EQ(game.IsPendingAt(3, kRackRow), 1);
    EXPECT_EQ(game.EntryAt(6, 5), 2);
}

TEST(KlientGry, StartValuesOfHostAndClient)
{
    KlientGry host;
    host.board[1][1] = 1;
    host.exchangeAllowed = 0;
    host.StartAsHost();
    EXPECT_EQ(host.myTurn, 1);
    EXPECT_EQ(host.firstMove, 1);
    EXPECT_EQ(host.exchangeAllowed, 1);
    EXPECT_EQ(host.board[1][1], 0);
    EXPECT_EQ(host.FirstFreeEntry(), 1);

    KlientGry client;
    client.StartAsClient();
    EXPECT_EQ(client.myTurn, 0);
    EXPECT_EQ(client.firstMove, 0);
    EXPECT_EQ(client.exchangeAllowed, 1);
}
