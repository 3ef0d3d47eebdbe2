#include "Modalne.h"
#include "model/KlientGry.h"
#include "net/SiecTcp.h"
#include "okno/Obrazki.h"
#include "okno/Uklad.h"
#include "OknoKlienta.h"
#include "support/Czekanie.h"
#include "ui/Kronika.h"
#include "ui/Plytki.h"
#include "ui/plytkonDlg.h"
#include "Zapomniane.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {

using modalne::AnswerNextBox;
using modalne::WhenModal;
using okno::Start;

using enum plytkonDlg::Id;
constexpr int kNames[] = {1015, 1016, 1017, 1018};
constexpr int kScores[] = {1173, 1174, 1175, 1176};

// A window built as after the connection dialog's OK, with no game started, and no answers
// remembered from an earlier start.
class plytkonDlgTest : public ::testing::Test {
protected:
    plytkonDlgTest() { window.BuildControls(); }

    Kronika* Log() const { return window.ControlAs<Kronika>(kLog); }
    QLineEdit* Edit(int id) const { return window.ControlAs<QLineEdit>(id); }
    QPushButton* Button(int id) const { return window.ControlAs<QPushButton>(id); }
    static QImage Picture(const QLabel* label) { return label->pixmap().toImage(); }

    static const Plytki& Tiles() { return okno::LoadedTiles(); }

    const Zapomniane forgotten;

    plytkonDlg window{std::make_unique<SiecTcp>()};
};

// ---- Layout ----

TEST_F(plytkonDlgTest, WindowIs433By401DialogUnits)
{
    EXPECT_EQ(window.size(), QSize(650, 652));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Plytkon"));
    EXPECT_FALSE(window.windowIcon().isNull());
}

TEST_F(plytkonDlgTest, EveryCellAndSlotControlLiesAtItsPixelPlace)
{
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y) {
            QLabel* cell = window.TileControl(x, y);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell, window.Control(uklad::TileControlId(x, y)));
            EXPECT_EQ(cell->geometry(), QRect(39 + 27 * (x - 1), 39 + 26 * (y - 1), 25, 25)) << x << "," << y;
            EXPECT_TRUE(cell->testAttribute(Qt::WA_TransparentForMouseEvents));
        }
    for (int slot = 1; slot <= kRackSize; ++slot) {
        QLabel* tile = window.TileControl(slot, kRackRow);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->geometry(), QRect(95 + 27 * (slot - 1), 455, 25, 25)) << slot;
        EXPECT_TRUE(tile->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    EXPECT_EQ(window.TileControl(8, 16), nullptr);
    EXPECT_EQ(window.TileControl(0, 0), nullptr);
}

TEST_F(plytkonDlgTest, OtherControlsLieAtTheirPixelPlaces)
{
    struct Case {
        int id;
        QRect pixels;
    };
    for (const Case c : {Case{kBoardPicture, {11, 18, 454, 427}}, Case{kLog, {11, 502, 628, 117}},
                         Case{control::Send, {546, 619, 93, 21}}, Case{control::ChatLine, {11, 621, 519, 19}},
                         Case{control::Disconnect, {536, 180, 102, 20}}, Case{kNames[0], {479, 29, 102, 20}},
                         Case{kNames[3], {479, 130, 102, 20}}, Case{control::Place, {536, 245, 102, 20}},
                         Case{control::Start, {536, 213, 102, 19}}, Case{control::Exchange, {536, 310, 102, 20}},
                         Case{kScores[0], {585, 29, 57, 20}}, Case{kScores[3], {585, 130, 57, 20}},
                         Case{control::Resign, {536, 375, 102, 20}}})
        EXPECT_EQ(window.Control(c.id)->geometry(), c.pixels) << c.id;
}

