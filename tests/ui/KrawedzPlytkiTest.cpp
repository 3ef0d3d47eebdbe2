// A tile is a pixel narrower than its cell: beside its right edge the edge's colour shows, never
// a strip of the square's, in the main window and in the replay's picture saved as PNG.

#include "OknoKlienta.h"
#include "support/Czekanie.h"

#include "net/SiecTcp.h"
#include "okno/Obrazki.h"
#include "ui/ObrazPartii.h"

#include <gtest/gtest.h>

namespace {

const QColor kPurple(128, 0, 128); // a plain square

// The column of a cell's inside right of its tile, at its middle, in window pixels at scale 1.
QPoint BesideTheTile(int x, int y) { return uklad::TilePosition(x, y) + QPoint(uklad::kTileSize, uklad::kTileSize / 2); }

TEST(KrawedzPlytki, BesideATileInTheWindowItsEdgeShowsAndNotTheSquare)
{
    plytkonDlg window{std::make_unique<SiecTcp>()};
    window.BuildControls();
    window.show();
    EXPECT_EQ(window.grab().toImage().pixelColor(BesideTheTile(2, 1)), kPurple) << "a free cell";
    window.ShowCommittedTile(2, 1, 'K');
    EXPECT_TRUE(WaitUntil([&] { return window.grab().toImage().pixelColor(BesideTheTile(2, 1)) == QColor(128, 128, 128); }));
    EXPECT_EQ(window.grab().toImage().pixelColor(BesideTheTile(3, 1)), kPurple) << "the next cell is free";
    window.ClearPosition(2, 1);
    EXPECT_TRUE(WaitUntil([&] { return window.grab().toImage().pixelColor(BesideTheTile(2, 1)) == kPurple; }));
}

TEST(KrawedzPlytki, BesideATileInTheReplaysPictureItsEdgeShowsAndNotTheSquare)
{
    KrokPowtorki step;
    step.board[2][1] = 'K';
    ObrazPartii board;
    board.Pokaz(step, {});
    const QImage image = board.Obraz(1);
    // The picture's corner is the board picture's, at (11, 13) of the window.
    const QPoint offset = uklad::kBoardPicture.topLeft();
    EXPECT_EQ(image.pixelColor(BesideTheTile(2, 1) - offset), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(BesideTheTile(3, 1) - offset), kPurple);
}

} // namespace
