#include "model/KlientGry.h"
#include "okno/Obrazki.h"

#include <gtest/gtest.h>

#include <QImage>

#include <map>
#include <tuple>

namespace {

// The board's colours: ground and triple letter, plain, triple word, double word, double letter.
const QColor kTeal{0, 128, 128}, kPurple{128, 0, 128}, kDarkBlue{0, 0, 128}, kRed{255, 0, 0}, kYellow{255, 255, 0};

// The middle of a cell's inside on the board picture.
QPoint CellMiddle(int x, int y) { return {28 + 27 * (x - 1) + 13, 26 + 26 * (y - 1) + 12}; }

class Board : public ::testing::Test {
protected:
    QImage board = obrazki::BoardPicture(1.0).toImage();
};

TEST_F(Board, Is455By437)
{
    EXPECT_EQ(board.size(), QSize(455, 437));
    const QPixmap sharp = obrazki::BoardPicture(2.0);
    EXPECT_EQ(sharp.size(), QSize(910, 874));
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(455, 437));
}

TEST_F(Board, PremiumSquaresHaveTheirColoursAndTheCentreIsBlack)
{
    struct Case {
        const char* name;
        int x;
        int y;
        QColor colour;
    };
    for (const Case& c : {Case{"A1", 1, 1, kDarkBlue}, Case{"H15", 8, 15, kDarkBlue}, Case{"B2", 2, 2, kRed},
                          Case{"K11", 11, 11, kRed}, Case{"F2", 6, 2, kTeal}, Case{"N10", 14, 10, kTeal},
                          Case{"D1", 4, 1, kYellow}, Case{"G9", 7, 9, kYellow}, Case{"H8", 8, 8, Qt::black},
                          Case{"B1", 2, 1, kPurple}, Case{"G8", 7, 8, kPurple}})
        EXPECT_EQ(board.pixelColor(CellMiddle(c.x, c.y)), c.colour) << c.name;
}

TEST_F(Board, CountsOfEachKindOfSquare)
{
    std::map<std::tuple<int, int, int>, int> counts;
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y) {
            const QColor colour = board.pixelColor(CellMiddle(x, y));
            ++counts[{colour.red(), colour.green(), colour.blue()}];
        }
    const std::map<std::tuple<int, int, int>, int> expected{
        {{0, 0, 128}, 8}, {{255, 0, 0}, 16}, {{0, 0, 0}, 1}, {{0, 128, 128}, 12}, {{255, 255, 0}, 24},
        {{128, 0, 128}, 164}};
    EXPECT_EQ(counts, expected);
}

TEST_F(Board, WhiteGridFramesEveryCellOnTealGround)
{
    // The lines left of and above cell (1, 1), and right of and below cell (15, 15).
    EXPECT_EQ(board.pixelColor(27, 40), Qt::white);
    EXPECT_EQ(board.pixelColor(40, 25), Qt::white);
    EXPECT_EQ(board.pixelColor(432, 400), Qt::white);
    EXPECT_EQ(board.pixelColor(400, 415), Qt::white);
    // Between cells (1, 1) and (2, 1), and the first cell's inside corner.
    EXPECT_EQ(board.pixelColor(54, 30), Qt::white);
    EXPECT_EQ(board.pixelColor(28, 26), kDarkBlue);
    EXPECT_EQ(board.pixelColor(450, 430), kTeal);
    EXPECT_EQ(board.pixelColor(3, 3), kTeal);
}

TEST_F(Board, ColumnLettersAndRowNumbersAreWhite)
{
    auto hasWhite = [this](const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (board.pixelColor(x, y) == Qt::white)
                    return true;
        return false;
    };
    for (int i = 1; i <= kBoardSize; ++i) {
        const QPoint middle = CellMiddle(i, i);
        EXPECT_TRUE(hasWhite({middle.x() - 8, 6, 16, 17})) << "column " << i;
        EXPECT_TRUE(hasWhite({2, middle.y() - 8, 23, 16})) << "row " << i;
    }
}

TEST(Icon, LargeRedLetterOnTransparentGround)
{
    for (const int side : {16, 32}) {
        const QImage icon = obrazki::IconPicture(side, 1.0).toImage();
        EXPECT_EQ(icon.size(), QSize(side, side));
        EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);
        int red = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                red += icon.pixelColor(x, y) == QColor(255, 0, 0);
        EXPECT_GT(red, side * side / 8) << side;
    }
    const QIcon icon = obrazki::ProgramIcon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
}

TEST(DragCursor, ArrowWithAWhiteTileAndItsHotSpotTopLeft)
{
    const QCursor cursor = obrazki::DragCursor(1.0);
    EXPECT_EQ(cursor.hotSpot(), QPoint(0, 0));
    const QImage picture = cursor.pixmap().toImage();
    EXPECT_EQ(picture.size(), QSize(32, 32));
    EXPECT_EQ(picture.pixelColor(0, 0), Qt::black);   // the arrow's tip
    EXPECT_EQ(picture.pixelColor(19, 21), Qt::white); // inside the tile
    EXPECT_EQ(picture.pixelColor(13, 21), Qt::black); // the tile's border
    EXPECT_EQ(picture.pixelColor(31, 0).alpha(), 0);
}

} // namespace
