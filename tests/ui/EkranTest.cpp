// The main window on a real display. CTest also runs this under Xvfb (xvfb-run), where the X
// server itself holds the window's pixels and hands back its picture.
#include "support/Czekanie.h"
#include "net/SiecTcp.h"
#include "ui/Uklad.h"
#include "ui/plytkonDlg.h"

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

} // namespace
