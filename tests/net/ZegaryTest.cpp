// A host under a time limit with a raw client that speaks only the base protocol: the client
// that never moves loses its turns once its time is out, everyone is told so once, and the
// game goes on and ends as without it. The host's clocks read a time only the test moves on.

#include "SurowyKlient.h"
#include "support/Czekanie.h"
#include "support/Stol.h"

#include "net/SiecTcp.h"
#include "protokol/Protokol.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using protocol::Frame;

class HostUnderAClock : public testing::Test {
protected:
    void StartHost(Kopia& host, LimitCzasu limit)
    {
        host.game.timeLimit = limit;
        host.game.clockTime = [this] { return now; };
        host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
    }

    void Seat(Kopia& host, SurowyKlient& ola)
    {
        ASSERT_TRUE(ola.WaitFor("m"));
        ola.Send(Frame('0', '2', "Ola"));
        ASSERT_TRUE(WaitUntil([&host] { return host.game.players[2].state == SeatState::Named; }));
        host.game.OnStart();
        ASSERT_TRUE(ola.WaitFor("L0", kRackSize));
    }

    std::chrono::milliseconds now{};
};

TEST_F(HostUnderAClock, RawClientThatNeverMovesIsSkippedAfterItsTimeWithTheChatLine)
{
    Kopia host(std::make_unique<SiecTcp>(), [] { return 0u; });
    StartHost(host, {5, LimitCzasu::Regula::TraciRuchy});
    SurowyKlient ola(host.game.network->ListeningPort());
    Seat(host, ola);
    EXPECT_TRUE(host.view.Logged(QStringLiteral("Czas na gracza: 5 min, po czasie traci kolejne ruchy")));

    now += 1min;
    host.game.OnExchange();
    ASSERT_TRUE(ola.WaitFor("U0"));
    now += 5min;
    ASSERT_TRUE(ola.WaitFor(Frame('1', '1', "Ola: koniec czasu").substr(0, 19)));
    EXPECT_TRUE(host.view.Logged(QStringLiteral("Ola: koniec czasu")));
    ASSERT_TRUE(WaitUntil([&host] { return host.game.local.myTurn; })) << "the turn back at the host";
    EXPECT_EQ(host.game.Master().passCount, 0) << "a turn lost on time is no pass";

    ola.Send(Frame('G', '2', " ")); // too late: nothing
    host.game.OnResign();
    EXPECT_FALSE(host.game.GameOver()) << "alone at the table, the host passes twice";
    ASSERT_TRUE(WaitUntil([&host] { return host.game.local.myTurn; }));
    host.game.OnResign();
    ASSERT_TRUE(ola.WaitFor("Q0"));
    EXPECT_EQ(ola.Count("1"), 1u) << "said once";
    EXPECT_EQ(ola.Count("R"), 0u) << "no extension to a client that did not announce ours";
    EXPECT_EQ(host.game.Master().Clocks().Pozostalo(1), 4min);
}

// A client that announces our extensions after its name is told the clocks at each change:
// a vote, the next turn.
TEST_F(HostUnderAClock, ClientThatAnnouncedOurExtensionsIsToldTheClocks)
{
    Kopia host(std::make_unique<SiecTcp>(), [] { return 0u; });
    StartHost(host, {10, LimitCzasu::Regula::Kara});
    SurowyKlient ola(host.game.network->ListeningPort());
    ASSERT_TRUE(ola.WaitFor("m"));
    ola.Send(Frame('0', '2', "Ola") + Frame('H', '2', "K"));
    ASSERT_TRUE(ola.WaitFor("H0"));
    ASSERT_TRUE(WaitUntil([&host] { return host.game.players[2].state == SeatState::Named; }));
    host.game.OnStart();
    ASSERT_TRUE(ola.WaitFor("R0")) << "the host's clock runs";
    now += 90s;
    host.game.OnResign();
    ASSERT_TRUE(ola.WaitFor("R0", 2));
    const auto told = [&ola] {
        std::vector<std::string> clocks;
        for (const std::string& message : ola.Received())
            if (message.starts_with("R0"))
                clocks.push_back(message.substr(2));
        return clocks;
    };
    EXPECT_EQ(told().front(), "1 600000 600000 600000 600000");
    EXPECT_EQ(told().back(), "2 510000 600000 600000 600000");
}

// Our own client is told the clocks: when its time runs out in its turn, the turn is over there
// too, its laid tiles back on the rack, and the times stand beside the scores.
TEST_F(HostUnderAClock, OurClientsTurnEndsWhenItsTimeIsOut)
{
    Kopia host(std::make_unique<SiecTcp>(), [] { return 0u; });
    StartHost(host, {5, LimitCzasu::Regula::TraciRuchy});
    Kopia ola(std::make_unique<SiecTcp>(), [] { return 0u; });
    ola.game.StartSession(Rozgrywka::kClient, QStringLiteral("Ola"), QStringLiteral("127.0.0.1"),
                          host.game.network->ListeningPort());
    ASSERT_TRUE(WaitUntil([&host] { return host.game.players[2].state == SeatState::Named; }));
    host.game.OnStart();
    host.game.OnResign();
    ASSERT_TRUE(WaitUntil([&ola] { return ola.game.local.myTurn; }));
    EXPECT_TRUE(WaitUntil([&ola] { return ola.view.clocks[2] == QStringLiteral("5:00"); })) << ola.view.clocks[2].toStdString();
    now += 5min;
    ASSERT_TRUE(WaitUntil([&ola] { return !ola.game.local.myTurn; }));
    EXPECT_TRUE(WaitUntil([&ola] { return ola.view.Logged(QStringLiteral("Ola: koniec czasu")); }));
    EXPECT_TRUE(ola.view.timeShort[2]);
}

} // namespace
