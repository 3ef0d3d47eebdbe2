#include "GraMistrza.h"

#include "protokol/Kodek.h"
#include "rules/LimitCzasu.h"
#include "rules/StanGry.h"
#include "rules/Zegary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using Regula = LimitCzasu::Regula;

namespace {

constexpr LimitCzasu kPiecMinutTraci{5, Regula::TraciRuchy};
constexpr LimitCzasu kPiecMinutKara{5, Regula::Kara};

const std::vector<ProposedTile> kKot = Tiles({{'K', "G8"}, {'O', "H8"}, {'T', "I8"}});

} // namespace

TEST(LimitCzasu, ReadsBackWhatItWritesAndRefusesTheRest)
{
    for (const LimitCzasu limit : {LimitCzasu{}, kPiecMinutTraci, LimitCzasu{20, Regula::Kara}, LimitCzasu{30, Regula::TraciRuchy}})
        EXPECT_EQ(LimitCzasu::Decode(limit.Encode()), limit) << limit.Encode();
    EXPECT_EQ((LimitCzasu{20, Regula::TraciRuchy}.Encode()), "20R");
    for (const char* bad : {"", "R", "7R", "20", "20X", "0R", "-5K", "020K", " 5K", "5KK"})
        EXPECT_EQ(LimitCzasu::Decode(bad), std::nullopt) << bad;
}

TEST(LimitCzasu, PenaltyIsTenPointsForEveryMinuteBegunOverTheLimit)
{
    const struct {
        std::chrono::milliseconds left;
        int penalty;
    } cases[] = {{1ms, 0}, {0ms, 0}, {-1ms, 10}, {-60s, 10}, {-60001ms, 20}, {-5min - 1ms, 60}};
    for (const auto& c : cases) {
        EXPECT_EQ(kPiecMinutKara.Kara(c.left), c.penalty) << c.left.count();
        EXPECT_EQ(kPiecMinutTraci.Kara(c.left), 0);
    }
}

class ZegaryTest : public testing::Test {
protected:
    Zegary Clocks(LimitCzasu limit) { return Zegary(limit, [this] { return now; }); }
    std::chrono::milliseconds now{1h};
};

TEST_F(ZegaryTest, OnlyTheRunningClockCountsDown)
{
    Zegary clocks = Clocks(kPiecMinutTraci);
    clocks.Ruszaj(2);
    now += 70s;
    EXPECT_EQ(clocks.Biegnie(), 2);
    EXPECT_EQ(clocks.Pozostalo(2), 230s);
    EXPECT_EQ(clocks.Pozostalo(1), 5min);
    clocks.Ruszaj(1);
    now += 10s;
    clocks.Zatrzymaj();
    now += 1h;
    EXPECT_EQ(clocks.Biegnie(), 0);
    EXPECT_EQ(clocks.Pozostalo(1), 290s);
    EXPECT_EQ(clocks.Pozostalo(2), 230s);
}

TEST_F(ZegaryTest, WithoutALimitNoClockRuns)
{
    Zegary clocks = Clocks({});
    clocks.Ruszaj(1);
    now += 1h;
    EXPECT_EQ(clocks.Biegnie(), 0);
    EXPECT_FALSE(clocks.PoCzasie(1));
    EXPECT_TRUE(clocks.NowoPoCzasie().empty());
}

TEST_F(ZegaryTest, TimeStopsAtZeroUnderThePolishRuleAndCountsOnUnderThePenalty)
{
    for (const LimitCzasu limit : {kPiecMinutTraci, kPiecMinutKara}) {
        Zegary clocks = Clocks(limit);
        clocks.Ruszaj(3);
        now += 6min;
        EXPECT_TRUE(clocks.PoCzasie(3));
        EXPECT_EQ(clocks.Pozostalo(3), limit.Karze() ? -1min : 0min);
        EXPECT_EQ(clocks.NowoPoCzasie(), std::vector<int>{3});
        EXPECT_TRUE(clocks.NowoPoCzasie().empty()) << "said once";
    }
}

TEST_F(ZegaryTest, TurnCountsEveryRunOfItsSeatUntilItEnds)
{
    Zegary clocks = Clocks(kPiecMinutTraci);
    clocks.Ruszaj(1);
    now += 20s;
    clocks.Zatrzymaj(); // a vote
    now += 1min;
    clocks.Ruszaj(1); // refused: the same turn goes on
    now += 5s;
    EXPECT_EQ(clocks.WTurze(1), 25s);
    clocks.KoniecTury();
    clocks.Ruszaj(1); // alone at the table: its next turn
    now += 3s;
    EXPECT_EQ(clocks.WTurze(1), 3s);
}