TEST_F(plytkonDlgTest, BoardPictureShowsUnderTheCells)
{
    window.show();
    const QImage shown = window.grab().toImage();
    const QPoint middle{12, 12};
    EXPECT_EQ(shown.pixelColor(window.TileControl(1, 1)->pos() + middle), QColor(0, 0, 128));
    EXPECT_EQ(shown.pixelColor(window.TileControl(15, 15)->pos() + middle), QColor(0, 0, 128));
    EXPECT_EQ(shown.pixelColor(window.TileControl(8, 8)->pos() + middle), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(window.TileControl(2, 2)->pos() + middle), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(window.TileControl(4, 1)->pos() + middle), QColor(255, 255, 0));
    EXPECT_EQ(shown.pixelColor(window.TileControl(2, 1)->pos() + middle), QColor(128, 0, 128));
    // The grid line right of cell (1, 1) still shows beside its tile.
    EXPECT_EQ(shown.pixelColor(65, 50), QColor(Qt::white));
}

// Inside the hit areas, every pixel of a tile control but its first column and row addresses
// the tile's own position, and each control's middle lies inside its area.
TEST_F(plytkonDlgTest, HitAreasMatchTheControlsUnderThem)
{
    auto inside = [](const uklad::Obszar& area) {
        return QRect(QPoint(area.left + 1, area.top + 1), QPoint(area.right - 1, area.bottom - 1));
    };
    auto checkControl = [this](int x, int y, const QRect& area) {
        const QRect control = window.TileControl(x, y)->geometry();
        EXPECT_EQ(uklad::PositionAt(control.center()), QPoint(x, y)) << x << "," << y;
        const QRect inner = control.adjusted(1, 1, 0, 0).intersected(area);
        for (const QPoint corner : {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()})
            EXPECT_EQ(uklad::PositionAt(corner), QPoint(x, y)) << x << "," << y;
    };
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            checkControl(x, y, inside(uklad::boardArea));
    for (int slot = 1; slot <= kRackSize; ++slot)
        checkControl(slot, kRackRow, inside(uklad::rackArea));
}

TEST_F(plytkonDlgTest, StartsAsTheLayoutHasIt)
{
    EXPECT_TRUE(Button(control::Start)->isHidden());
    for (const int id : {control::Place, control::Exchange, control::Resign})
        EXPECT_FALSE(window.Control(id)->isEnabled()) << id;
    for (const int id : {control::Send, control::ChatLine, control::Disconnect})
        EXPECT_TRUE(window.Control(id)->isEnabled()) << id;
    EXPECT_TRUE(Button(control::Send)->isDefault());
    EXPECT_EQ(Button(control::Place)->text(), QStringLiteral("&Połóż"));
    EXPECT_EQ(Button(control::Disconnect)->text(), QStringLiteral("&Rozłącz"));
    for (int seat = 0; seat < 4; ++seat)
        for (const int id : {kNames[seat], kScores[seat]}) {
            EXPECT_FALSE(Edit(id)->isEnabled()) << id;
            EXPECT_TRUE(Edit(id)->isReadOnly()) << id;
            EXPECT_TRUE(Edit(id)->text().isEmpty()) << id;
        }
    EXPECT_EQ(Log()->LineCount(), 0);
    EXPECT_EQ(Log()->textInteractionFlags(), Qt::NoTextInteraction); // nothing can be selected
    EXPECT_TRUE(Log()->isReadOnly());
    EXPECT_EQ(Log()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize + 1; ++y)
            if (QLabel* tile = window.TileControl(x, y)) {
                EXPECT_FALSE(tile->isHidden());
                EXPECT_TRUE(tile->pixmap().isNull());
            }
}

// ---- Tiles ----

TEST_F(plytkonDlgTest, CommittedTilesAreWhiteAndMovableOnesGrey)
{
    window.ShowCommittedTile(8, 8, 0xBF);
    EXPECT_EQ(Picture(window.TileControl(8, 8)), Tiles().White(0xBF)->toImage());
    window.ShowCommittedTile(8, 8, 0xAF);
    EXPECT_EQ(Picture(window.TileControl(8, 8)), Tiles().White(0xAF)->toImage());
    window.ShowMovableTile(3, 16, 0x20);
    EXPECT_EQ(Picture(window.TileControl(3, 16)), Tiles().Grey(0x20)->toImage());
}

