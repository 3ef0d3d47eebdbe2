// Tiles moved with the mouse on a player's real window: pick-up, lay-down, swaps, putting back,
// the hit areas' bounds, the cursor, and turn commands given while a tile is held.
#include "OknoKlienta.h"
#include "support/Czekanie.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>

#include <optional>

namespace {

using okno::Drag;
using okno::Middle;
using okno::OknoKlienta;
using okno::Press;
using okno::Release;
using okno::Slot;

constexpr std::string_view kRack = "KOTABCD"; // entries 1 to 7, slots 1 to 7

std::optional<Qt::CursorShape> OverrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

// Dealt and given a later turn; a committed tile lies on E5.
class Mysz : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.Commit('Z', 5, 5);
        table.TakeTurn(kRack, false);
    }

    OknoKlienta table;
    plytkonDlg& window = table.window;
    Przeciaganie& drag = window.Board()->drag;
};

TEST(MyszPozaTura, APressOutsideTheTurnPicksUpNothingAndKeepsTheArrowUntilTheRelease)
{
    OknoKlienta waiting;
    waiting.Deal(kRack);
    Press(waiting.window, Slot(1));
    EXPECT_EQ(waiting.window.Board()->drag.holding, 0);
    EXPECT_TRUE(waiting.EntryAt(1, 1, kRackRow));
    EXPECT_EQ(waiting.window.Board()->cursorLocked, 1);
    EXPECT_EQ(OverrideShape(), Qt::ArrowCursor);
    Release(waiting.window, Middle(8, 8));
    EXPECT_EQ(waiting.window.Board()->cursorLocked, 0);
    EXPECT_EQ(OverrideShape(), std::nullopt);
    EXPECT_TRUE(waiting.EntryAt(1, 1, kRackRow));
}

TEST_F(Mysz, APickedUpTileLeavesItsPlaceAndRidesOnTheDragCursor)
{
    Press(window, Slot(3));
    EXPECT_EQ(drag.holding, 1);
    EXPECT_EQ(drag.heldEntry, 3);
    EXPECT_EQ(drag.heldFromX, 3);
    EXPECT_EQ(drag.heldFromY, kRackRow);
    EXPECT_FALSE(window.game.local.rack[3].HoldsTile());
    EXPECT_TRUE(okno::ShowsNothing(window, 3, kRackRow));
    EXPECT_EQ(window.Board()->cursorLocked, 1);
    EXPECT_EQ(OverrideShape(), Qt::BitmapCursor);

    Release(window, Slot(3));
    EXPECT_EQ(drag.holding, 0);
    EXPECT_TRUE(table.EntryAt(3, 3, kRackRow));
    EXPECT_EQ(OverrideShape(), std::nullopt);
}

TEST_F(Mysz, ChangingTheChatTextUnlocksTheCursorAndTheTileStaysHeld)
{
    Press(window, Slot(2));
    window.ControlAs<QLineEdit>(control::ChatLine)->setText(QStringLiteral("hej"));
    EXPECT_EQ(window.Board()->cursorLocked, 0);
    EXPECT_EQ(OverrideShape(), std::nullopt);
    EXPECT_EQ(drag.holding, 1);
    Release(window, Middle(8, 8));
    EXPECT_TRUE(table.EntryAt(2, 8, 8));
}

