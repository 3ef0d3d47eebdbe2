#include "model/KlientGry.h"
#include "okno/Uklad.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Uklad, DialogUnitsBecomePixelsWithHalvesRoundedUp)
{
    struct Case {
        int dlu;
        int x;
        int y;
    };
    for (const Case c : {Case{0, 0, 0}, Case{7, 11, 11}, Case{11, 17, 18}, Case{26, 39, 42}, Case{63, 95, 102},
                         Case{280, 420, 455}, Case{316, 474, 514}, Case{433, 650, 704}, Case{401, 602, 652}}) {
        EXPECT_EQ(uklad::X(c.dlu), c.x) << c.dlu;
        EXPECT_EQ(uklad::Y(c.dlu), c.y) << c.dlu;
    }
}

TEST(Uklad, RectanglesConvertBothCorners)
{
    EXPECT_EQ(uklad::ToPixels({292, 7, 50, 14}), QRect(438, 11, 75, 23));
    EXPECT_EQ(uklad::ToPixels({7, 11, 303, 263}), QRect(11, 18, 454, 427));
    EXPECT_EQ(uklad::ToPixels({62, 278, 129, 19}), QRect(93, 452, 194, 31));
}

TEST(Uklad, TileControlIdsRunDownEachColumn)
{
    struct Case {
        int x;
        int y;
        int id;
    };
    for (const Case c : {Case{1, 1, 1042}, Case{1, 2, 1043}, Case{2, 1, 1057}, Case{8, 15, 1161}, Case{9, 1, 1282},
                         Case{15, 15, 1386}, Case{1, 16, 1162}, Case{7, 16, 1168}, Case{8, 16, 0}, Case{0, 0, 0},
                         Case{16, 1, 0}, Case{1, 0, 0}, Case{0, 16, 0}, Case{1, 17, 0}})
        EXPECT_EQ(uklad::TileControlId(c.x, c.y), c.id) << c.x << "," << c.y;
}

TEST(Uklad, EveryCellAndSlotHasItsOwnId)
{
    std::set<int> ids;
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            ids.insert(uklad::TileControlId(x, y));
    for (int slot = 1; slot <= kRackSize; ++slot)
        ids.insert(uklad::TileControlId(slot, kRackRow));
    EXPECT_EQ(ids.size(), 232u);
    EXPECT_EQ(*ids.begin(), 1042);
    EXPECT_EQ(*ids.rbegin(), 1386);
    EXPECT_EQ(ids.count(0), 0u);
}

TEST(Uklad, PointsMapToCellsAndSlotsInsideTheBoundsOnly)
{
    struct Case {
        QPoint pixel;
        QPoint position;
    };
    for (const Case c : {Case{{41, 41}, {1, 1}}, Case{{443, 427}, {15, 15}}, Case{{66, 65}, {1, 1}},
                         Case{{67, 67}, {2, 2}}, Case{{40, 100}, {}}, Case{{444, 100}, {}}, Case{{100, 40}, {}},
                         Case{{100, 428}, {}}, Case{{95, 458}, {1, 16}}, Case{{279, 470}, {7, 16}},
                         Case{{94, 470}, {}}, Case{{280, 470}, {}}, Case{{100, 457}, {}}, Case{{100, 483}, {}},
                         Case{{300, 470}, {}}, Case{{-5, -5}, {}}})
        EXPECT_EQ(uklad::PositionAt(c.pixel), c.position) << c.pixel.x() << "," << c.pixel.y();
}

} // namespace
