// Moves typed on a player's real window: the cursor set by a press and turned, letters laid
// along its way over the tiles already there, Polish letters from the keyboard in either case,
// a blank taken for a letter the rack lacks, Backspace, Enter and Escape, and the mouse in the
// same move.
#include "Modalne.h"
#include "OknoKlienta.h"
#include "protokol/Kodek.h"
#include "ui/Kronika.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using modalne::AnswerNextBox;
using okno::Middle;
using okno::OknoKlienta;
using okno::Press;
using okno::Release;
using okno::Slot;

using Way = Pisanie::Direction;

// The frame of a move whose tiles are given in entry order.
std::string MoveFrame(const OknoKlienta& table, std::vector<protocol::Tile> tiles, std::vector<Letter> blanks = {})
{
    return table.SentFrame(protocol::Move, protocol::EncodeMove({std::move(tiles), std::move(blanks)}));
}

// Dealt the rack and given a turn, the window shown and active so that it takes the keyboard;
// a committed tile lies on E5 in a later turn.
class Klawiatura : public ::testing::Test {
protected:
    void Begin(std::string_view rack, bool opening)
    {
        if (!opening)
            table.Commit('Z', 5, 5);
        table.TakeTurn(rack, opening);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // A press and its release on a cell, as a click.
    void Click(int x, int y)
    {
        Press(window, Middle(x, y));
        Release(window, Middle(x, y));
    }
    // Keys go where the keyboard is, as a user's would; letters beyond Latin-1 come as text.
    void Type(const QString& text) { modalne::Type(window.focusWidget(), text); }
    void Key(Qt::Key key) { QTest::keyClick(window.focusWidget(), key); }

    bool BoardHasKeyboard() const { return window.focusWidget() == window.Control(plytkonDlg::kBoardPicture); }

    OknoKlienta table;
    plytkonDlg& window = table.window;
    Pisanie& typing = window.Board()->typing;
};

TEST_F(Klawiatura, APressOnAFreeCellSetsTheCursorAndASecondOneTurnsIt)
{
    Begin("KOTABCD", false);
    Click(3, 5);
    EXPECT_EQ(typing.Cursor(), QPoint(3, 5));
    EXPECT_EQ(typing.Way(), Way::Across);
    EXPECT_TRUE(BoardHasKeyboard());
    Click(3, 5);
    EXPECT_EQ(typing.Way(), Way::Down);
    Key(Qt::Key_Space);
    EXPECT_EQ(typing.Way(), Way::Across);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    EXPECT_EQ(typing.Cursor(), QPoint(4, 6));
    Click(5, 5); // a committed tile
    EXPECT_EQ(typing.Cursor(), QPoint(4, 6));

    // Drawn over the cell: a white frame and an arrow.
    const QImage shown = window.grab().toImage();
    const QRect cell = window.Scale().Map(uklad::CellInside(4, 6));
    EXPECT_EQ(shown.pixelColor(cell.topLeft() * shown.devicePixelRatio()), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(cell.center() * shown.devicePixelRatio()), QColor(Qt::white));
}

// README: a press on a free cell sets the cursor pointing right; so each new word starts across.
TEST_F(Klawiatura, EachNewWordStartsAcrossWhateverTheLastOneDid)
{
    Begin("KOTABCD", false);
    Click(3, 5);
    Click(3, 5);
    ASSERT_EQ(typing.Way(), Way::Down);
    Click(10, 10);
    EXPECT_EQ(typing.Way(), Way::Across);
}

// A letter that cannot be laid beeps and says why in the log; nothing is dropped unsaid.
TEST_F(Klawiatura, ALetterThatCannotBeLaidIsRefusedWithALine)
{
    Begin("KOTABCD", false);
    const auto* log = window.ControlAs<Kronika>(plytkonDlg::kLog);
    const auto lastLine = [log] { return log->Line(log->LineCount() - 1); };
    Click(14, 3);
    Type(QStringLiteral("kot"));
    EXPECT_EQ(window.game.local.PendingCount(), 2);
    EXPECT_EQ(lastLine(), QStringLiteral("Litera T nie mieści się na planszy: w tym kierunku nie ma już wolnego pola"));
    Click(10, 10);
    Type(QStringLiteral("ż"));
    EXPECT_EQ(lastLine(), QStringLiteral("Nie masz płytki Ż ani mydła"));
    Type(QStringLiteral("q"));
    EXPECT_EQ(lastLine(), QStringLiteral("„Q” nie jest literą tej gry"));
    EXPECT_EQ(window.game.local.PendingCount(), 2);
}

TEST_F(Klawiatura, LettersAreLaidAlongTheCursorsWayOverACommittedTile)
{
    Begin("KOTABCD", false);
    Click(3, 5);
    Type(QStringLiteral("kot"));
    EXPECT_TRUE(table.EntryAt(1, 3, 5));
    EXPECT_TRUE(table.EntryAt(2, 4, 5));
    EXPECT_TRUE(table.EntryAt(3, 6, 5)); // E5 holds the committed Z
    EXPECT_EQ(typing.Cursor(), QPoint(7, 5));
    EXPECT_TRUE(okno::ShowsNothing(window, 1, kRackRow));

    Key(Qt::Key_Return);
    EXPECT_EQ(table.LastSent(), MoveFrame(table, {{'K', 3, 5}, {'O', 4, 5}, {'T', 6, 5}}));
    EXPECT_FALSE(window.Control(control::Place)->isEnabled());
    EXPECT_TRUE(typing.Cursor().isNull());
}

TEST_F(Klawiatura, PolishLettersComeFromTheKeyboardInEitherCase)
{
    for (const QString& typed : {QStringLiteral("żółw"), QStringLiteral("ŻÓŁW"), QStringLiteral("ŻóŁw")}) {
        OknoKlienta table;
        table.TakeTurn("A\xA3W\xD3" "B\xAF" "C", true); // A Ł W Ó B Ż C
        table.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&table.window));
        Press(table.window, Middle(8, 7));
        Press(table.window, Middle(8, 7)); // down
        modalne::Type(table.window.focusWidget(), typed);
        EXPECT_TRUE(table.EntryAt(6, 8, 7)) << typed.toStdString();
        EXPECT_TRUE(table.EntryAt(4, 8, 8)) << typed.toStdString();
        EXPECT_TRUE(table.EntryAt(2, 8, 9)) << typed.toStdString();
        EXPECT_TRUE(table.EntryAt(3, 8, 10)) << typed.toStdString();
        QTest::keyClick(table.window.focusWidget(), Qt::Key_Enter);
        EXPECT_EQ(table.LastSent(), MoveFrame(table, {{0xA3, 8, 9}, {'W', 8, 10}, {0xD3, 8, 8}, {0xAF, 8, 7}}));
    }
}