// Each case lays tiles first, then drags once; afterwards every entry named lies where given.
TEST(MyszRuchy, DropsLayTilesSwapThemOrPutThemBack)
{
    struct Where {
        int entry;
        int x;
        int y;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<QPoint, QPoint>> before;
        QPoint from;
        QPoint to;
        std::vector<Where> after;
    };
    const QPoint beside{455, 200}; // on the board's margin, outside its hit area
    const QPoint freeSurface{600, 460};
    const QPoint outsideWindow{-30, 700};
    const std::vector<Case> cases{
        {"slot 3 on itself", {}, Slot(3), Slot(3), {{3, 3, 16}}},
        {"slot 2 onto a taken slot 5", {}, Slot(2), Slot(5), {{2, 5, 16}, {5, 2, 16}}},
        {"slot 1 onto the empty slot left by another", {{Slot(6), Middle(8, 8)}}, Slot(1), Slot(6), {{1, 6, 16}}},
        {"slot 1 onto a free cell", {}, Slot(1), Middle(8, 8), {{1, 8, 8}}},
        {"pending H8 onto a taken slot 4", {{Slot(1), Middle(8, 8)}}, Middle(8, 8), Slot(4), {{1, 4, 16}, {4, 8, 8}}},
        {"slot 2 onto a pending tile", {{Slot(1), Middle(8, 8)}}, Slot(2), Middle(8, 8), {{2, 8, 8}, {1, 2, 16}}},
        {"pending tile onto another", {{Slot(1), Middle(8, 8)}, {Slot(2), Middle(9, 8)}}, Middle(8, 8), Middle(9, 8),
         {{1, 9, 8}, {2, 8, 8}}},
        {"slot 1 onto a committed tile", {}, Slot(1), Middle(5, 5), {{1, 1, 16}}},
        {"pending tile onto a committed tile", {{Slot(1), Middle(8, 8)}}, Middle(8, 8), Middle(5, 5), {{1, 8, 8}}},
        {"pending tile beside the board", {{Slot(1), Middle(8, 8)}}, Middle(8, 8), beside, {{1, 8, 8}}},
        {"slot 1 on the free surface", {}, Slot(1), freeSurface, {{1, 1, 16}}},
        {"pending tile outside the window", {{Slot(1), Middle(2, 3)}}, Middle(2, 3), outsideWindow, {{1, 2, 3}}},
    };
    for (const Case& c : cases) {
        OknoKlienta table;
        table.Commit('Z', 5, 5);
        table.TakeTurn(kRack, false);
        for (const auto& [from, to] : c.before)
            Drag(table.window, from, to);
        Drag(table.window, c.from, c.to);
        EXPECT_EQ(table.window.Board()->drag.holding, 0) << c.name;
        for (const Where& where : c.after)
            EXPECT_TRUE(table.EntryAt(where.entry, where.x, where.y)) << c.name << ": entry " << where.entry;
        EXPECT_EQ(table.window.game.local.TileCount(), 7) << c.name;
        EXPECT_EQ(table.window.game.local.board[5][5], 1) << c.name;
    }
}

// A point on a bound of the board or the rack addresses nothing; just inside, the corner cell or slot.
TEST_F(Mysz, PressesOnTheBoundsPickUpNothing)
{
    Drag(window, Slot(5), Middle(15, 15));
    Drag(window, Slot(6), Middle(1, 1));
    struct Case {
        QPoint pixel;
        std::optional<QPoint> origin;
    };
    for (const Case c : {Case{{443, 427}, QPoint{15, 15}}, Case{{444, 427}, {}}, Case{{443, 428}, {}},
                         Case{{41, 41}, QPoint{1, 1}}, Case{{40, 41}, {}}, Case{{41, 40}, {}},
                         Case{{279, 470}, QPoint{7, 16}}, Case{{280, 470}, {}}, Case{{95, 470}, QPoint{1, 16}},
                         Case{{94, 470}, {}}, Case{{100, 457}, {}}, Case{{100, 483}, {}}}) {
        Press(window, c.pixel);
        EXPECT_EQ(drag.holding, c.origin ? 1 : 0) << c.pixel.x() << "," << c.pixel.y();
        if (c.origin) {
            EXPECT_EQ(QPoint(drag.heldFromX, drag.heldFromY), *c.origin) << c.pixel.x() << "," << c.pixel.y();
        }
        Release(window, c.pixel);
        EXPECT_EQ(window.game.local.TileCount(), 7);
    }
    EXPECT_TRUE(table.EntryAt(5, 15, 15));
    EXPECT_TRUE(table.EntryAt(6, 1, 1));
    EXPECT_TRUE(table.EntryAt(7, 7, kRackRow));
}

// A button's mnemonic can give a turn command while the mouse still holds a tile: the tile
// goes back where it came from first, so the command counts it.
TEST(MyszKomendy, ACommandGivenWhileATileIsHeldCountsItWhereItCameFrom)
{
    struct Case {
        Qt::Key mnemonic;
        char code;
        std::string payload;
    };
    for (const Case& c : {Case{Qt::Key_P, protocol::Move, "\x02K\x08\x08O\x09\x08"},
                          Case{Qt::Key_M, protocol::Exchange, "\x07" + std::string(kRack)},
                          Case{Qt::Key_E, protocol::Pass, " "}}) {
        OknoKlienta table;
        table.TakeTurn(kRack, true);
        table.Lay({{1, {8, 8}}, {2, {8, 9}}});
        Press(table.window, Middle(8, 9));
        ASSERT_EQ(table.window.Board()->drag.holding, 1);
        table.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&table.window));
        if (c.code == protocol::Exchange)
            modalne::AnswerNextBox(QMessageBox::Yes); // an exchange asks first
        QTest::keyClick(&table.window, c.mnemonic, Qt::AltModifier);
        EXPECT_TRUE(WaitUntil([&] { return table.LastSent() == table.SentFrame(c.code, c.payload); })) << c.code;
        EXPECT_EQ(table.window.Board()->drag.holding, 0) << c.code;
        Release(table.window, Slot(7));
        EXPECT_EQ(table.window.game.local.myTurn, 0) << c.code;
    }
}

} // namespace