TEST_F(plytkonDlgTest, ClearedCellsHideAndClearedSlotsEmpty)
{
    window.ShowMovableTile(5, 5, 'A');
    window.ClearPosition(5, 5);
    EXPECT_TRUE(window.TileControl(5, 5)->isHidden());
    window.ShowMovableTile(5, 5, 'A');
    EXPECT_FALSE(window.TileControl(5, 5)->isHidden());
    EXPECT_EQ(Picture(window.TileControl(5, 5)), Tiles().Grey('A')->toImage());

    window.ShowMovableTile(7, 16, 'B');
    window.ClearPosition(7, 16);
    EXPECT_FALSE(window.TileControl(7, 16)->isHidden());
    EXPECT_TRUE(window.TileControl(7, 16)->pixmap().isNull());
    window.ShowMovableTile(7, 16, 'C');
    EXPECT_EQ(Picture(window.TileControl(7, 16)), Tiles().Grey('C')->toImage());
}

TEST_F(plytkonDlgTest, PairsWithoutAControlAndBytesWithoutAPictureChangeNothing)
{
    window.ShowMovableTile(8, 16, 'A');
    window.ShowCommittedTile(0, 0, 'A');
    window.ClearPosition(16, 3);
    window.ShowMovableTile(2, 2, 'a'); // a blank form has no grey picture
    window.ShowCommittedTile(2, 3, 'Q');
    EXPECT_TRUE(window.TileControl(2, 2)->pixmap().isNull());
    EXPECT_TRUE(window.TileControl(2, 3)->pixmap().isNull());
}

TEST_F(plytkonDlgTest, TilesStayAboveTheBoardAfterARefresh)
{
    window.show();
    window.ShowMovableTile(8, 8, 'K');
    window.Board()->RefreshTiles();
    const QImage shown = window.grab().toImage();
    EXPECT_EQ(shown.pixelColor(window.TileControl(8, 8)->pos() + QPoint(2, 22)), obrazki::kGreyGround);
}

// ---- Log, panel and chat ----

TEST_F(plytkonDlgTest, AGameTheJournalStoppedRecordingSaysSoInTheTitle)
{
    const QString title = window.windowTitle();
    window.AddLogLine(QStringLiteral("Plik gier był uszkodzony; przeniesiono go do /tmp/x"));
    EXPECT_EQ(window.windowTitle(), title);
    window.AddLogLine(QStringLiteral("Nie mogę zapisać gry: brak miejsca na dysku dla pliku /tmp/x"));
    EXPECT_EQ(window.windowTitle(), title + QStringLiteral(" — gra nie jest zapisywana"));
}

TEST_F(plytkonDlgTest, LogLinesAreAppendedAndTheNewestIsInView)
{
    window.show();
    for (int line = 1; line <= 20; ++line)
        window.AddLogLine(QStringLiteral("linia %1").arg(21 - line));
    QCoreApplication::processEvents();
    ASSERT_EQ(Log()->LineCount(), 20);
    EXPECT_EQ(Log()->Line(0), QStringLiteral("linia 20"));
    EXPECT_EQ(Log()->Line(19), QStringLiteral("linia 1"));
    EXPECT_EQ(Log()->CurrentLine(), 19);
    EXPECT_FALSE(Log()->textCursor().hasSelection());
    EXPECT_TRUE(Log()->ShowsLine(19));
    EXPECT_FALSE(Log()->ShowsLine(0));
    EXPECT_GT(Log()->verticalScrollBar()->maximum(), 0);
}

TEST_F(plytkonDlgTest, NamesAndScoresShowInThePanelAndLeaveTheChatLineAlone)
{
    Edit(control::ChatLine)->setText(QStringLiteral("piszę..."));
    window.SetNameText(2, QStringLiteral("Ola"));
    window.SetScoreText(2, QStringLiteral("57"));
    window.SetNameText(4, QStringLiteral("Zenek"));
    window.SetNameText(5, QStringLiteral("nikt"));
    window.SetScoreText(0, QStringLiteral("0"));
    EXPECT_EQ(Edit(kNames[1])->text(), QStringLiteral("Ola"));
    EXPECT_EQ(Edit(kScores[1])->text(), QStringLiteral("57"));
    EXPECT_EQ(Edit(kNames[3])->text(), QStringLiteral("Zenek"));
    EXPECT_TRUE(Edit(kNames[0])->text().isEmpty());
    EXPECT_TRUE(Edit(kScores[0])->text().isEmpty());
    EXPECT_EQ(Edit(control::ChatLine)->text(), QStringLiteral("piszę..."));
}

