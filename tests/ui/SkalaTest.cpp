// The main window at other sizes: every control scaled from its place in the layout, the
// pictures drawn for the size, the mouse's hit tests, and the size kept between runs.
#include "Modalne.h"
#include "net/SiecTcp.h"
#include "okno/Obrazki.h"
#include "OknoKlienta.h"
#include "ui/Kronika.h"
#include "ui/RozmiarOkna.h"
#include "Zapomniane.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <map>
#include <string>

namespace {

using okno::OknoKlienta;

// Every control of the main window found by its ID, the tile controls included.
std::map<int, QRect> Geometries(const plytkonDlg& window)
{
    std::vector<int> ids{plytkonDlg::kLog,      plytkonDlg::kBoardPicture, plytkonDlg::kUnseen, control::Send,
                         control::ChatLine,     control::Disconnect,       control::Place,      control::Start,
                         control::Exchange,     control::Resign,           control::AddComputer};
    for (int seat = 0; seat < 4; ++seat)
        ids.insert(ids.end(), {plytkonDlg::kFirstName + seat, plytkonDlg::kFirstScore + seat});
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            ids.push_back(uklad::TileControlId(x, y));
    for (int slot = 1; slot <= kRackSize; ++slot)
        ids.push_back(uklad::TileControlId(slot, kRackRow));
    std::map<int, QRect> geometries;
    for (const int id : ids)
        geometries[id] = window.Control(id)->geometry();
    return geometries;
}

// Cells of columns 1 to 8 and the rack slots, then the cells of columns 9 to 15.
bool IsTile(int id) { return (id >= 1042 && id <= 1168) || (id >= 1282 && id <= 1386); }

QSize Scaled(QSize layout, qreal factor) { return (QSizeF(layout) * factor).toSize(); }

// A window built as after the connection dialog's OK, shown at the layout's size.
class Skala : public ::testing::Test {
protected:
    Skala()
    {
        window.BuildControls();
        window.show();
        layout = Geometries(window);
    }