TEST_F(ZegaryTest, PutBackWithNoneRunningAndTheSeatsOutOfTimeAlreadySaidSo)
{
    Zegary clocks = Clocks(kPiecMinutKara);
    clocks.Przywroc({0ms, 10s, -3s, 5min, 5min});
    EXPECT_EQ(clocks.Biegnie(), 0);
    EXPECT_TRUE(clocks.NowoPoCzasie().empty());
    now += 1h;
    EXPECT_EQ(clocks.Stan(), (std::array<std::chrono::milliseconds, kSeatCount + 1>{0ms, 10s, -3s, 5min, 5min}));
}

// ---- The game master under a clock ----

using ClocksOfTheMaster = GraMistrza;

TEST_F(ClocksOfTheMaster, SeatOutOfTimeUnderThePolishRuleIsSkippedWithoutItsTurnsCountingAsPasses)
{
    Start({"KOTABCD", "KOTEIMN"}, {}, kPiecMinutTraci);
    Lay(1, kKot);
    Answer(2, 'A');
    now += 5min;
    owner.Forget();
    master.CheckClocks();
    EXPECT_EQ(owner.trail, (std::vector<std::string>{"out of time 2", "2:R", "1:U"}));
    EXPECT_EQ(master.currentSeat, 1);
    EXPECT_EQ(master.passCount, 0);

    // The seat has no moves left, not even an exchange; the one in time plays on alone.
    Exchange(2, "NMIETOK");
    Pass(2);
    EXPECT_EQ(master.currentSeat, 1);
    EXPECT_EQ(master.passCount, 0);
    Pass(1);
    EXPECT_EQ(master.currentSeat, 1);
    EXPECT_FALSE(master.GameEnded());
    Pass(1);
    EXPECT_TRUE(master.GameEnded()) << "alone, two passes end the game";
}

TEST_F(ClocksOfTheMaster, MoveThatComesAfterItsTimeIsLate)
{
    Start({"KOTABCD", "KOTEIMN"}, {}, kPiecMinutTraci);
    now += 5min + 1ms;
    owner.Forget();
    Lay(1, kKot);
    EXPECT_FALSE(master.VoteRunning());
    EXPECT_EQ(owner.trail, (std::vector<std::string>{"out of time 1", "1:turn lost", "2:R", "2:U", "2:*"}));
    EXPECT_EQ(master.currentSeat, 2);
}

TEST_F(ClocksOfTheMaster, PenaltyRuleLetsTheSeatPlayOnAndSettlesItAtTheEnd)
{
    Start({"KOTABCD", "KOTEIMN"}, {}, kPiecMinutKara);
    now += 6min + 1s; // 1:01 over: two minutes begun
    master.CheckClocks();
    EXPECT_EQ(owner.trail, (std::vector<std::string>{"out of time 1"}));
    Lay(1, kKot);
    Answer(2, 'A');
    const int earned = Score(1);
    owner.Forget();
    for (int round = 0; round < 2; ++round) {
        Pass(2);
        Pass(1);
    }
    EXPECT_TRUE(master.GameEnded());
    EXPECT_EQ(Score(1), earned - 20);
    EXPECT_EQ(Score(2), 0);
    EXPECT_EQ(owner.OfCode('P').size(), 8u) << "the final scores told with the penalty";
}

TEST_F(ClocksOfTheMaster, ThreePlayersOneOutOfTimeTheOtherTwoPlayOn)
{
    Start({"KOTABCD", "KOTEIMN", "ABCDEFG"}, {}, kPiecMinutTraci);
    Lay(1, kKot);
    Answer(2, 'A');
    Answer(3, 'A');
    now += 5min;
    owner.Forget();
    master.CheckClocks();
    EXPECT_EQ(owner.trail, (std::vector<std::string>{"out of time 2", "2:R", "3:R", "3:U"}));
    Pass(3);
    EXPECT_EQ(master.currentSeat, 1);
    Pass(1);
    EXPECT_EQ(master.currentSeat, 3) << "seat 2 is skipped";
    Pass(3);
    EXPECT_FALSE(master.GameEnded()) << "seat 2's skipped turns were no passes";
    Pass(1);
    EXPECT_TRUE(master.GameEnded()) << "two passes each of the two in time";
}

TEST_F(ClocksOfTheMaster, LastSeatInTimeRunningOutEndsTheGame)
{
    Start({"KOTABCD", "KOTEIMN"}, {}, kPiecMinutTraci);
    Pass(1);
    now += 5min;
    master.CheckClocks(); // seat 2 out
    now += 5min;
    owner.Forget();
    master.CheckClocks();
    EXPECT_EQ(owner.trail.front(), "out of time 1");
    EXPECT_TRUE(master.GameEnded());
}