// The panel's boxes are disabled, yet their text is drawn as dark as any other, not greyed.
TEST_F(plytkonDlgTest, NamesAndScoresAreReadable)
{
    window.show();
    window.SetNameText(1, QStringLiteral("Jasio"));
    window.SetScoreText(1, QStringLiteral("123"));
    const QColor normalText = window.palette().color(QPalette::Active, QPalette::Text);
    for (const int id : {kNames[0], kScores[0]}) {
        const QImage shown = Edit(id)->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                darkest = std::min(darkest, qGray(shown.pixel(x, y)));
        EXPECT_LE(darkest, qGray(normalText.rgb()) + 40) << id;
    }
}

TEST_F(plytkonDlgTest, SendHandsTheChatLineToTheGameAndEmptiesTheField)
{
    Start(window, 0, QStringLiteral("Jasio"));
    window.EnableControl(control::Send, true); // as once a client is seated
    const int lines = Log()->LineCount();
    Button(control::Send)->click();
    EXPECT_EQ(Log()->LineCount(), lines);
    Edit(control::ChatLine)->setText(QStringLiteral("cześć"));
    Button(control::Send)->click();
    ASSERT_EQ(Log()->LineCount(), lines + 1);
    EXPECT_EQ(Log()->Line(lines), QStringLiteral("< Jasio > cześć"));
    EXPECT_TRUE(Edit(control::ChatLine)->text().isEmpty());
}

TEST_F(plytkonDlgTest, ControlsAreEnabledAndShownById)
{
    window.EnableControl(control::Place, true);
    window.ShowControl(control::Start, true);
    window.EnableControl(control::ChatLine, false);
    window.EnableControl(9999, true);
    EXPECT_TRUE(window.Control(control::Place)->isEnabled());
    EXPECT_FALSE(window.Control(control::Start)->isHidden());
    EXPECT_FALSE(window.Control(control::ChatLine)->isEnabled());
}

TEST_F(plytkonDlgTest, StartOnAHostAloneAsksToWaitForAPlayer)
{
    Start(window, 0, QStringLiteral("Jasio"));
    window.show();
    const auto box = AnswerNextBox(QMessageBox::Ok);
    Button(control::Start)->click();
    EXPECT_EQ(box->text, QStringLiteral("Zaczekaj na jakiegoś gracza :)"));
    EXPECT_EQ(box->caption, QCoreApplication::applicationName());
    EXPECT_TRUE(Button(control::Start)->isEnabled());
}

// ---- Boxes and closing ----

TEST_F(plytkonDlgTest, QuestionsCarryTheirCaptionOrTheApplicationsName)
{
    window.show();
    auto box = AnswerNextBox(QMessageBox::Yes);
    EXPECT_TRUE(window.AskYesNo(QStringLiteral("Akceptujesz?"), QStringLiteral("Plytkon")));
    EXPECT_EQ(box->text, QStringLiteral("Akceptujesz?"));
    EXPECT_EQ(box->caption, QStringLiteral("Plytkon"));
    EXPECT_EQ(box->icon, QMessageBox::Question);

    box = AnswerNextBox(QMessageBox::No);
    EXPECT_FALSE(window.AskYesNo(QStringLiteral("Na pewno?"), {}));
    EXPECT_EQ(box->caption, QCoreApplication::applicationName());

    box = AnswerNextBox(QMessageBox::Ok);
    window.ShowNotice(QStringLiteral("Słowa nie zostały zaakceptowane"), {});
    EXPECT_EQ(box->text, QStringLiteral("Słowa nie zostały zaakceptowane"));
    EXPECT_EQ(box->caption, QCoreApplication::applicationName());
    EXPECT_EQ(box->icon, QMessageBox::NoIcon);
}

