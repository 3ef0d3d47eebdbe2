// The main window on a real display. CTest also runs this under Xvfb (xvfb-run), where the X
// server itself holds the window's pixels and hands back its picture.
#include "net/SiecTcp.h"
#include "okno/Uklad.h"
#include "support/Czekanie.h"
#include "OknoKlienta.h"
#include "ui/plytkonDlg.h"
#include "Zapomniane.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace {

TEST(PrawdziweOkno, AScreenshotOfTheMainWindowHasTheLayoutsSize)
{
    plytkonDlg window{std::make_unique<SiecTcp>()};
    window.BuildControls();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The picture is whole once the board's black centre shows under cell H8.
    const QPoint centre = window.TileControl(8, 8)->geometry().center();
    QPixmap shot;
    const bool painted = WaitUntil([&] {
        shot = window.screen()->grabWindow(window.winId());
        const QImage image = shot.toImage();
        return image.pixelColor(centre * shot.devicePixelRatio()) == QColor(Qt::black);
    });
    EXPECT_TRUE(painted);
    EXPECT_EQ(shot.deviceIndependentSize().toSize(), QSize(uklad::X(433), uklad::Y(401)));
}

// Grown to one and a half times the layout, the screen shows the board's squares at that
// scale: the black centre square H8 is 39 pixels wide (26 in the layout).
TEST(PrawdziweOkno, AGrownWindowShowsTheBoardsSquaresAtItsScale)
{
    plytkonDlg window{std::make_unique<SiecTcp>()};
    window.BuildControls();
    window.resize(975, 978);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QRect h8 = window.Scale().Map(uklad::CellInside(8, 8));
    QImage image;
    const bool painted = WaitUntil([&] {
        const QPixmap shot = window.screen()->grabWindow(window.winId());
        image = shot.toImage();
        image.setDevicePixelRatio(1.0);
        return shot.deviceIndependentSize().toSize() == QSize(975, 978) &&
               image.pixelColor(h8.center() * shot.devicePixelRatio()) == QColor(Qt::black);
    });
    ASSERT_TRUE(painted);
    const qreal ratio = image.width() / 975.0;
    const QRect board = window.Scale().Map(uklad::kBoardPicture);
    int black = 0; // along the row through H8's middle, across the board
    for (int x = qRound(board.left() * ratio); x < qRound((board.right() + 1) * ratio); ++x)
        black += image.pixelColor(x, qRound(h8.center().y() * ratio)) == QColor(Qt::black);
    EXPECT_EQ(black, qRound(39 * ratio));
}

// The first start opens at most of the screen's height, in the layout's proportions.
TEST(PrawdziweOkno, TheFirstStartFitsTheScreensHeightInTheLayoutsProportions)
{
    const Zapomniane firstStart;
    plytkonDlg window{std::make_unique<SiecTcp>()};
    okno::StartAsOpened(window, 0, QStringLiteral("Jasio"));
    ASSERT_GT(window.screen()->availableGeometry().height() * 0.9, 652) << "a screen with room for more than the layout";
    EXPECT_TRUE(okno::HasTheFirstStartsSize(window));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_GT(window.Scale().Factor(), 1.0) << "the whole layout grows with it";
}

} // namespace