    plytkonDlg window{std::make_unique<SiecTcp>()};
    std::map<int, QRect> layout;
};

TEST_F(Skala, TheWindowCanBeResizedAndMaximisedButNotMadeSmallerThanItsLayout)
{
    EXPECT_EQ(window.size(), QSize(650, 652));
    EXPECT_EQ(window.minimumSize(), QSize(650, 652));
    EXPECT_GE(window.maximumWidth(), 3840);
    EXPECT_GE(window.maximumHeight(), 2160);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(window.Scale().Factor(), 1.0);
}

// Within a pixel of the layout times the scale: each edge of a control, and a tile keeps its square.
TEST_F(Skala, EveryControlScalesWithTheWindowWithinAPixel)
{
    for (const qreal factor : {1.5, 2.0}) {
        window.resize(Scaled(window.LayoutSize(), factor));
        EXPECT_EQ(window.Scale().Factor(), factor);
        EXPECT_EQ(window.font().pixelSize(), static_cast<int>(11 * factor));
        for (const auto& [id, place] : Geometries(window)) {
            const QRect expected = layout.at(id);
            EXPECT_NEAR(place.left(), expected.left() * factor, 1.0) << id << " at " << factor;
            EXPECT_NEAR(place.top(), expected.top() * factor, 1.0) << id << " at " << factor;
            EXPECT_NEAR(place.width(), expected.width() * factor, 1.0) << id << " at " << factor;
            EXPECT_NEAR(place.height(), expected.height() * factor, 1.0) << id << " at " << factor;
            if (IsTile(id)) {
                const int side = static_cast<int>(25 * factor);
                EXPECT_EQ(place.size(), QSize(side, side)) << id;
            }
        }
    }
}

// Back at the layout's size nothing has moved, and the pictures are those of the layout.
TEST_F(Skala, BackAtTheLayoutsSizeEverythingIsAsSpecified)
{
    window.ShowMovableTile(1, kRackRow, 'A');
    window.ShowCommittedTile(8, 8, 0xBF);
    window.resize(Scaled(window.LayoutSize(), 2.0));
    window.resize(window.LayoutSize());
    EXPECT_EQ(Geometries(window), layout);
    EXPECT_EQ(window.font().pixelSize(), 11);
    EXPECT_EQ(window.TileControl(1, kRackRow)->pixmap().toImage(), okno::LoadedTiles().Grey('A')->toImage());
    EXPECT_EQ(window.TileControl(8, 8)->pixmap().toImage(), okno::LoadedTiles().White(0xBF)->toImage());
    EXPECT_EQ(window.ControlAs<QPushButton>(control::Place)->text(), QStringLiteral("&Połóż"));
    EXPECT_FALSE(window.Control(control::Place)->isEnabled());
    EXPECT_TRUE(window.Control(control::Start)->isHidden());
}

// Tiles on show are drawn again for the new size, as pictures of that size, not stretched.
TEST_F(Skala, TilesOnShowAreDrawnForTheSize)
{
    window.ShowMovableTile(3, kRackRow, 0x8F);
    window.ShowCommittedTile(5, 5, 'K');
    window.resize(Scaled(window.LayoutSize(), 2.0));
    Plytki large;
    large.LoadTileImages(qApp->devicePixelRatio(), {}, 50);
    const QPixmap rack = window.TileControl(3, kRackRow)->pixmap();
    EXPECT_EQ(rack.deviceIndependentSize(), QSizeF(50, 50));
    EXPECT_EQ(rack.toImage(), large.Grey(0x8F)->toImage());
    EXPECT_EQ(window.TileControl(5, 5)->pixmap().toImage(), large.White('K')->toImage());
}

// The board is drawn for the size: each cell's colour under the middle of its tile control,
// and the grid line beside it, in a window wider than the layout, which centres it.
TEST_F(Skala, TheBoardLiesUnderTheTileControlsAtEverySize)
{
    struct Case {
        const char* name;
        int x;
        int y;
        QColor colour;
    };
    const Case cells[] = {{"A1", 1, 1, QColor(0, 0, 128)},   {"O15", 15, 15, QColor(0, 0, 128)},
                          {"H8", 8, 8, Qt::black},           {"B2", 2, 2, QColor(255, 0, 0)},
                          {"D1", 4, 1, QColor(255, 255, 0)}, {"B1", 2, 1, QColor(128, 0, 128)}};
    for (const QSize size : {QSize(975, 978), QSize(1300, 1304), QSize(1920, 1050)}) {
        window.resize(size);
        const QImage shown = window.grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        for (const Case& c : cells) {
            const QRect tile = window.TileControl(c.x, c.y)->geometry();
            EXPECT_EQ(shown.pixelColor(tile.center() * ratio), c.colour) << c.name << " at " << size.width();
            const QRect inside = window.Scale().Map(uklad::CellInside(c.x, c.y));
            EXPECT_EQ(shown.pixelColor(QPoint(inside.right() + 1, inside.center().y()) * ratio), QColor(Qt::white))
                << c.name << " at " << size.width();
        }
    }
}

TEST_F(Skala, TheDragCursorGrowsWithTheWindow)
{
    const QCursor cursor = obrazki::DragCursor(1.0, 2.0);
    EXPECT_EQ(cursor.pixmap().size(), QSize(64, 64));
    EXPECT_EQ(cursor.hotSpot(), QPoint(0, 0));
    EXPECT_EQ(cursor.pixmap().toImage().pixelColor(0, 0), Qt::black);
}

// Dealt and given a later turn; a committed tile lies on E5.
class MyszWSkali : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override
    {
        table.Commit('Z', 5, 5);
        table.TakeTurn("KOTABCD", false);
        window.resize(GetParam());
    }

    QPoint Middle(int x, int y) const { return window.TileControl(x, y)->geometry().center(); }
    // The entry's tile lies at (x, y), and its control shows a picture of the window's size.
    bool EntryAt(int entry, int x, int y) const
    {
        const RackEntry& tile = window.game.local.rack[entry];
        const QLabel* control = window.TileControl(x, y);
        const int side = window.Scale().Length(uklad::kTileSize);
        return tile.x == x && tile.y == y && !control->isHidden() &&
               control->pixmap().deviceIndependentSize() == QSizeF(side, side);
    }

    OknoKlienta table;
    plytkonDlg& window = table.window;
};

TEST_P(MyszWSkali, ADragLandsOnTheSquareUnderThePointer)
{
    okno::Drag(window, Middle(3, kRackRow), Middle(8, 8));
    EXPECT_TRUE(EntryAt(3, 8, 8));
    // The last pixel of a tile still belongs to its square.
    okno::Drag(window, Middle(1, kRackRow), window.TileControl(9, 9)->geometry().bottomRight());
    EXPECT_TRUE(EntryAt(1, 9, 9));
    // Back to the rack, onto a committed tile, and beside the board.
    okno::Drag(window, Middle(8, 8), Middle(3, kRackRow));
    EXPECT_TRUE(EntryAt(3, 3, kRackRow));
    okno::Drag(window, Middle(9, 9), Middle(5, 5));
    EXPECT_TRUE(EntryAt(1, 9, 9));
    okno::Drag(window, Middle(9, 9), window.Control(control::Place)->geometry().center());
    EXPECT_TRUE(EntryAt(1, 9, 9));
}

