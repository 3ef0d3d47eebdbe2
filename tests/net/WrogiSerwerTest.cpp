// A hostile host over loopback TCP: a raw server gives our client a seat and a rack, then sends
// what no host of this program would. Our client asks at most one question at a time, answers
// only to its own move, keeps its tiles, and lets nobody speak in its name.

#include "support/Czekanie.h"
#include "support/Stol.h"
#include "support/SurowySerwer.h"

#include "net/SiecTcp.h"
#include "net/Tekst.h"
#include "protokol/Protokol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using protocol::Frame;

// Our client Ela in seat 3 of the raw host's game, holding K, O, T, Ś, A, a blank and Z.
class HostileHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        client.game.StartSession(Rozgrywka::kClient, QStringLiteral("Ela"), QStringLiteral("127.0.0.1"), host.Port());
        ASSERT_TRUE(host.Accept());
        std::string seating = protocol::SeatReply(3) + Frame('0', '1', "Jasio");
        for (const char letter : std::string("KOT\x8C" "A Z", 7))
            seating += Frame('L', '0', std::string(1, letter));
        host.Send(seating);
        ASSERT_TRUE(host.WaitFor("03Ela"));
        Settle();
    }

    // A chat line after the host's bytes: once our client has logged it, all before it is handled.
    void Settle()
    {
        const std::string line = "probe " + std::to_string(++probes);
        host.Send(Frame('1', '1', line));
        ASSERT_TRUE(WaitUntil([this, &line] { return client.view.Logged(QStringLiteral("< Jasio > ") + line.c_str()); }));
    }

    void TakeTurn()
    {
        host.Send(Frame('U', '0', " "));
        ASSERT_TRUE(WaitUntil([this] { return client.game.local.myTurn; }));
    }

    SurowySerwer host;
    Kopia client{std::make_unique<SiecTcp>(), ZbiorLiter::RandomSource{}};
    int probes = 0;
};

TEST_F(HostileHost, AStormOfVoteRequestsOpensOneQuestion)
{
    std::string storm;
    for (int i = 0; i < 3000; ++i)
        storm += Frame('K', '1', "\nKOT");
    // The question stays open while the storm and the line after it arrive, as a modal box would.
    client.view.answer = [this, &storm](const QString&) {
        host.Send(storm + Frame('1', '1', "po burzy"));
        return WaitUntil([this] { return client.view.Logged(QStringLiteral("< Jasio > po burzy")); });
    };
    host.Send(Frame('K', '1', "\nKOT"));
    ASSERT_TRUE(host.WaitFor("A3 "));
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(client.view.questions.size(), 1u);
    EXPECT_EQ(host.Count("A3 "), 1u);
}

TEST_F(HostileHost, RefusalsAndAcceptancesOfNoMoveOfOursChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(TakeTurn());
    // Tiles lie on the board, but no move was sent.
    LayTiles(client.game.local, {{8, 8}, {9, 8}});
    host.Send(Frame('E', '0', "") + Frame('T', '0', "") + Frame('E', '0', ""));
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_TRUE(client.view.notices.empty());
    EXPECT_EQ(client.game.local.PendingCount(), 2);
    EXPECT_TRUE(client.game.local.myTurn);
}

TEST_F(HostileHost, ACommittedTileOnOurPendingTileSendsItBackToTheRack)
{
    ASSERT_NO_FATAL_FAILURE(TakeTurn());
    LayTiles(client.game.local, {{8, 8}});
    const int entry = client.game.local.EntryAt(8, 8);
    host.Send(Frame('W', '0', "B\x08\x08"));
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_TRUE(client.game.local.rack[entry].IsInRack());
    EXPECT_EQ(client.game.local.TileCount(), kRackSize);
    EXPECT_TRUE(client.view.ShowsCommitted(8, 8));
    EXPECT_TRUE(client.game.local.IsCommitted(8, 8));
    client.game.OnResign(); // nothing pending is left to lose
    EXPECT_EQ(client.game.local.TileCount(), kRackSize);
}

TEST_F(HostileHost, NobodySpeaksOrIsNamedInOurSeatAndLateSeatingRepliesAreNotLogged)
{
    const QStringList logBefore = client.view.log;
    host.Send(Frame('0', '3', "Oszust") + Frame('1', '3', "poddaję się") + protocol::SeatReply(2) +
              protocol::RefusalGameRunning() + protocol::RefusalServerFull());
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(client.game.players[3].name, "Ela");
    EXPECT_EQ(client.game.mySeat, 3);
    EXPECT_EQ(client.view.log, logBefore + QStringList{QStringLiteral("< Jasio > probe 2")});
}

} // namespace

TEST_F(HostileHost, ANameLongerThanAnyHostSendsIsCutAsTheHostCutsItsOwn)
{
    host.Send(Frame('0', '2', std::string(4000, 'x')));
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(client.game.players[2].name, std::string(tekst::kMaxNameLength, 'x'));
}