TEST_F(plytkonDlgTest, DisconnectAsksFirstAndThenClosesTheWindow)
{
    Start(window, 0, QStringLiteral("Jasio"));
    window.EnableControl(control::Disconnect, true);
    window.show();
    auto box = AnswerNextBox(QMessageBox::No);
    Button(control::Disconnect)->click();
    EXPECT_EQ(box->text, QStringLiteral("Czy na pewno chcesz zakończyć?"));
    EXPECT_EQ(box->caption, QStringLiteral("Koniec?"));
    EXPECT_EQ(box->icon, QMessageBox::Question);
    EXPECT_TRUE(window.isVisible());

    box = AnswerNextBox(QMessageBox::Yes);
    Button(control::Disconnect)->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(plytkonDlgTest, EscapeAndTheCloseBoxEndTheWindowAtOnce)
{
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);

    window.show();
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST_F(plytkonDlgTest, ClosingTheWindowClosesEveryBoxStillOpen)
{
    window.show();
    std::shared_ptr<modalne::Pudelko> inner;
    const auto outer = AnswerNextBox(QMessageBox::NoButton, [&] {
        inner = AnswerNextBox(QMessageBox::NoButton, [&] { window.CloseWindow(); });
        window.ShowNotice(QStringLiteral("Nastąpiło rozłączenie"), QStringLiteral("Koniec"));
    });
    EXPECT_FALSE(window.AskYesNo(QStringLiteral("Akceptujesz?"), QStringLiteral("Plytkon")));
    ASSERT_TRUE(inner);
    EXPECT_TRUE(inner->shown);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.findChildren<QMessageBox*>().isEmpty());
    // A closed window opens no more boxes.
    EXPECT_FALSE(window.AskYesNo(QStringLiteral("Akceptujesz?"), QStringLiteral("Plytkon")));
}

// A question that no longer applies closes, answered No; a question of other words stays.
TEST_F(plytkonDlgTest, AQuestionThatNoLongerAppliesClosesAnsweredNo)
{
    window.show();
    bool otherStillOpen = false;
    const auto box = AnswerNextBox(QMessageBox::NoButton, [&] {
        window.CloseQuestion(QStringLiteral("Inne pytanie?"));
        otherStillOpen = !window.findChildren<QMessageBox*>().isEmpty();
        window.CloseQuestion(QStringLiteral("Ola chce wrócić na miejsce gracza Ola. Wpuścić?"));
    });
    EXPECT_FALSE(window.AskYesNo(QStringLiteral("Ola chce wrócić na miejsce gracza Ola. Wpuścić?"), QStringLiteral("Plytkon")));
    EXPECT_TRUE(box->shown);
    EXPECT_TRUE(otherStillOpen);
    EXPECT_TRUE(window.isVisible());
}

// Runs `open` and reads the About box it opens.
void ExpectAboutBox(const std::function<void()>& open)
{
    QString caption;
    QStringList texts;
    WhenModal([&](QWidget* about) {
        caption = about->windowTitle();
        for (const QLabel* label : about->findChildren<QLabel*>())
            texts << label->text();
        qobject_cast<QDialog*>(about)->accept();
    });
    open();
    EXPECT_EQ(caption, QStringLiteral("O Plytkon"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Plytkon wersja " PLYTKON_VERSION)));
    EXPECT_TRUE(texts.contains(QStringLiteral("Lista słów: projekt sjp.pl (https://sjp.pl),\nlicencja CC BY 4.0.")));
}

TEST_F(plytkonDlgTest, TheRightButtonAndF1OfferTheAboutBox)
{
    window.show();
    QContextMenuEvent click(QContextMenuEvent::Mouse, {600, 500}, window.mapToGlobal(QPoint{600, 500}));
    QApplication::sendEvent(&window, &click);
    auto* menu = window.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 4) << "the About entry, and below a line the two choices of WezwaniaTest";
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("&O Plytkon"));
    ExpectAboutBox([menu] { menu->actions().front()->trigger(); });

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ExpectAboutBox([this] { QTest::keyClick(&window, Qt::Key_F1); });
}

// ---- Start ----

