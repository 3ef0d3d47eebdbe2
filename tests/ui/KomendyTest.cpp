// The turn commands on a player's real window: "&Połóż" with its checks and the blank
// letters, "R&ezygnuj", "Wy&miana", and the final scores that close the window.
#include "Modalne.h"
#include "OknoKlienta.h"
#include "support/Czekanie.h"
#include "ui/Kronika.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using modalne::AnswerNextBox;
using modalne::WhenModal;
using okno::Drag;
using okno::OknoKlienta;
using okno::Slot;

constexpr int kTurnButtons[] = {control::Place, control::Exchange, control::Resign, control::Disconnect};

// Everything a refused or abandoned placement must leave as it was.
struct Stan {
    // Copies everything out of the table, so a snapshot taken before a click can be compared with
    // one made after it.
    explicit Stan(const OknoKlienta& table)
        : sent(table.Sent().size())
        , logLines(table.window.ControlAs<Kronika>(plytkonDlg::kLog)->LineCount())
        , myTurn(table.window.game.local.myTurn)
    {
        for (const int id : kTurnButtons)
            enabled.push_back(table.window.Control(id)->isEnabled());
        // Entries count from 1. Positions are kept with the letters, so a pending tile that went
        // back to the rack would show as a change.
        for (int k = 1; k <= kRackSize; ++k) {
            const RackEntry& entry = table.window.game.local.rack[k];
            tiles.push_back({entry.letter, entry.x, entry.y});
        }
    }
    bool operator==(const Stan&) const = default;

    std::size_t sent;
    int logLines;
    int myTurn;
    std::vector<bool> enabled;
    std::vector<std::array<int, 3>> tiles; // letter, x, y of each rack entry
};

// Answers the next blank dialog with `typed`, noting what its field showed when it opened.
void AnswerBlank(plytkonDlg& window, const QString& typed, QStringList& shown)
{
    // The handler runs later, when the dialog opens, so typed is copied, while window and shown
    // are held by reference and must outlive it.
    WhenModal([&window, typed, &shown](QWidget* modal) {
        ASSERT_EQ(modal, &window.blankDialog);
        auto* field = window.blankDialog.ControlAs<QLineEdit>(Mydlo::kLetter);
        shown << field->text();
        field->setText(typed);
        window.blankDialog.ControlAs<QPushButton>(Mydlo::kOk)->click();
    });
}

// click() runs the button's handler before it returns, so dialogs it opens must have their answers
// set up beforehand.
void PressPlace(OknoKlienta& table) { table.window.ControlAs<QPushButton>(control::Place)->click(); }

