#include "okno/Obrazki.h"
#include "ui/Plytki.h"

#include <gtest/gtest.h>

#include <QImage>

#include <utility>

namespace {

TEST(Plytki, LettersFindTheirPicturePlaces)
{
    struct Case {
        Letter letter;
        int white;
        int grey;
    };
    for (const Case c : {Case{'A', 0, 0}, Case{'P', 15, 15}, Case{'R', 17, 17}, Case{'Z', 25, 25}, Case{0xA5, 26, 26},
                         Case{0xC6, 27, 27}, Case{0xCA, 28, 28}, Case{0xA3, 29, 29}, Case{0xD1, 30, 30},
                         Case{0xD3, 31, 31}, Case{0x8C, 32, 32}, Case{0xAF, 33, 33}, Case{0x8F, 34, 34},
                         Case{0x20, 35, 35}, Case{'a', 36, -1}, Case{'p', 51, -1}, Case{'r', 52, -1},
                         Case{'w', 56, -1}, Case{'z', 58, -1}, Case{0xB9, 59, -1}, Case{0xE6, 60, -1},
                         Case{0x9C, 65, -1}, Case{0xBF, 66, -1}, Case{0x9F, 67, -1}, Case{'Q', -1, -1},
                         Case{'V', -1, -1}, Case{'X', -1, -1}, Case{'q', -1, -1}, Case{0x00, -1, -1},
                         Case{'1', -1, -1}, Case{0xFF, -1, -1}}) {
        EXPECT_EQ(Plytki::WhitePlace(c.letter), c.white) << int{c.letter};
        EXPECT_EQ(Plytki::GreyPlace(c.letter), c.grey) << int{c.letter};
    }
}

class PlytkiLoaded : public ::testing::Test {
protected:
    void SetUp() override { tiles.LoadTileImages(1.0); }

    static QImage Image(const QPixmap* picture) { return picture ? picture->toImage() : QImage(); }

    static int CountBlack(const QImage& image)
    {
        int black = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                black += image.pixelColor(x, y) == Qt::black;
        return black;
    }

    Plytki tiles;
};

TEST_F(PlytkiLoaded, NinetyEightPicturesFillAllPlacesButTheUnusedOnes)
{
    auto emptyPlaces = [](const auto& set) {
        std::vector<int> empty;
        for (int place = 0; place < static_cast<int>(set.size()); ++place)
            if (set[place].isNull())
                empty.push_back(place);
        return empty;
    };
    EXPECT_EQ(emptyPlaces(tiles.whiteTiles), (std::vector<int>{16, 21, 23, 68}));
    EXPECT_EQ(emptyPlaces(tiles.greyTiles), (std::vector<int>{16, 21, 23, 36}));
    EXPECT_EQ(tiles.White('Q'), nullptr);
    EXPECT_EQ(tiles.Grey('a'), nullptr);
}

TEST_F(PlytkiLoaded, TilesAre25PixelsOnTheirGround)
{
    const QPoint ground{2, 22}; // lower left: neither the letter nor the value
    for (const QPixmap& tile : tiles.whiteTiles)
        if (!tile.isNull()) {
            EXPECT_EQ(tile.size(), QSize(25, 25));
            EXPECT_EQ(tile.toImage().pixelColor(ground), obrazki::kWhiteGround);
        }
    for (const QPixmap& tile : tiles.greyTiles)
        if (!tile.isNull()) {
            EXPECT_EQ(tile.size(), QSize(25, 25));
            EXPECT_EQ(tile.toImage().pixelColor(ground), obrazki::kGreyGround);
        }
}

TEST_F(PlytkiLoaded, LetterAtUpperLeftValueAtLowerRight)
{
    const QRect letterArea{1, 1, 12, 12};
    const QRect valueArea{14, 14, 10, 10};
    const QImage zWithDot = Image(tiles.White(0xAF));
    const QImage blankAsZWithDot = Image(tiles.White(0xBF));
    const QImage blank = Image(tiles.White(0x20));

    // A committed blank shows its capital like the letter's own tile, with the blank's 0.
    EXPECT_EQ(blankAsZWithDot.copy(letterArea), zWithDot.copy(letterArea));
    EXPECT_NE(blankAsZWithDot.copy(valueArea), zWithDot.copy(valueArea));
    EXPECT_EQ(blankAsZWithDot.copy(valueArea), blank.copy(valueArea));

    // The blank shows no letter; a capital is drawn in black.
    QImage plainGround(letterArea.size(), blank.format());
    plainGround.fill(obrazki::kWhiteGround);
    EXPECT_EQ(blank.copy(letterArea), plainGround);
    EXPECT_GT(CountBlack(zWithDot.copy(letterArea)), 10);
    EXPECT_TRUE(zWithDot.allGray());
}

// The classic rules swap the values of Ż (5) and Ź (9); the letters stay as they are.
TEST_F(PlytkiLoaded, ClassicRulesDrawTheirValues)
{
    const QRect letterArea{1, 1, 12, 12};
    const QRect valueArea{14, 14, 10, 10};
    Plytki classic;
    classic.LoadTileImages(1.0, kZasadyKlasyczne);
    for (const auto& [letter, other] : {std::pair<Letter, Letter>{0xAF, 0x8F}, std::pair<Letter, Letter>{0x8F, 0xAF}}) {
        EXPECT_EQ(Image(classic.Grey(letter)).copy(valueArea), Image(tiles.Grey(other)).copy(valueArea));
        EXPECT_EQ(Image(classic.White(letter)).copy(letterArea), Image(tiles.White(letter)).copy(letterArea));
    }
    EXPECT_EQ(Image(classic.Grey('A')), Image(tiles.Grey('A')));
}

TEST(Plytki, PicturesAreDrawnAtTheDevicePixelRatio)
{
    Plytki tiles;
    tiles.LoadTileImages(2.0);
    const QPixmap* tile = tiles.Grey('A');
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->size(), QSize(50, 50));
    EXPECT_EQ(tile->deviceIndependentSize(), QSizeF(25, 25));
    EXPECT_EQ(tile->toImage().pixelColor(4, 44), obrazki::kGreyGround);
}

// After a resize a picture is drawn at the new size when it is asked for, as drawn at that
// size from the start; the others keep their old size until then.
TEST(Plytki, AResizedSetDrawsEachPictureWhenItIsAskedFor)
{
    Plytki resized;
    resized.LoadTileImages(1.0, kZasadyKlasyczne);
    resized.Resize(50);
    Plytki large;
    large.LoadTileImages(1.0, kZasadyKlasyczne, 50);
    EXPECT_EQ(resized.greyTiles[Plytki::GreyPlace('A')].size(), QSize(25, 25));
    EXPECT_EQ(resized.Grey('A')->toImage(), large.Grey('A')->toImage());
    EXPECT_EQ(resized.White(0xAF)->toImage(), large.White(0xAF)->toImage());
    EXPECT_EQ(resized.White(0xBF)->toImage(), large.White(0xBF)->toImage());
    EXPECT_EQ(resized.GreyBlank(0x9F)->toImage(), large.GreyBlank(0x9F)->toImage());
    EXPECT_EQ(resized.greyTiles[Plytki::GreyPlace('B')].size(), QSize(25, 25));
    EXPECT_EQ(resized.Grey('Q'), nullptr);
}

} // namespace
