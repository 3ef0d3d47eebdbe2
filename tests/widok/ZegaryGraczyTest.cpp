// The players' clocks in the score panel: each seat's time beside its score once the host tells
// the clocks, the running one counting down, marked under one minute; no clocks, the score alone.

#include "support/Czekanie.h"
#include "support/WidokTestowy.h"

#include "widok/Prezentacja.h"
#include "widok/ZegaryGraczy.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

TEST(ZegaryGraczy, TimesStandBesideTheScoresAndTheRunningOneCountsDown)
{
    WidokTestowy view;
    Prezentacja presentation(view);
    presentation.NameChanged(1, QStringLiteral("Ala"));
    presentation.NameChanged(2, QStringLiteral("Ola"));
    presentation.ScoreChanged(1, 12);
    EXPECT_EQ(view.scores[1], QStringLiteral("12"));
    EXPECT_TRUE(view.clocks[1].isEmpty()) << "without clocks, the score alone";

    presentation.ClocksShown({2, {0ms, 5min, 61s + 500ms, 5min, 5min}});
    EXPECT_EQ(view.clocks[1], QStringLiteral("5:00"));
    EXPECT_EQ(view.clocks[2], QStringLiteral("1:01"));
    EXPECT_TRUE(view.clocks[3].isEmpty()) << "no seat of the game";
    EXPECT_FALSE(view.timeShort[2]);
    EXPECT_TRUE(WaitUntil([&view] { return view.timeShort[2]; }, 10s)) << "under one minute";
    EXPECT_EQ(view.clocks[1], QStringLiteral("5:00")) << "a clock that stands";
    presentation.ScoreChanged(1, 20);
    EXPECT_EQ(view.scores[1], QStringLiteral("20"));
}

TEST(ZegaryGraczy, TimeOverTheLimitReadsBelowZero)
{
    EXPECT_EQ(ZegaryGraczy::TimeText(20min), QStringLiteral("20:00"));
    EXPECT_EQ(ZegaryGraczy::TimeText(59s + 999ms), QStringLiteral("0:59"));
    EXPECT_EQ(ZegaryGraczy::TimeText(-95s), QStringLiteral("−1:35"));
}

} // namespace