// Where the points line under the rack says why the tiles cannot be laid, "&Połóż" is off with
// that reason as its tooltip; where it says nothing (no tile laid), the press says it in a box.
TEST(Poloz, RefusedPlacementsShowTheirMessageAndChangeNothing)
{
    struct Case {
        bool opening;
        std::vector<QPoint> cells; // entries 1, 2, ... go there
        const char* message;
        const char* line; // what the points line says instead, when it does not say the message
    };
    const std::vector<Case> cases{
        {true, {}, "Musisz położyć literkę na planszy", ""},
        {true, {{8, 8}}, "Musisz położyć przynajmniej dwie litery", nullptr},
        {true, {{7, 7}, {8, 7}}, "Pierwsze słowo musi przechodzić przez środek planszy", nullptr},
        {true, {{7, 8}, {9, 8}}, "Litery muszą tworzyć słowo", nullptr},
        {false, {{3, 5}, {4, 5}, {4, 6}}, "Litery nie są w jednej linii", "Płytki muszą leżeć w jednej linii"},
        {false, {{1, 1}, {2, 1}}, "Słowo musi przylegać do istniejącego", nullptr},
        {false, {{12, 12}, {12, 14}}, "Litery muszą tworzyć słowo", nullptr},
    };
    for (const Case& c : cases) {
        OknoKlienta table;
        if (!c.opening)
            table.Commit('Z', 8, 8);
        table.TakeTurn("KOTABCD", c.opening);
        std::vector<std::pair<int, QPoint>> laid;
        for (const QPoint cell : c.cells)
            laid.emplace_back(static_cast<int>(laid.size()) + 1, cell);
        table.Lay(laid);
        const QString line = QString::fromUtf8(c.line ? c.line : c.message);
        auto* preview = table.window.ControlAs<QLabel>(plytkonDlg::kMovePreview);
        ASSERT_TRUE(WaitUntil([&] { return preview->text() == line; })) << preview->text().toStdString();
        const Stan before(table);
        auto* place = table.window.ControlAs<QPushButton>(control::Place);

        if (line.isEmpty()) {
            const auto box = AnswerNextBox(QMessageBox::Ok);
            PressPlace(table);
            EXPECT_EQ(box->text, QString::fromUtf8(c.message));
            EXPECT_EQ(box->caption, QCoreApplication::applicationName());
            EXPECT_TRUE(place->toolTip().isEmpty());
        } else {
            EXPECT_FALSE(place->isEnabled()) << c.message;
            EXPECT_EQ(place->toolTip(), line);
            PressPlace(table);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no box repeats the line";
        }
        EXPECT_TRUE(Stan(table) == before) << c.message;
    }
}

// Once the tiles can be laid, "&Połóż" is on again and says nothing more.
TEST(Poloz, ThePlaceButtonComesBackOnceTheTilesCanBeLaid)
{
    OknoKlienta table;
    table.TakeTurn("KOTABCD", true);
    auto* place = table.window.ControlAs<QPushButton>(control::Place);
    table.Lay({{1, {7, 7}}, {2, {8, 7}}});
    ASSERT_TRUE(WaitUntil([place] { return !place->isEnabled(); }));
    Drag(table.window, okno::Middle(7, 7), okno::Middle(8, 8));
    Drag(table.window, okno::Middle(8, 7), okno::Middle(9, 8));
    EXPECT_TRUE(WaitUntil([place] { return place->isEnabled(); }));
    EXPECT_TRUE(place->toolTip().isEmpty());
}

TEST(Poloz, AnAcceptedPlacementLocksTheTurnAndSendsTheTilesInEntryOrder)
{
    OknoKlienta table;
    table.TakeTurn("KOTABCD", true);
    // Laid in the reverse of entry order, so that the frame shows which order the sending uses.
    table.Lay({{3, {8, 9}}, {1, {8, 8}}});
    PressPlace(table);
    // A count of two, then each tile as letter, y, x: entry 3, T at (8,9), goes out as T, 9, 8.
    EXPECT_EQ(table.LastSent(), table.SentFrame(protocol::Move, "\x02K\x08\x08T\x09\x08"));
    auto* log = table.window.ControlAs<Kronika>(plytkonDlg::kLog);
    EXPECT_EQ(log->Line(log->LineCount() - 1), QStringLiteral("Oczekiwanie na potwierdzenie słów"));
    for (const int id : kTurnButtons)
        EXPECT_FALSE(table.window.Control(id)->isEnabled()) << id;
    // The turn is given up while the votes are awaited, but the tiles stay where they were laid.
    EXPECT_EQ(table.window.game.local.myTurn, 0);
    EXPECT_TRUE(table.EntryAt(1, 8, 8));
    EXPECT_TRUE(table.EntryAt(3, 8, 9));
}