// No blank dialog opens: the blank stands for the letter it was typed as, and shows it, also in
// the line under the rack, in the players' notation.
TEST_F(Klawiatura, ALetterTheRackLacksTakesTheBlank)
{
    Begin("KO AB C", true);
    Click(7, 8);
    QTimer guard; // a box that opened would hold the test: it is closed, and counted
    int boxes = 0;
    QObject::connect(&guard, &QTimer::timeout, [&boxes] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++boxes;
            modal->close();
        }
    });
    guard.start(100);
    Type(QStringLiteral("koź"));
    EXPECT_TRUE(table.EntryAt(1, 7, 8));
    EXPECT_TRUE(table.EntryAt(2, 8, 8));
    const RackEntry& blank = window.game.local.rack[3];
    EXPECT_EQ(blank.x, 9);
    EXPECT_EQ(blank.y, 8);
    EXPECT_EQ(typing.BlankLetter(3), 0x8F);
    EXPECT_EQ(window.TileControl(9, 8)->pixmap().toImage(), okno::LoadedTiles().GreyBlank(0x9F)->toImage());
    QTRY_VERIFY(window.ControlAs<QLabel>(plytkonDlg::kMovePreview)->text().startsWith(QStringLiteral("KOź: ")));

    Key(Qt::Key_Return);
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(table.LastSent(), MoveFrame(table, {{'K', 7, 8}, {'O', 8, 8}, {' ', 9, 8}}, {0x8F}));
}

TEST_F(Klawiatura, ALetterWithNoTileAndNoBlankLaysNothing)
{
    Begin("KOTABCD", false);
    Click(3, 5);
    Type(QStringLiteral("xq1"));
    EXPECT_EQ(window.game.local.PendingCount(), 0);
    EXPECT_EQ(typing.Cursor(), QPoint(3, 5));
}

// Back to the slot it came from, or the lowest free one when another tile has taken it.
TEST_F(Klawiatura, BackspaceTakesTheLastTypedTileBackAndTheCursorWithIt)
{
    Begin("KOTABCD", false);
    Click(3, 5);
    Type(QStringLiteral("ko"));
    okno::Drag(window, Slot(7), Slot(1));
    Key(Qt::Key_Backspace);
    EXPECT_TRUE(table.EntryAt(2, 2, kRackRow));
    EXPECT_TRUE(okno::ShowsNothing(window, 4, 5));
    EXPECT_EQ(typing.Cursor(), QPoint(4, 5));
    Key(Qt::Key_Backspace);
    EXPECT_TRUE(table.EntryAt(1, 7, kRackRow));
    EXPECT_EQ(typing.Cursor(), QPoint(3, 5));
    Key(Qt::Key_Backspace); // nothing more to take back
    EXPECT_EQ(window.game.local.PendingCount(), 0);
    EXPECT_EQ(typing.Cursor(), QPoint(3, 5));
}