TEST_F(plytkonDlgTest, EveryStartOffersTheSameDefaults)
{
    for (int run = 0; run < 2; ++run) {
        WhenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<StartowyDlg*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->ControlAs<QRadioButton>(StartowyDlg::kHost)->isChecked());
            EXPECT_EQ(dialog->ControlAs<QLineEdit>(StartowyDlg::kName)->text(), QStringLiteral("Jasio"));
            EXPECT_EQ(dialog->ControlAs<QLineEdit>(StartowyDlg::kAddress)->text(), QStringLiteral("localhost"));
            EXPECT_EQ(dialog->ControlAs<QLineEdit>(StartowyDlg::kPort)->text(), QStringLiteral("1234"));
            EXPECT_EQ(dialog->ControlAs<QPushButton>(StartowyDlg::kOk)->text(), QStringLiteral("&Słuchaj"));
            dialog->ControlAs<QRadioButton>(StartowyDlg::kClient)->click();
            dialog->ControlAs<QLineEdit>(StartowyDlg::kName)->setText(QStringLiteral("Ola"));
            dialog->ControlAs<QLineEdit>(StartowyDlg::kPort)->setText(QStringLiteral("4321"));
            dialog->reject();
        });
        EXPECT_FALSE(window.session.Start());
    }
}

// The host's choice of rules reaches its game, and its tiles show their values.
TEST_F(plytkonDlgTest, TheClassicRulesChosenReachTheGameAndTheTilePictures)
{
    Start(window, 0, QStringLiteral("Jasio"), {}, 0, kZasadyKlasyczne);
    EXPECT_EQ(window.game.Rules(), kZasadyKlasyczne);
    Plytki classic;
    classic.LoadTileImages(qApp->devicePixelRatio(), kZasadyKlasyczne);
    window.ShowMovableTile(1, kRackRow, 0xAF); // Ż, worth 5 by these rules
    EXPECT_EQ(window.TileControl(1, kRackRow)->pixmap().toImage(), classic.Grey(0xAF)->toImage());
}

TEST_F(plytkonDlgTest, HostListensAndShowsStart)
{
    Start(window, 0, QStringLiteral("Jasio"));
    EXPECT_NE(window.game.network->ListeningPort(), 0);
    ASSERT_GE(Log()->LineCount(), 1);
    EXPECT_EQ(Log()->Line(0), QStringLiteral("Oczekiwanie na klientów"));
    // Then the addresses, and what to give to friends on other networks (GraPrzezInternetTest).
    for (int line = 1; line < Log()->LineCount() - 1; ++line)
        EXPECT_TRUE(Log()->Line(line).startsWith(QStringLiteral("Adres serwera"))) << line;
    EXPECT_FALSE(Button(control::Start)->isHidden());
    EXPECT_EQ(Edit(kNames[0])->text(), QStringLiteral("Jasio"));
    for (const int id : {control::Send, control::ChatLine, control::Disconnect, control::Place,
                         control::Exchange, control::Resign})
        EXPECT_FALSE(window.Control(id)->isEnabled()) << id;
}