// As in the layout, the first column and row of a cell's tile (scaled) belong to the cell
// before it, and the rack's hit area begins two rows below its tiles.
TEST_P(MyszWSkali, TheTileControlsLieOverTheirSquaresHitAreas)
{
    const int skip = qCeil(window.Scale().Factor());
    for (const QPoint at : {QPoint(1, 1), QPoint(15, 15), QPoint(8, 3), QPoint(1, kRackRow), QPoint(7, kRackRow)}) {
        const QRect tile = window.TileControl(at.x(), at.y())->geometry();
        EXPECT_EQ(window.Board()->PositionAt(tile.center()), at) << at.x() << "," << at.y();
        if (at.y() == kRackRow)
            continue;
        for (const QPoint corner : {tile.topLeft() + QPoint(skip + 1, skip + 1), tile.bottomRight()})
            EXPECT_EQ(window.Board()->PositionAt(corner), at) << at.x() << "," << at.y();
        EXPECT_NE(window.Board()->PositionAt(tile.topLeft()), at) << at.x() << "," << at.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Rozmiary, MyszWSkali,
                         ::testing::Values(QSize(650, 652), QSize(975, 978), QSize(1300, 1304), QSize(1920, 1050)),
                         [](const ::testing::TestParamInfo<QSize>& size) {
                             return std::to_string(size.param.width()) + "x" + std::to_string(size.param.height());
                         });

// Each test starts as at a player's first start, and leaves nothing behind.
class Rozmiar : public ::testing::Test {
protected:
    void TearDown() override
    {
        const QFileInfo file(RozmiarOkna::File());
        for (const QString& name : file.dir().entryList({file.fileName() + QStringLiteral(".nieczytelny-*")}))
            file.dir().remove(name);
    }

    // A host's window through its connection dialog, as the program opens it.
    static std::unique_ptr<plytkonDlg> Open()
    {
        auto window = std::make_unique<plytkonDlg>(std::make_unique<SiecTcp>());
        okno::StartAsOpened(*window, 0, QStringLiteral("Jasio"));
        return window;
    }

    const Zapomniane firstStart;
};

TEST_F(Rozmiar, TheFirstStartFitsTheScreenAndLaterOnesOpenAtTheLastSize)
{
    auto first = Open();
    EXPECT_TRUE(okno::HasTheFirstStartsSize(*first));
    first->resize(1000, 800);
    first->CloseWindow();

    auto second = Open();
    EXPECT_EQ(second->size(), QSize(1000, 800));
    EXPECT_FALSE(second->isMaximized());
    second->setWindowState(Qt::WindowMaximized);
    second->CloseWindow();

    auto third = Open();
    EXPECT_TRUE(third->isMaximized());
}

TEST_F(Rozmiar, AnUnreadableFileIsSetAsideAndSaidSo)
{
    const QString path = RozmiarOkna::File();
    QDir().mkpath(QFileInfo(path).path());
    const QByteArray damaged = "[okno\nrozmiar=@Size(900 700)\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    auto window = Open();
    EXPECT_TRUE(okno::HasTheFirstStartsSize(*window));
    const auto* log = window->ControlAs<Kronika>(plytkonDlg::kLog);
    ASSERT_GE(log->LineCount(), 1);
    EXPECT_TRUE(log->Line(0).startsWith(QStringLiteral("Nie udało się odczytać ustawień; plik odłożono jako ")))
        << log->Line(0).toStdString();

    const QFileInfo file(path);
    const QStringList aside = file.dir().entryList({file.fileName() + QStringLiteral(".nieczytelny-*")});
    ASSERT_EQ(aside.size(), 1);
    QFile setAside(file.dir().filePath(aside.front()));
    ASSERT_TRUE(setAside.open(QIODevice::ReadOnly));
    EXPECT_EQ(setAside.readAll(), damaged);

    window->resize(700, 700);
    window->CloseWindow();
    QString setAsideAgain;
    const std::optional<RozmiarOkna> kept = RozmiarOkna::Last(setAsideAgain);
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(setAsideAgain.isEmpty());
    EXPECT_EQ(kept->size, QSize(700, 700));
}

} // namespace
