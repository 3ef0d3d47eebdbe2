// The replay of a recorded game: the move list, the steps by the arrow keys and the buttons, the
// board and the chart at each step, the game saved as its record and its board as a picture in
// the folders the dialogs remember, the window's parts at 1280 x 800, its size kept, and a second
// game shown in the same window.

#include "Zapomniane.h"

#include "net/Tekst.h"
#include "ui/Foldery.h"
#include "ui/ObrazPartii.h"
#include "ui/OtwarcieZapisu.h"
#include "ui/PowtorkaDlg.h"
#include "zapis/ZapisPartii.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kRecord = "Plytkon 1\n"
                           "Data: 2026-12-16 20:14\n"
                           "Zasady: programu\n"
                           "Gracz 1: Ala\n"
                           "Gracz 2: Ola\n"
                           "1. Ala [KOTYŁĄ?]: 8H KOT +10 10\n"
                           "2. Ola [AEITNRS]: H7 A(K)T +6 6\n"
                           "3. Ala: wymiana\n"
                           "4. Ola: pas\n"
                           "Koniec: Ala 10, Ola 6\n";

Partia Fixture()
{
    const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(tekst::FromUtf8(kRecord));
    EXPECT_TRUE(read.partia) << read.wiersz << ": " << read.powod;
    return read.partia.value_or(Partia{});
}

QList<QPointF> Points(QChart* chart, int series)
{
    return qobject_cast<QXYSeries*>(chart->series().at(series))->points();
}

} // namespace

TEST(Powtorka, StepsThroughTheTurnsWithTheBoardTheListAndTheChart)
{
    PowtorkaDlg replay(Fixture());
    replay.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&replay));

    QStringList lines;
    for (int row = 0; row < replay.ListaRuchow()->count(); ++row)
        lines << replay.ListaRuchow()->item(row)->text();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Początek gry"), QStringLiteral("1. Ala: KOT 8H poziomo (+10) 10"),
                                  QStringLiteral("2. Ola: AKT H7 pionowo (+6) 6"), QStringLiteral("3. Ala: wymiana"),
                                  QStringLiteral("4. Ola: pas")}));
    EXPECT_EQ(replay.Krok(), 0);

    // One line a player, then the chosen turn's points.
    ASSERT_EQ(replay.Wykres()->series().size(), 3);
    EXPECT_EQ(replay.Wykres()->series().at(0)->name(), QStringLiteral("Ala"));
    EXPECT_EQ(Points(replay.Wykres(), 0), (QList<QPointF>{{0, 0}, {1, 10}, {2, 10}, {3, 10}, {4, 10}}));
    EXPECT_EQ(Points(replay.Wykres(), 1), (QList<QPointF>{{0, 0}, {1, 0}, {2, 6}, {3, 6}, {4, 6}}));
    EXPECT_EQ(Points(replay.Wykres(), 2), (QList<QPointF>{{0, 0}, {0, 0}}));

    QTest::keyClick(replay.ListaRuchow(), Qt::Key_Right);
    EXPECT_EQ(replay.Krok(), 1);
    EXPECT_EQ(replay.Plansza()->Pokazany().board[8][8], 'K');
    EXPECT_EQ(replay.Plansza()->Pokazany().board[8][7], kNoTile);
    EXPECT_EQ(replay.Plansza()->Pokazany().cells, (std::vector<Position>{{8, 8}, {9, 8}, {10, 8}}));
    EXPECT_EQ(replay.Szczegoly()->text(), QStringLiteral("Słowa: KOT +10\nStojak przed ruchem: KOTYŁĄ?"));
    EXPECT_EQ(Points(replay.Wykres(), 2), (QList<QPointF>{{1, 10}, {1, 0}}));

    QTest::keyClick(&replay, Qt::Key_Right);
    EXPECT_EQ(replay.Krok(), 2);
    EXPECT_EQ(replay.Plansza()->Pokazany().board[8][7], 'A');
    EXPECT_EQ(replay.ListaRuchow()->currentRow(), 2);
    EXPECT_EQ(Points(replay.Wykres(), 2), (QList<QPointF>{{2, 10}, {2, 6}}));

    QTest::keyClick(&replay, Qt::Key_Left);
    EXPECT_EQ(replay.Krok(), 1);
    replay.PokazKrok(4);
    QTest::keyClick(&replay, Qt::Key_Right); // past the last turn nothing moves
    EXPECT_EQ(replay.Krok(), 4);
    EXPECT_TRUE(replay.Plansza()->Pokazany().cells.empty());
    EXPECT_EQ(replay.Plansza()->Pokazany().board[8][9], 'T');
}

TEST(Powtorka, SavesTheRecordThatReadsBackAndTheBoardAsAPicture)
{
    const QTemporaryDir folder;
    PowtorkaDlg replay(Fixture());
    replay.PokazKrok(2);

    const QString record = folder.filePath(QStringLiteral("partia.txt"));
    ASSERT_TRUE(replay.ZapiszZapis(record));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kRecord);
    QString error;
    EXPECT_EQ(OtwarcieZapisu::Czytaj(record, error), Fixture());

    const QString picture = folder.filePath(QStringLiteral("plansza.png"));
    ASSERT_TRUE(replay.ZapiszObraz(picture));
    const QImage image(picture);
    EXPECT_EQ(image.size(), QSize(910, 874));
    EXPECT_NE(image.pixel(image.width() / 2, image.height() / 2), image.pixel(5, 5)); // a tile on the board's centre
}