// The connection dialog opens before the window is built, so it shows sooner; the window
// is built once it closes with OK, and never after Cancel.
TEST(plytkonDlgStart, TheWindowIsBuiltOnlyAfterOkInTheConnectionDialog)
{
    plytkonDlg window{std::make_unique<SiecTcp>()};
    const auto built = [&window] {
        return window.Control(kBoardPicture) && window.Control(kLog) && window.TileControl(8, 8) &&
               window.TileControl(kRackSize, kRackRow) && window.Control(control::Resign);
    };
    const auto nothingBuilt = [&window] {
        return !window.Control(kBoardPicture) && !window.Control(kLog) && !window.TileControl(8, 8) &&
               !window.Control(control::Send);
    };
    bool bareWhileAsking = false;
    WhenModal([&](QWidget* dialog) {
        bareWhileAsking = nothingBuilt();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_FALSE(window.session.Start());
    EXPECT_TRUE(bareWhileAsking);
    EXPECT_TRUE(nothingBuilt());
    EXPECT_EQ(window.game.network->ListeningPort(), 0);

    Start(window, 0, QStringLiteral("Jasio"));
    EXPECT_TRUE(built());
    EXPECT_EQ(window.ControlAs<Kronika>(kLog)->Line(0), QStringLiteral("Oczekiwanie na klientów"));
    const qsizetype controls = window.findChildren<QWidget*>().size();
    window.BuildControls();
    EXPECT_EQ(window.findChildren<QWidget*>().size(), controls);
}

// Built after OK, the window stacks and orders its controls as its layout has them.
TEST(plytkonDlgStart, TheWindowBuiltAfterOkKeepsTheStackingAndTabOrder)
{
    plytkonDlg window{std::make_unique<SiecTcp>()};
    Start(window, 0, QStringLiteral("Ola"));
    window.show();

    QList<QWidget*> tabOrder;
    for (QWidget* next = window.nextInFocusChain(); next != &window; next = next->nextInFocusChain())
        if (next->focusPolicy() & Qt::TabFocus)
            tabOrder << next;
    QList<QWidget*> layoutOrder;
    for (const int id : {int{kLog}, control::Send, control::ChatLine, control::Disconnect, control::Place,
                         control::Start, control::Exchange, control::Resign, control::AddComputer,
                         int{plytkonDlg::kHint}})
        layoutOrder << window.Control(id);
    EXPECT_EQ(tabOrder, layoutOrder);

    // The panel boxes lie above their frame, the tiles above the board picture.
    for (const int id : {kNames[0], kScores[3]}) {
        QWidget* box = window.Control(id);
        EXPECT_EQ(window.childAt(box->geometry().center()), box) << id;
    }
    window.ShowCommittedTile(8, 8, 'K');
    const QImage shown = window.grab().toImage();
    EXPECT_EQ(shown.pixelColor(window.TileControl(8, 8)->pos() + QPoint(2, 22)), obrazki::kWhiteGround);
}

// Two copies in one process over loopback: each shows the other's name, and chat crosses.
TEST(plytkonDlgJoin, HostAndClientSeeEachOtherAndChat)
{
    plytkonDlg host{std::make_unique<SiecTcp>()};
    plytkonDlg client{std::make_unique<SiecTcp>()};
    Start(host, 0, QStringLiteral("Ola"));
    Start(client, 1, QStringLiteral("Jaś"), QStringLiteral("127.0.0.1"), host.game.network->ListeningPort());
    auto* clientLog = client.ControlAs<Kronika>(kLog);
    auto* hostLog = host.ControlAs<Kronika>(kLog);
    EXPECT_EQ(clientLog->Line(0), QStringLiteral("Oczekiwanie na odpowiedź serwera"));
    EXPECT_TRUE(client.Control(control::Start)->isHidden());

    auto nameIn = [](const plytkonDlg& window, int seat) {
        return window.ControlAs<QLineEdit>(kNames[seat - 1])->text();
    };
    ASSERT_TRUE(WaitUntil([&] { return nameIn(host, 2) == "Jaś" && nameIn(client, 1) == "Ola"; }));
    EXPECT_EQ(nameIn(host, 1), QStringLiteral("Ola"));
    EXPECT_EQ(nameIn(client, 2), QStringLiteral("Jaś"));
    EXPECT_TRUE(client.Control(control::Send)->isEnabled());

    client.ControlAs<QLineEdit>(control::ChatLine)->setText(QStringLiteral("dzień dobry"));
    client.ControlAs<QPushButton>(control::Send)->click();
    ASSERT_TRUE(WaitUntil([&] { return hostLog->Line(hostLog->LineCount() - 1) == "< Jaś > dzień dobry"; }));
    EXPECT_EQ(clientLog->Line(clientLog->LineCount() - 1), QStringLiteral("< Jaś > dzień dobry"));
}

} // namespace

// A question waits for Yes or No: Escape and the close box do not answer it, and a name
// that looks like markup shows as typed, one word a line.
TEST_F(plytkonDlgTest, AQuestionIsAnsweredOnlyByItsButtonsAndShowsPlainText)
{
    window.show();
    const QString question = QStringLiteral("Gracz <b>Ola</b> ułożył: \nKOT\nOKO\nAkceptujesz?");
    bool stillOpen = false;
    Qt::TextFormat format = Qt::AutoText;
    modalne::WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        stillOpen = box->isVisible();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(window.AskYesNo(question, QStringLiteral("Plytkon")));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(format, Qt::PlainText);
}