// The blank dialog is asked once per blank in entry order, and the second time it shows the
// letter given the first time.
TEST(Poloz, EachBlankIsAskedForInEntryOrder)
{
    OknoKlienta table;
    table.TakeTurn("K O AB ", true);
    table.Lay({{4, {8, 8}}, {2, {8, 9}}, {1, {8, 10}}}); // entries 4 and 2 are blanks
    QStringList shown;
    // Two answers queue up, one for each dialog; the third blank, entry 7, stays in the rack and
    // is not asked about.
    AnswerBlank(table.window, QStringLiteral("K"), shown);
    AnswerBlank(table.window, QStringLiteral("Ż"), shown);
    PressPlace(table);
    EXPECT_EQ(shown, (QStringList{QString(), QStringLiteral("K")}));
    // The blanks travel as spaces in their places, and the chosen letters follow all the tiles in
    // the same order: K for entry 2, then Ż as the single byte AF for entry 4.
    EXPECT_EQ(table.LastSent(), table.SentFrame(protocol::Move, "\x03K\x0A\x08 \x09\x08 \x08\x08K\xAF"));
}

TEST(Poloz, ClosingTheBlankDialogWithoutOkChangesNothingAndTheMoveCanBeSentAgain)
{
    OknoKlienta table;
    table.TakeTurn("K OTABC", true);
    table.Lay({{2, {8, 8}}, {1, {9, 8}}});
    const Stan before(table);
    WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    PressPlace(table);
    EXPECT_TRUE(Stan(table) == before);

    QStringList shown;
    AnswerBlank(table.window, QStringLiteral("A"), shown);
    PressPlace(table);
    // The literal is split before A, since A is a hex digit and would otherwise be read into the
    // escape before it.
    EXPECT_EQ(table.LastSent(), table.SentFrame(protocol::Move, "\x02K\x08\x09 \x08\x08" "A"));
}

TEST(Rezygnuj, PendingTilesGoBackToTheLowestFreeSlotsBeforeThePass)
{
    OknoKlienta table;
    table.TakeTurn("KOTABCD", false);
    table.Lay({{2, {3, 3}}, {5, {4, 3}}});
    // Moving T to slot 2 and C to slot 5 leaves 3 and 6 free, so entry 2 must return to slot 3 and
    // entry 5 to slot 6; without the moves the lowest free slots would be the tiles' old ones.
    Drag(table.window, Slot(3), Slot(2));
    Drag(table.window, Slot(6), Slot(5));
    table.window.ControlAs<QPushButton>(control::Resign)->click();
    EXPECT_TRUE(table.EntryAt(2, 3, kRackRow));
    EXPECT_TRUE(table.EntryAt(5, 6, kRackRow));
    EXPECT_TRUE(okno::ShowsNothing(table.window, 3, 3));
    EXPECT_TRUE(okno::ShowsNothing(table.window, 4, 3));
    EXPECT_EQ(table.LastSent(), table.SentFrame(protocol::Pass, " "));
    for (const int id : {control::Place, control::Exchange, control::Resign})
        EXPECT_FALSE(table.window.Control(id)->isEnabled()) << id;
    EXPECT_EQ(table.window.game.local.myTurn, 0);
}

TEST(Wymiana, EveryTileGoesBackWithItsCountAndTheExchangeIsOncePerGame)
{
    OknoKlienta table;
    table.TakeTurn("KOTABCD", false);
    table.Lay({{4, {3, 3}}, {6, {4, 3}}});
    const auto asked = AnswerNextBox(QMessageBox::Yes);
    table.window.ControlAs<QPushButton>(control::Exchange)->click();
    EXPECT_EQ(asked->text, QStringLiteral("Wymienić wszystkie płytki? Wymiana jest możliwa raz w grze."));
    // Seven, then every letter in entry order, the pending A and C among them.
    EXPECT_EQ(table.LastSent(), table.SentFrame(protocol::Exchange, "\x07KOTABCD"));
    for (int slot = 1; slot <= kRackSize; ++slot)
        EXPECT_TRUE(okno::ShowsNothing(table.window, slot, kRackRow)) << slot;
    EXPECT_TRUE(okno::ShowsNothing(table.window, 3, 3));
    EXPECT_TRUE(okno::ShowsNothing(table.window, 4, 3));
    EXPECT_EQ(table.window.game.local.TileCount(), 0);
    for (const int id : {control::Place, control::Exchange, control::Resign})
        EXPECT_FALSE(table.window.Control(id)->isEnabled()) << id;

    // A fresh rack and another turn show that Exchange stays off because it was used, not because
    // the turn was over.
    table.Deal("EEIIOOU");
    EXPECT_TRUE(table.EntryAt(7, 7, kRackRow));
    table.GiveTurn(false);
    EXPECT_TRUE(table.window.Control(control::Place)->isEnabled());
    EXPECT_FALSE(table.window.Control(control::Exchange)->isEnabled());
}