// The mouse lays a tile in the cursor's way, and typing goes over it; a typed blank that the
// mouse moves stands for nothing again, and the blank dialog asks for it.
TEST_F(Klawiatura, TheMouseAndTheKeyboardShareOneMove)
{
    Begin("KOT ABC", false);
    Click(3, 5);
    okno::Drag(window, Slot(2), Middle(4, 5)); // O
    Type(QStringLiteral("kty"));
    EXPECT_TRUE(table.EntryAt(1, 3, 5));
    EXPECT_TRUE(table.EntryAt(2, 4, 5));
    EXPECT_TRUE(table.EntryAt(3, 6, 5));
    EXPECT_EQ(window.game.local.rack[4].x, 7);
    EXPECT_EQ(typing.BlankLetter(4), 'Y');

    okno::Drag(window, Middle(7, 5), Middle(2, 5));
    EXPECT_EQ(typing.BlankLetter(4), kNoTile);
    EXPECT_TRUE(table.EntryAt(4, 2, 5));
    modalne::WhenModal([this](QWidget* modal) {
        ASSERT_EQ(modal, &window.blankDialog);
        window.blankDialog.ControlAs<QLineEdit>(Mydlo::kLetter)->setText(QStringLiteral("A"));
        window.blankDialog.ControlAs<QPushButton>(Mydlo::kOk)->click();
    });
    window.ControlAs<QPushButton>(control::Place)->click();
    EXPECT_EQ(table.LastSent(), MoveFrame(table, {{'K', 3, 5}, {'O', 4, 5}, {'T', 6, 5}, {' ', 2, 5}}, {'A'}));
}

TEST_F(Klawiatura, EscapeTakesTheMovesTilesBackAndWithNoneAsksToEndTheGame)
{
    Begin("KOTABCD", false);
    Click(3, 5);
    Type(QStringLiteral("ko"));
    okno::Drag(window, Slot(3), Middle(9, 9));
    Key(Qt::Key_Escape);
    EXPECT_EQ(window.game.local.PendingCount(), 0);
    for (int entry = 1; entry <= 3; ++entry)
        EXPECT_TRUE(table.EntryAt(entry, entry, kRackRow)) << entry;
    EXPECT_TRUE(window.isVisible());

    const auto box = AnswerNextBox(QMessageBox::No);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(box->shown);
    EXPECT_EQ(box->text, QStringLiteral("Czy na pewno chcesz zakończyć?"));
    EXPECT_TRUE(window.isVisible());
}

// Outside the turn a key beeps and lays nothing, and the window keeps its cursor hidden.
TEST(PisaniePozaTura, KeysOutsideTheTurnLayNothing)
{
    OknoKlienta table;
    table.Deal("KOTABCD");
    table.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&table.window));
    Press(table.window, Middle(8, 8));
    Release(table.window, Middle(8, 8));
    EXPECT_TRUE(table.window.Board()->typing.Cursor().isNull());
    table.window.Control(plytkonDlg::kBoardPicture)->setFocus();
    modalne::Type(table.window.focusWidget(), QStringLiteral("kot"));
    EXPECT_EQ(table.window.game.local.PendingCount(), 0);
}

TEST(Pisanie, TypedCharactersBecomeTheGamesCapitals)
{
    struct Case {
        QString typed;
        Letter capital;
    };
    for (const Case& c : {Case{QStringLiteral("a"), 'A'}, Case{QStringLiteral("Z"), 'Z'}, Case{QStringLiteral("ż"), 0xAF},
                          Case{QStringLiteral("Ź"), 0x8F}, Case{QStringLiteral("ą"), 0xA5}, Case{QStringLiteral("ś"), 0x8C},
                          Case{QStringLiteral("q"), kNoTile}, Case{QStringLiteral("x"), kNoTile},
                          Case{QStringLiteral("ß"), kNoTile}, Case{QStringLiteral("é"), kNoTile},
                          Case{QStringLiteral("1"), kNoTile}, Case{QStringLiteral("ab"), kNoTile}, Case{QString(), kNoTile}})
        EXPECT_EQ(Pisanie::CapitalOf(c.typed), c.capital) << c.typed.toStdString();
}

} // namespace
