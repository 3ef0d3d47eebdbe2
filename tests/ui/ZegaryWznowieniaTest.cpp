// A host killed under a time limit and started again on its games' file: the journal kept the
// limit and each turn's time, and the resumed game goes on with each player's time as it stood
// after the last event. The host's clocks
// read a time only the test moves on.

#include "net/SurowyKlient.h"
#include "support/Czekanie.h"
#include "support/Stol.h"

#include "dziennik/Archiwum.h"
#include "dziennik/Baza.h"
#include "net/SiecTcp.h"
#include "protokol/Protokol.h"
#include "ui/PrzechowalniaDziennika.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;
using protocol::Frame;

TEST(ZegaryWznowienia, ResumedGameGoesOnWithTheTimesOfItsLastEvent)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("plytkon.sqlite"));
    const LimitCzasu limit{10, LimitCzasu::Regula::Kara};
    std::chrono::milliseconds now{};
    const auto startHost = [&now](Kopia& host, LimitCzasu chosen) {
        host.game.timeLimit = chosen;
        host.game.clockTime = [&now] { return now; };
        host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
    };
    {
        Kopia host(std::make_unique<SiecTcp>(), [] { return 0u; });
        host.game.KeepIn(std::make_unique<PrzechowalniaDziennika>(file));
        startHost(host, limit);
        SurowyKlient ola(host.game.network->ListeningPort());
        ASSERT_TRUE(ola.WaitFor("m"));
        ola.Send(Frame('0', '2', "Ola"));
        ASSERT_TRUE(WaitUntil([&host] { return host.game.players[2].state == SeatState::Named; }));
        host.game.OnStart();
        ASSERT_TRUE(ola.WaitFor("L0", kRackSize));
        now += 3min;
        host.game.OnResign();
        ASSERT_TRUE(ola.WaitFor("U0"));
        now += 2min;
        ola.Send(Frame('G', '2', " "));
        ASSERT_TRUE(WaitUntil([&host] { return host.game.local.myTurn; }));
        now += 1h; // the host is killed in its own turn: that time was never recorded
    }
    Baza games(file);
    const std::vector<PrzerwanaGra> unfinished = Archiwum(games).Przerwane();
    ASSERT_EQ(unfinished.size(), 1u);
    // The journal keeps the limit and each turn's time on its clock.
    std::vector<std::chrono::milliseconds> turns;
    for (const Zdarzenie& event : Archiwum(games).Zdarzenia(unfinished[0].gra)) {
        if (event.rodzaj == Zdarzenie::Rodzaj::Start) {
            EXPECT_EQ(event.limit, limit);
        }
        if (event.rodzaj == Zdarzenie::Rodzaj::Pas)
            turns.push_back(event.czas);
    }
    EXPECT_EQ(turns, (std::vector<std::chrono::milliseconds>{3min, 2min}));

    Kopia host(std::make_unique<SiecTcp>(), [] { return 0u; });
    host.game.KeepIn(std::make_unique<PrzechowalniaDziennika>(file, unfinished[0].gra));
    startHost(host, {});
    const Zegary& clocks = host.game.Master().Clocks();
    EXPECT_EQ(clocks.Limit(), limit);
    EXPECT_EQ(clocks.Pozostalo(1), 7min);
    EXPECT_EQ(clocks.Pozostalo(2), 8min);
    EXPECT_EQ(clocks.Biegnie(), 1) << "the host's own turn goes on";
    EXPECT_TRUE(host.view.Logged(QStringLiteral("Czas na gracza: 10 min, po czasie −10 pkt za każdą rozpoczętą minutę")));
}

} // namespace
