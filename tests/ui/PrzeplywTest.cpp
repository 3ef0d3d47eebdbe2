// The window lets a game flow: boxes open beside the board, the vote question offers not to ask
// about listed words, the turn and the last move are marked, the points of the laid tiles show
// under the rack, an exchange asks first, the connection dialog and the computer player's level
// are remembered, and the toolkit's own words are Polish.

#include "Modalne.h"
#include "OknoKlienta.h"
#include "Zapomniane.h"
#include "support/Czekanie.h"
#include "support/WolnyPort.h"

#include "net/SiecTcp.h"
#include "net/Tekst.h"
#include "okno/Obrazki.h"
#include "okno/plytkon.h"
#include "okno/Ustawienia.h"
#include "ui/Kronika.h"
#include "ui/plytkonDlg.h"
#include "ui/Ramka.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

using modalne::AnswerNextBox;
using modalne::WhenModal;
using okno::Middle;
using okno::OknoKlienta;
using okno::Slot;
using okno::Start;

// Each test starts from no settings, and leaves none for the next in the same process.
class ZCzystymiUstawieniami : public ::testing::Test {
protected:
    const Zapomniane forgotten;
};

using ObokPlanszy = ZCzystymiUstawieniami;
using Glosowanie = ZCzystymiUstawieniami;
using Pamiec = ZCzystymiUstawieniami;
using Komputer = ZCzystymiUstawieniami;

QRect BoardOnScreen(const plytkonDlg& window)
{
    const QRect board = window.Control(plytkonDlg::kBoardPicture)->geometry();
    return {window.mapToGlobal(board.topLeft()), board.size()};
}

const Ramka* FrameOf(const plytkonDlg& window, int x, int y)
{
    return qobject_cast<const Ramka*>(window.TileControl(x, y)->graphicsEffect());
}

bool Framed(const plytkonDlg& window, int x, int y, Ramka::Rodzaj kind)
{
    const Ramka* frame = FrameOf(window, x, y);
    return frame != nullptr && frame->Kind() == kind;
}

QString Preview(const plytkonDlg& window) { return window.ControlAs<QLabel>(plytkonDlg::kMovePreview)->text(); }

bool NameBold(const plytkonDlg& window, int seat)
{
    return window.ControlAs<QLineEdit>(plytkonDlg::kFirstName + seat - 1)->font().bold();
}

QString LastLogLine(const plytkonDlg& window)
{
    const auto* log = window.ControlAs<Kronika>(plytkonDlg::kLog);
    return log->Line(log->LineCount() - 1);
}

TEST_F(ObokPlanszy, TheQuestionTheNoticesAndTheBlankDialogLeaveTheBoardInSight)
{
    plytkonDlg window{std::make_unique<SiecTcp>()};
    Start(window, 0, QStringLiteral("Jasio"));
    window.show();
    const QRect board = BoardOnScreen(window);
    const std::vector<std::pair<const char*, std::function<void()>>> boxes{
        {"question", [&] { window.AskAboutMove(QStringLiteral("Gracz Ola ułożył: PSZ, PO (+12)\nAkceptujesz?"), true); }},
        {"notice", [&] { window.ShowNotice(QStringLiteral("Słowa nie zostały zaakceptowane"), {}); }},
        {"yes or no", [&] { window.AskYesNo(QStringLiteral("Czy na pewno chcesz zakończyć?"), QStringLiteral("Koniec?")); }},
        {"blank letter", [&] { window.blankDialog.exec(); }},
    };
    for (const auto& [name, open] : boxes) {
        QRect shown;
        WhenModal([&shown](QWidget* modal) {
            shown = modal->frameGeometry();
            qobject_cast<QDialog*>(modal)->reject();
        });
        open();
        ASSERT_TRUE(shown.isValid()) << name;
        EXPECT_FALSE(shown.intersects(board)) << name << ": the box over the board's squares";
    }
}

