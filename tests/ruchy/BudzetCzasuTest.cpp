#include "ruchy/BudzetCzasu.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

TEST(BudzetCzasu, WithoutALimitEveryTurnTakesWhatItWants)
{
    const BudzetCzasu none;
    EXPECT_FALSE(none.Obowiazuje());
    EXPECT_EQ(none.NaRuch(10min, 100, 2), 10min);
}

TEST(BudzetCzasu, TheTurnsToComeShareTheTimeLeftWithAReserve)
{
    BudzetCzasu clock(10min);
    EXPECT_EQ(clock.NaRuch(2s, 100, 2), 2s) << "plenty of time: the bound holds";
    const auto first = clock.NaRuch(10min, 100, 2);
    EXPECT_LT(first, 10min / 10);
    clock.Zuzyto(9min);
    EXPECT_EQ(clock.Pozostalo(), 1min);
    EXPECT_LT(clock.NaRuch(10min, 100, 2), first);
    EXPECT_GT(clock.NaRuch(10min, 10, 2), clock.NaRuch(10min, 100, 2)) << "fewer turns to come";
    EXPECT_LE(clock.NaRuch(10min, 10, 2) * 3, clock.Pozostalo()) << "two turns more than the tiles make";
}

TEST(BudzetCzasu, TheHostsWordOnTheTimeLeftHolds)
{
    BudzetCzasu clock;
    clock.Ustaw(30s);
    EXPECT_TRUE(clock.Obowiazuje());
    EXPECT_EQ(clock.Pozostalo(), 30s);
    EXPECT_LT(clock.NaRuch(10min, 100, 2), 30s);
    clock.Ustaw(5min);
    EXPECT_EQ(clock.Pozostalo(), 30s) << "the less of the two";
}

TEST(BudzetCzasu, ATurnGetsItsLeastEvenOutOfTime)
{
    BudzetCzasu clock(5min);
    clock.Zuzyto(6min);
    EXPECT_EQ(clock.NaRuch(2s, 50, 3), 20ms);
    EXPECT_EQ(clock.NaRuch(5ms, 50, 3), 20ms);
}

} // namespace