TEST_F(ClocksOfTheMaster, NoClockRunsDuringAVoteNorWhileTheSeatToMoveWaitsForItsPlayer)
{
    Start({"KOTABCD", "KOTEIMN", "ABCDEFG"}, {}, kPiecMinutTraci);
    now += 10s;
    Lay(1, kKot);
    EXPECT_EQ(master.Clocks().Biegnie(), 0);
    now += 1h;
    Answer(2, 'A');
    Answer(3, 'A');
    EXPECT_EQ(master.Clocks().Pozostalo(1), 5min - 10s);
    EXPECT_EQ(owner.events.back().czas, 10s) << "the turn's time in its event";
    EXPECT_EQ(master.Clocks().Biegnie(), 2);

    now += 20s;
    owner.players[2].state = SeatState::Vacant;
    master.SeatLeft(2);
    EXPECT_EQ(master.Clocks().Biegnie(), 0);
    now += 1h;
    master.CheckClocks();
    EXPECT_EQ(master.currentSeat, 2) << "the game waits as without a clock";
    owner.players[2].state = SeatState::Named;
    master.RestoreSeat(2);
    EXPECT_EQ(master.Clocks().Biegnie(), 2);
    EXPECT_EQ(master.Clocks().Pozostalo(2), 5min - 20s);
}

TEST_F(ClocksOfTheMaster, EverySeatIsToldTheClocksWhenOneStartsOrStops)
{
    Start({"KOTABCD", "KOTEIMN"}, {}, kPiecMinutTraci);
    now += 10s;
    Lay(1, kKot); // the vote stops the clock
    ASSERT_EQ(owner.OfCode('R').size(), 1u);
    EXPECT_EQ(protocol::DecodeClocks(owner.OfCode('R').back().payload),
              (StanZegarow{0, {0ms, 5min - 10s, 5min, 5min, 5min}}));
    Answer(2, 'A'); // seat 2's turn begins
    EXPECT_EQ(protocol::DecodeClocks(owner.OfCode('R').back().payload),
              (StanZegarow{2, {0ms, 5min - 10s, 5min, 5min, 5min}}));
    owner.Forget();
    owner.players[2].state = SeatState::Vacant;
    master.SeatLeft(2);
    owner.players[2].state = SeatState::Named;
    master.RestoreSeat(2);
    EXPECT_EQ(owner.CodesTo(2).back(), 'R') << "the returning seat is told where the clocks stand";
}

TEST_F(ClocksOfTheMaster, RefusedMoveGivesTheTurnsClockBackToItsProposer)
{
    Start({"KOTABCD", "KOTEIMN"}, {}, kPiecMinutTraci);
    now += 10s;
    Lay(1, kKot);
    now += 1min;
    Answer(2, 'D');
    EXPECT_EQ(master.Clocks().Biegnie(), 1);
    now += 5s;
    Pass(1);
    EXPECT_EQ(owner.events.back().czas, 15s);
}

TEST_F(ClocksOfTheMaster, ResumedGameGoesOnWithTheSameTimes)
{
    Start({"KOTABCD", "KOTEIMN"}, {}, kPiecMinutKara);
    now += 40s;
    Pass(1);
    now += 6min;
    master.CheckClocks();
    const StanGry state = master.State();
    EXPECT_EQ(state.limit, kPiecMinutKara);
    EXPECT_EQ(state.clocks[1], 5min - 40s);
    EXPECT_EQ(StanGry::Decode(state.Encode()), state);

    FakeOwner resumedOwner;
    Mistrz resumed;
    resumed.SetOwner(&resumedOwner);
    resumed.UseTimeSource([this] { return now; });
    ASSERT_TRUE(resumed.Resume(state));
    EXPECT_EQ(resumed.Clocks().Stan(), state.clocks);
    EXPECT_EQ(resumed.Clocks().Biegnie(), 0) << "the host's seat waits for its turn's announcement";
    resumedOwner.players[2].state = SeatState::Named;
    resumed.RestoreSeat(2);
    EXPECT_EQ(resumed.Clocks().Biegnie(), 2);
    now += 1min;
    resumed.CheckClocks();
    for (const std::string& step : resumedOwner.trail)
        EXPECT_NE(step, "out of time 2") << "said before the host stopped";
    EXPECT_EQ(resumed.Clocks().Pozostalo(2), -2min);
}

TEST(StanGryZegarow, ClocksThatCannotBeRefused)
{
    StanGry state;
    state.seats[1].state = SeatState::Named;
    // every tile in the bag, as a new game holds them
    state.bag.assign(TileSet().begin(), TileSet().end());
    ASSERT_TRUE(state.IsConsistent());
    state.limit = kPiecMinutTraci;
    state.clocks = {0ms, 5min, 1ms, 0ms, 5min};
    EXPECT_TRUE(state.IsConsistent());
    EXPECT_EQ(StanGry::Decode(state.Encode()), state);
    state.clocks[2] = -1ms;
    EXPECT_FALSE(state.IsConsistent()) << "below zero only under the penalty";
    state.limit = kPiecMinutKara;
    EXPECT_TRUE(state.IsConsistent());
    state.clocks[3] = 5min + 1ms;
    EXPECT_FALSE(state.IsConsistent()) << "more than the limit";
    state.clocks[3] = 0ms;
    state.limit = {};
    EXPECT_FALSE(state.IsConsistent()) << "clocks without a limit";
}
