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
    EXPECT_EQ(host.game.Master().Clocks().Pozostalo(1), 4min);
}

} // namespace