TEST(Powtorka, ARecordThatCannotBeReadIsRefusedNamingItsLine)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("zla.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(kRecord).replace("2. Ola", "2. Ela"));
    file.close();
    QString error;
    EXPECT_FALSE(OtwarcieZapisu::Czytaj(path, error));
    EXPECT_EQ(error, QStringLiteral("Plik „zla.txt” nie jest zapisem partii, który ten program umie odczytać: wiersz 7: "
                                    "nieznany gracz."));
    EXPECT_FALSE(OtwarcieZapisu::Czytaj(folder.filePath(QStringLiteral("brak.txt")), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Nie mogę otworzyć pliku „brak.txt”")));
}

// "Otwórz zapis partii…" reads the file off the window's thread: a record opens its replay, and
// what is no record's file is refused by a box that says why, the window going on meanwhile;
// "Anuluj" stops the waiting.
TEST(Powtorka, ARecordFileIsOpenedOffTheWindowsThreadAndWhatIsNoRecordIsRefusedByABox)
{
    const QTemporaryDir folder;
    const QString record = folder.filePath(QStringLiteral("partia.txt"));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kRecord);
    file.close();
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QWidget window;

    QSignalSpy opened(OtwarcieZapisu::Otworz(&window, record), &OtwarcieZapisu::Otwarto);
    ASSERT_TRUE(opened.wait());
    auto* replay = opened.front().front().value<PowtorkaDlg*>();
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->Kroki().Kroki().size(), 5U);
    delete replay;

    QSignalSpy refused(OtwarcieZapisu::Otworz(&window, fifo), &OtwarcieZapisu::Otwarto);
    ASSERT_TRUE(refused.wait());
    EXPECT_EQ(refused.front().front().value<PowtorkaDlg*>(), nullptr);
    const auto boxes = window.findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.front()->text(), QStringLiteral("Nie mogę otworzyć pliku „fifo”: to nie jest zwykły plik."));

    OtwarcieZapisu* cancelled = OtwarcieZapisu::Otworz(&window, record);
    QSignalSpy nothing(cancelled, &OtwarcieZapisu::Otwarto);
    cancelled->Anuluj();
    ASSERT_EQ(nothing.size(), 1);
    EXPECT_EQ(nothing.front().front().value<PowtorkaDlg*>(), nullptr);
}

TEST(Powtorka, AtTheSmallestScreenEveryPartIsReadable)
{
    const Zapomniane fresh;
    PowtorkaDlg replay(Fixture());
    replay.resize(1280, 760); // a screen of 1280 x 800 less the window's title
    replay.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&replay));

    EXPECT_GE(replay.Plansza()->height(), 560);
    EXPECT_GE(replay.Plansza()->width(), 560);
    const QListWidget* moves = replay.ListaRuchow();
    EXPECT_GE(moves->viewport()->height() / moves->sizeHintForRow(0), 12) << "rows of moves in sight";
    const QChartView* chart = replay.findChild<QChartView*>();
    ASSERT_NE(chart, nullptr);
    EXPECT_GE(chart->height(), 200);
    EXPECT_GE(chart->width(), 560);
    for (const QPlainTextEdit* text : replay.findChildren<QPlainTextEdit*>()) {
        EXPECT_GE(text->width(), 300);
        EXPECT_GE(text->viewport()->height(), 3 * text->fontMetrics().lineSpacing()) << "lines of the analysis";
    }
}

TEST(Powtorka, TheWindowOpensAtTheSizeItClosedAt)
{
    const Zapomniane fresh;
    {
        PowtorkaDlg replay(Fixture());
        replay.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&replay));
        replay.resize(1400, 900);
        replay.accept();
    }
    PowtorkaDlg again(Fixture());
    EXPECT_EQ(again.size(), QSize(1400, 900));
}

TEST(Powtorka, ASecondGameComesIntoTheSameWindow)
{
    QWidget owner;
    PowtorkaDlg* first = PowtorkaDlg::Pokaz(Fixture(), &owner);
    first->PokazKrok(3);
    Partia other = Fixture();
    other.zdarzenia.resize(2); // the start and the first move
    PowtorkaDlg* second = PowtorkaDlg::Pokaz(other, &owner);
    EXPECT_EQ(second, first);
    EXPECT_EQ(PowtorkaDlg::Pokaz(Fixture(), first), first); // "Otwórz zapis partii…" of the window itself
    EXPECT_EQ(owner.findChildren<PowtorkaDlg*>().size(), 1);
    second->Wczytaj(other);
    EXPECT_EQ(second->Krok(), 0);
    EXPECT_EQ(second->ListaRuchow()->count(), 2);
    EXPECT_EQ(Points(second->Wykres(), 0), (QList<QPointF>{{0, 0}, {1, 10}}));
}

TEST(Foldery, EachKindStartsInTheUsersFolderThenWhereItsLastFileWas)
{
    const Zapomniane fresh;
    const QTemporaryDir home;
    const QByteArray ownHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_TRUE(QDir().mkpath(documents));
    ASSERT_TRUE(QDir().mkpath(pictures));
    EXPECT_EQ(Foldery::Start(Foldery::Rodzaj::Zapisy), documents);
    EXPECT_EQ(Foldery::Start(Foldery::Rodzaj::Obrazy), pictures);

    const QTemporaryDir elsewhere;
    Foldery::Chosen(Foldery::Rodzaj::Zapisy, elsewhere.filePath(QStringLiteral("partia.txt")));
    EXPECT_EQ(Foldery::Start(Foldery::Rodzaj::Zapisy), elsewhere.path());
    EXPECT_EQ(Foldery::Start(Foldery::Rodzaj::Obrazy), pictures); // each kind its own
    Foldery::Chosen(Foldery::Rodzaj::Zapisy, {});                   // cancelled: nothing changes
    EXPECT_EQ(Foldery::Start(Foldery::Rodzaj::Zapisy), elsewhere.path());
    qputenv("HOME", ownHome);
}