// A move under vote lies outlined on the host's board while its question is open; the last
// committed move keeps its frame until the next one.
TEST(Ramki, AMoveUnderVoteIsOutlinedAndTheLastMoveFramed)
{
    plytkonDlg window{std::make_unique<SiecTcp>()};
    window.BuildControls();
    window.show();
    window.ShowProposedTile(8, 8, 'K');
    EXPECT_TRUE(Framed(window, 8, 8, Ramka::Rodzaj::UnderVote));
    EXPECT_EQ(window.TileControl(8, 8)->pixmap().toImage(), okno::LoadedTiles().White('K')->toImage());
    window.ClearPosition(8, 8);
    EXPECT_EQ(FrameOf(window, 8, 8), nullptr);
    EXPECT_TRUE(window.TileControl(8, 8)->isHidden());

    window.ShowCommittedTile(8, 8, 'K');
    window.ShowCommittedTile(9, 8, 'O');
    window.MarkLastMove({{8, 8}, {9, 8}});
    EXPECT_TRUE(Framed(window, 9, 8, Ramka::Rodzaj::LastMove));
    const QImage shown = window.grab().toImage();
    EXPECT_EQ(shown.pixelColor(window.TileControl(9, 8)->pos()), QColor(255, 128, 0));
    EXPECT_EQ(shown.pixelColor(window.TileControl(9, 8)->pos() + QPoint(20, 4)), QColor(Qt::white));
    window.ShowCommittedTile(10, 8, 'T');
    window.MarkLastMove({{10, 8}});
    EXPECT_EQ(FrameOf(window, 8, 8), nullptr);
    EXPECT_EQ(FrameOf(window, 9, 8), nullptr);
    EXPECT_TRUE(Framed(window, 10, 8, Ramka::Rodzaj::LastMove));
}