// The summary lists every seat in the game in seat order, and the window stays after it with the
// final board, its turn buttons off and "&Nowa gra" offered.
TEST(KoniecGry, TheFinalScoresAreShownAndTheWindowStays)
{
    OknoKlienta table;
    // Ela gets a name but no score, and the summary must still list her with 0.
    table.Receive(protocol::Name, '2', "Ela");
    table.Receive(protocol::Score, '1', "123");
    table.Receive(protocol::Score, '3', "87");
    const auto box = AnswerNextBox(QMessageBox::Ok);
    table.FromMaster(protocol::GameOver);
    EXPECT_EQ(box->text, QStringLiteral("Koniec Gry.\nJasio 123\nEla 0\nOla 87\nWygrywa: Jasio (123)\n"));
    EXPECT_EQ(box->caption, QCoreApplication::applicationName());
    EXPECT_TRUE(table.window.isVisible());
    EXPECT_TRUE(table.window.game.GameOver());
    for (const int id : {control::Place, control::Exchange, control::Resign, control::Disconnect, control::Send})
        EXPECT_FALSE(table.window.Control(id)->isEnabled()) << id;
    auto* newGame = table.window.ControlAs<QPushButton>(plytkonDlg::kNewGame);
    ASSERT_NE(newGame, nullptr);
    EXPECT_TRUE(newGame->isVisible());
    EXPECT_EQ(newGame->text(), QStringLiteral("&Nowa gra"));
    table.window.close();
    EXPECT_FALSE(table.window.isVisible()) << "closing the window is the player's";
}

// After the end, Escape asks before it closes a finished game the player has not looked at
// again; once its history has been opened, Escape closes at once.
TEST(KoniecGry, EscapeAsksBeforeItClosesAFinishedGameNotLookedAt)
{
    OknoKlienta table;
    table.Receive(protocol::Score, '1', "12");
    AnswerNextBox(QMessageBox::Ok);
    table.FromMaster(protocol::GameOver);
    const auto* log = table.window.ControlAs<Kronika>(plytkonDlg::kLog);
    EXPECT_EQ(log->Line(log->LineCount() - 2), QStringLiteral("Koniec gry"));
    EXPECT_EQ(log->Line(log->LineCount() - 1), QStringLiteral("Wygrywa: Jasio (12)"));

    auto asked = AnswerNextBox(QMessageBox::No);
    QTest::keyClick(&table.window, Qt::Key_Escape);
    EXPECT_EQ(asked->text, QStringLiteral("Gra jest zakończona. Zamknąć jej okno?"));
    EXPECT_TRUE(table.window.isVisible());
    asked = AnswerNextBox(QMessageBox::Yes);
    QTest::keyClick(&table.window, Qt::Key_Escape);
    EXPECT_TRUE(asked->shown);
    EXPECT_FALSE(table.window.isVisible());
    EXPECT_EQ(table.window.result(), QDialog::Rejected);

    OknoKlienta looked;
    AnswerNextBox(QMessageBox::Ok);
    looked.FromMaster(protocol::GameOver);
    looked.window.ControlAs<QPushButton>(plytkonDlg::kHistory)->click();
    QTest::keyClick(&looked.window, Qt::Key_Escape);
    EXPECT_FALSE(looked.window.isVisible()) << "the game was looked at again";
}

} // namespace
