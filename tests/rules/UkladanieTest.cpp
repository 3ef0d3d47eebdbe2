#include "rules/Ukladanie.h"

#include "Komorki.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct PlacementCase {
    const char* name;
    std::vector<Position> pending;
    std::vector<Position> committed;
    bool firstMove;
    PlacementRefusal expected;

    friend void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }
};

Ukladanie PlacementOf(const PlacementCase& c)
{
    return Ukladanie(c.pending,
                     [committed = c.committed](int x, int y) {
                         return std::find(committed.begin(), committed.end(), Position{x, y}) != committed.end();
                     },
                     c.firstMove);
}

class Placement : public testing::TestWithParam<PlacementCase> {};

constexpr bool kOpening = true;
constexpr bool kLater = false;

} // namespace

TEST_P(Placement, ChecksRunInOrderAndTheFirstFailureNamesTheRefusal)
{
    EXPECT_EQ(PlacementOf(GetParam()).Check(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ukladanie, Placement,
    testing::Values(
        PlacementCase{"NothingLaid", {}, {}, kOpening, PlacementRefusal::NothingPlaced},
        PlacementCase{"NothingLaidLater", {}, Cells({"H8"}), kLater, PlacementRefusal::NothingPlaced},
        PlacementCase{"Bent", Cells({"C5", "D5", "D6"}), Cells({"C4"}), kLater, PlacementRefusal::NotInLine},
        PlacementCase{"BentOpening", Cells({"H8", "H9", "G9"}), {}, kOpening, PlacementRefusal::NotInLine},
        PlacementCase{"GapInRow", Cells({"C5", "E5"}), Cells({"C4"}), kLater, PlacementRefusal::NotAWord},
        PlacementCase{"GapInColumn", Cells({"H3", "H6", "H5"}), Cells({"G3"}), kLater, PlacementRefusal::NotAWord},
        PlacementCase{"CommittedTileFillsTheGap", Cells({"C5", "E5"}), Cells({"D5"}), kLater,
                      PlacementRefusal::None},
        // A gap is reported before a missing contact, and before the centre.
        PlacementCase{"GapWithoutContact", Cells({"A1", "C1"}), Cells({"H8"}), kLater, PlacementRefusal::NotAWord},
        PlacementCase{"OpeningGapOverTheCentre", Cells({"G8", "I8"}), {}, kOpening, PlacementRefusal::NotAWord},
        // The centre is reported before the count of tiles.
        PlacementCase{"OpeningOneTileOffCentre", Cells({"G7"}), {}, kOpening, PlacementRefusal::NotThroughCentre},
        PlacementCase{"OpeningOneTileOnCentre", Cells({"H8"}), {}, kOpening, PlacementRefusal::TooFewTiles},
        PlacementCase{"OpeningRowMissesCentre", Cells({"G7", "H7"}), {}, kOpening,
                      PlacementRefusal::NotThroughCentre},
        PlacementCase{"OpeningColumnMissesCentre", Cells({"H9", "H10"}), {}, kOpening,
                      PlacementRefusal::NotThroughCentre},
        PlacementCase{"OpeningColumn", Cells({"H8", "H9"}), {}, kOpening, PlacementRefusal::None},
        PlacementCase{"OpeningRow", Cells({"G8", "H8"}), {}, kOpening, PlacementRefusal::None},
        PlacementCase{"OpeningSevenAcross", Cells({"B8", "C8", "D8", "E8", "F8", "G8", "H8"}), {}, kOpening,
                      PlacementRefusal::None},
        PlacementCase{"LaterOneTileBeside", Cells({"I8"}), Cells({"H8"}), kLater, PlacementRefusal::None},
        PlacementCase{"LaterOneTileAbove", Cells({"H7"}), Cells({"H8"}), kLater, PlacementRefusal::None},
        PlacementCase{"LaterCornerOnly", Cells({"I9", "J9"}), Cells({"H8"}), kLater, PlacementRefusal::NotTouching},
        PlacementCase{"LaterFarAway", Cells({"A1", "A2"}), Cells({"H8"}), kLater, PlacementRefusal::NotTouching},
        PlacementCase{"LaterAtTheEdge", Cells({"A1", "A2"}), Cells({"B2"}), kLater, PlacementRefusal::None},
        PlacementCase{"LaterCornerCellOnlyItself", Cells({"O15"}), Cells({"A1"}), kLater,
                      PlacementRefusal::NotTouching}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST(Ukladanie, EachRefusalHasItsMessage)
{
    EXPECT_EQ(RefusalText(PlacementRefusal::None), "");
    EXPECT_EQ(RefusalText(PlacementRefusal::NothingPlaced), "Musisz położyć literkę na planszy");
    EXPECT_EQ(RefusalText(PlacementRefusal::NotAWord), "Litery muszą tworzyć słowo");
    EXPECT_EQ(RefusalText(PlacementRefusal::NotThroughCentre), "Pierwsze słowo musi przechodzić przez środek planszy");
    EXPECT_EQ(RefusalText(PlacementRefusal::TooFewTiles), "Musisz położyć przynajmniej dwie litery");
    EXPECT_EQ(RefusalText(PlacementRefusal::NotTouching), "Słowo musi przylegać do istniejącego");
    EXPECT_EQ(RefusalText(PlacementRefusal::NotInLine), "Litery nie są w jednej linii");
}

TEST(Ukladanie, LineIsFilledStrictlyBetweenItsEnds)
{
    // C5 and F5 pending, D5 committed.
    const Ukladanie placement(Cells({"C5", "F5"}), [](int x, int y) { return x == 4 && y == 5; }, kLater);
    EXPECT_FALSE(placement.IsLineFilled(Direction::Horizontal, 3, 6, 5)); // E5 is empty
    EXPECT_TRUE(placement.IsLineFilled(Direction::Horizontal, 3, 5, 5));  // D5 lies between
    EXPECT_TRUE(placement.IsLineFilled(Direction::Vertical, 4, 6, 4));    // D5 lies between
    EXPECT_TRUE(placement.IsLineFilled(Direction::Vertical, 4, 6, 3));    // C5 lies between
    EXPECT_FALSE(placement.IsLineFilled(Direction::Vertical, 4, 6, 5));   // E5 is empty
    EXPECT_TRUE(placement.IsLineFilled(Direction::Vertical, 5, 6, 3));    // nothing lies between
}

TEST(Ukladanie, PlayersPendingTilesAreTheEntriesOnTheBoard)
{
    KlientGry game;
    game.StartAsHost();
    game.rack[1] = {'A', 3, kRackRow};
    game.rack[3] = {'K', 8, 8};
    EXPECT_EQ(Ukladanie::OfPlayer(game).Check(), PlacementRefusal::TooFewTiles);
    EXPECT_TRUE(Ukladanie::OfPlayer(game).HasFewerThanTwoTiles());

    game.rack[5] = {'O', 9, 8};
    EXPECT_EQ(Ukladanie::OfPlayer(game).Check(), PlacementRefusal::None);

    game.firstMove = 0;
    game.board[1][1] = 1;
    EXPECT_EQ(Ukladanie::OfPlayer(game).Check(), PlacementRefusal::NotTouching);
    game.board[10][8] = 1;
    EXPECT_EQ(Ukladanie::OfPlayer(game).Check(), PlacementRefusal::None);
    game.board[10][8] = 0;
    game.board[9][9] = 1; // below O
    EXPECT_TRUE(Ukladanie::OfPlayer(game).TouchesBoard());
}