TEST_F(Glosowanie, TheQuestionOffersNotToAskAboutListedWordsAndRemembersTheChoice)
{
    plytkonDlg window{std::make_unique<SiecTcp>()};
    window.BuildControls();
    window.show();
    EXPECT_FALSE(window.SkipsListedWords()) << "off until the player chooses";

    QString option;
    bool offeredTicked = true;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->checkBox(), nullptr);
        option = box->checkBox()->text();
        offeredTicked = box->checkBox()->isChecked();
        box->checkBox()->click();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(window.AskAboutMove(QStringLiteral("Gracz Ola ułożył: \nKOT\nAkceptujesz?"), true));
    EXPECT_EQ(option, QStringLiteral("Nie pytaj o słowa ze słownika"));
    EXPECT_FALSE(offeredTicked);
    EXPECT_TRUE(window.SkipsListedWords());
    plytkonDlg nextRun{std::make_unique<SiecTcp>()};
    EXPECT_TRUE(nextRun.SkipsListedWords()) << "remembered";

    bool offered = true;
    WhenModal([&offered](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        offered = box->checkBox() != nullptr;
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(window.AskAboutMove(QStringLiteral("Gracz Ola ułożył: \nKOT\nAkceptujesz?"), false));
    EXPECT_FALSE(offered) << "without a word list there is nothing to offer";
}

// Seat 3's own turn, its pass and the host's committed moves, as the client's window shows them.
TEST(KolejIRuch, TheClientsPanelMarksTheTurnAndItsBoardFramesTheLastMove)
{
    OknoKlienta table;
    table.Deal("KOTABCD");
    EXPECT_TRUE(NameBold(table.window, 1)) << "the host's seat opens the game";
    EXPECT_FALSE(NameBold(table.window, 3));
    table.GiveTurn(false);
    EXPECT_TRUE(NameBold(table.window, 3));
    EXPECT_FALSE(NameBold(table.window, 1));
    table.window.ControlAs<QPushButton>(control::Resign)->click();
    EXPECT_TRUE(NameBold(table.window, 1)) << "after seat 3 the host's seat, the only other one known";

    const auto hostMoves = [&table](std::string_view words, const std::vector<std::pair<Letter, QPoint>>& tiles,
                                    std::string_view score) {
        AnswerNextBox(QMessageBox::Yes);
        table.Receive(protocol::VoteRequest, '1', words);
        for (const auto& [letter, cell] : tiles)
            table.Commit(letter, cell.x(), cell.y());
        table.Receive(protocol::Score, '1', score);
    };
    hostMoves("\nKO", {{'K', {8, 8}}, {'O', {9, 8}}}, "10");
    EXPECT_TRUE(Framed(table.window, 8, 8, Ramka::Rodzaj::LastMove));
    EXPECT_TRUE(Framed(table.window, 9, 8, Ramka::Rodzaj::LastMove));
    EXPECT_TRUE(NameBold(table.window, 3)) << "the seat after the host's";
    hostMoves("\nKOT", {{'T', {10, 8}}}, "15");
    EXPECT_EQ(FrameOf(table.window, 8, 8), nullptr);
    EXPECT_TRUE(Framed(table.window, 10, 8, Ramka::Rodzaj::LastMove));
}

TEST(PunktyPrzedPolozeniem, TheLineUnderTheRackSaysWhatTheLaidTilesWouldScoreOrWhyTheyCannotBeLaid)
{
    OknoKlienta table;
    table.TakeTurn("KOTABCD", true);
    const QRect line = table.window.Control(plytkonDlg::kMovePreview)->geometry();
    EXPECT_GE(line.top(), table.window.TileControl(1, kRackRow)->geometry().bottom()) << "under the rack";
    EXPECT_LE(line.left(), table.window.TileControl(1, kRackRow)->geometry().left());

    const auto shows = [&table](const QString& text) { return WaitUntil([&] { return Preview(table.window) == text; }); };
    table.Lay({{1, {8, 8}}, {2, {9, 8}}});
    const int ko = 2 * (LetterValue('K') + LetterValue('O')); // H8 doubles the word
    EXPECT_TRUE(shows(QStringLiteral("KO: %1 pkt").arg(ko))) << Preview(table.window).toStdString();
    table.Lay({{3, {10, 10}}});
    EXPECT_TRUE(shows(QStringLiteral("Płytki muszą leżeć w jednej linii")));
    okno::Drag(table.window, Middle(10, 10), Middle(10, 8));
    EXPECT_TRUE(shows(QStringLiteral("KOT: %1 pkt").arg(2 * (LetterValue('K') + LetterValue('O') + LetterValue('T')))));
    okno::Drag(table.window, Middle(8, 8), Slot(1));
    EXPECT_TRUE(shows(QStringLiteral("Pierwsze słowo musi przechodzić przez środek planszy")));
    table.window.ControlAs<QPushButton>(control::Resign)->click();
    EXPECT_TRUE(shows(QString())) << "nothing laid, nothing said";
}

TEST(Wymiana, AsksFirstAndTheTurnButtonsSayWhatTheyDo)
{
    OknoKlienta table;
    table.TakeTurn("KOTABCD", false);
    auto* exchange = table.window.ControlAs<QPushButton>(control::Exchange);
    EXPECT_EQ(exchange->toolTip(), QStringLiteral("Wymień wszystkie płytki na nowe; wymiana jest możliwa raz w grze"));
    EXPECT_EQ(table.window.Control(control::Resign)->toolTip(), QStringLiteral("Opuść ten ruch (pas)"));
    const std::size_t sent = table.Sent().size();
    const auto no = AnswerNextBox(QMessageBox::No);
    exchange->click();
    EXPECT_EQ(no->text, QStringLiteral("Wymienić wszystkie płytki? Wymiana jest możliwa raz w grze."));
    EXPECT_EQ(table.Sent().size(), sent) << "No exchanges nothing";
    EXPECT_EQ(table.window.game.local.TileCount(), kRackSize);
    AnswerNextBox(QMessageBox::Yes);
    exchange->click();
    EXPECT_EQ(table.LastSent(), table.SentFrame(protocol::Exchange, "\x07KOTABCD"));
}

TEST_F(Pamiec, TheConnectionDialogShowsTheAnswersOfItsLastOk)
{
    const OdmownyPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    const quint16 port = refusing.Port();
    {
        plytkonDlg first{std::make_unique<SiecTcp>()};
        Start(first, 1, QStringLiteral("Ola"), QStringLiteral("127.0.0.1"), port, kZasadyKlasyczne);
    }
    plytkonDlg second{std::make_unique<SiecTcp>()};
    WhenModal([port](QWidget* modal) {
        auto* dialog = qobject_cast<StartowyDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->ControlAs<QRadioButton>(StartowyDlg::kClient)->isChecked());
        EXPECT_EQ(dialog->ControlAs<QLineEdit>(StartowyDlg::kName)->text(), QStringLiteral("Ola"));
        EXPECT_EQ(dialog->ControlAs<QLineEdit>(StartowyDlg::kAddress)->text(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(dialog->ControlAs<QLineEdit>(StartowyDlg::kPort)->text(), QString::number(port));
        EXPECT_TRUE(dialog->ControlAs<QCheckBox>(StartowyDlg::kClassicRules)->isChecked());
        EXPECT_EQ(dialog->ControlAs<QPushButton>(StartowyDlg::kCancel)->text(), QStringLiteral("Anuluj"));
        dialog->reject();
    });
    EXPECT_FALSE(second.session.Start());
}

// A settings file that cannot be read is set aside, never overwritten, and the window says so.
TEST_F(Pamiec, AnUnreadableFileIsSetAsideAndTheWindowSaysSo)
{
    const QString file = Ustawienia::File();
    QDir().mkpath(QFileInfo(file).path());
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("[polaczenie\nimie=Ola\n");
    broken.close();

    plytkonDlg window{std::make_unique<SiecTcp>()};
    QString name;
    WhenModal([&name](QWidget* modal) {
        auto* dialog = qobject_cast<StartowyDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        name = dialog->ControlAs<QLineEdit>(StartowyDlg::kName)->text();
        dialog->ControlAs<QPushButton>(StartowyDlg::kOk)->click();
    });
    ASSERT_TRUE(window.session.Start());
    EXPECT_EQ(name, QStringLiteral("Jasio")) << "the defaults, as the file could not be read";
    const QStringList aside = QDir(QFileInfo(file).path()).entryList({QFileInfo(file).fileName() + QStringLiteral(".nieczytelny-*")});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QDir(QFileInfo(file).path()).filePath(aside.front()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("[polaczenie\nimie=Ola\n"));
    const auto* log = window.ControlAs<Kronika>(plytkonDlg::kLog);
    EXPECT_EQ(log->Line(0), QStringLiteral("Nie udało się odczytać ustawień; plik odłożono jako %1").arg(kept.fileName()));
    EXPECT_EQ(Ustawienia::LastConnection()->playerName, QStringLiteral("Jasio")) << "a new file written";
    QFile::remove(kept.fileName());
}

// The new game's window starts at once with what the dialog was given.
TEST_F(Pamiec, AConfirmedAttemptStartsWithoutTheDialog)
{
    plytkonDlg window{std::make_unique<SiecTcp>()};
    Sesja::Proba attempt{0, QStringLiteral("Ola"), {}, 0, {}, {}};
    attempt.confirmed = true;
    ASSERT_TRUE(window.session.Start(attempt));
    EXPECT_NE(window.game.network->ListeningPort(), 0);
    EXPECT_EQ(window.ControlAs<QLineEdit>(plytkonDlg::kFirstName)->text(), QStringLiteral("Ola"));
}

TEST_F(Komputer, DodajKomputerAddsTheLevelChosenLastAndTheLogSaysIt)
{
    plytkonDlg host{std::make_unique<SiecTcp>()};
    host.computers.program = QStringLiteral(PLYTKON_BOT);
    Start(host, 0, QStringLiteral("Jasio"));
    EXPECT_FALSE(host.SkipsListedWords());
    auto* add = host.ControlAs<QToolButton>(control::AddComputer);
    add->click();
    EXPECT_EQ(LastLogLine(host), QStringLiteral("Dodano komputer: Komputer 1 (poziom 4)"));
    EXPECT_TRUE(host.SkipsListedWords()) << "a game with a computer player asks about unknown words only";
    add->menu()->actions().front()->trigger();
    EXPECT_EQ(LastLogLine(host), QStringLiteral("Dodano komputer: Komputer 2 (poziom 1)"));
    add->click();
    EXPECT_EQ(LastLogLine(host), QStringLiteral("Dodano komputer: Komputer 3 (poziom 1)"));
    ASSERT_EQ(host.computers.Started().size(), 3u);
    const QStringList arguments = host.computers.Started().back()->arguments();
    ASSERT_TRUE(arguments.contains(QStringLiteral("--level")));
    EXPECT_EQ(arguments.at(arguments.indexOf(QStringLiteral("--level")) + 1), QStringLiteral("1"));
}

// "&Nowa gra" takes the place of "&Start", also in a window that has grown.
TEST(KoniecGry, NowaGraStandsWhereStartStoodAtEveryScale)
{
    plytkonDlg window{std::make_unique<SiecTcp>()};
    window.BuildControls();
    window.show();
    window.resize(975, 978);
    QCoreApplication::processEvents();
    window.ShowGameOver();
    const QWidget* newGame = window.Control(plytkonDlg::kNewGame);
    ASSERT_NE(newGame, nullptr);
    EXPECT_EQ(newGame->geometry(), window.Control(control::Start)->geometry());
    EXPECT_TRUE(window.Control(control::Start)->isHidden());
}

TEST(Dziennik, ShowsAtLeastEightLines)
{
    plytkonDlg window{std::make_unique<SiecTcp>()};
    window.BuildControls();
    window.show();
    for (int line = 1; line <= 20; ++line)
        window.AddLogLine(QStringLiteral("linia %1 — Ą, Ę, Ż").arg(line));
    QCoreApplication::processEvents();
    const auto* log = window.ControlAs<Kronika>(plytkonDlg::kLog);
    for (int line = 12; line < 20; ++line)
        EXPECT_TRUE(log->ShowsLine(line)) << line;
}

using Pixels = std::set<std::pair<int, int>>;

// The pixels where two pictures differ: the ink of what one has and the other has not.
Pixels Difference(const QImage& picture, const QImage& without)
{
    Pixels ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != without.pixel(x, y))
                ink.insert({x, y});
    return ink;
}

// The pixels inside a tile's edge that are not its ground.
Pixels InkInside(const QImage& tile)
{
    Pixels ink;
    for (int y = 1; y < tile.height() - 1; ++y)
        for (int x = 1; x < tile.width() - 1; ++x)
            if (tile.pixelColor(x, y) != obrazki::kWhiteGround)
                ink.insert({x, y});
    return ink;
}

// Every letter stands clear of its value: no pixel of one touches a pixel of the other.
TEST(Plytka, LettersAndValuesDoNotTouch)
{
    for (const LetterInfo& info : Alphabet()) {
        const QString letter = tekst::FromWire(std::string(1, static_cast<char>(info.capital)));
        const int value = LetterValue(info.capital);
        const QImage valueOnly = obrazki::TilePicture({}, value, obrazki::kWhiteGround, 1.0).toImage();
        const Pixels letterInk = Difference(obrazki::TilePicture(letter, value, obrazki::kWhiteGround, 1.0).toImage(), valueOnly);
        const Pixels valueInk = InkInside(valueOnly);
        ASSERT_FALSE(letterInk.empty());
        bool touching = false;
        for (const auto& [x, y] : letterInk)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    touching = touching || valueInk.contains({x + dx, y + dy});
        EXPECT_FALSE(touching) << letter.toStdString() << ' ' << value;
    }
}

// The program speaks Polish only: the toolkit's buttons read Polish under any system language
// (CTest runs this under LANG=C too).
TEST(PoPolsku, TheToolkitsOwnWordsArePolishWhateverTheSystemLanguage)
{
    QTranslator translator;
    ASSERT_TRUE(plytkonApp::InstallPolishToolkitWords(translator));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Plytkon"), QStringLiteral("Akceptujesz?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Tak"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Nie"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Anuluj"));
    QCoreApplication::removeTranslator(&translator);
}

} // namespace
