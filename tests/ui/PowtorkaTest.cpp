// The replay of a recorded game: the move list, the steps by the arrow keys and the buttons, the
// board and the chart at each step, and the game saved as its record and its board as a picture.

#include "net/Tekst.h"
#include "ui/ObrazPartii.h"
#include "ui/OtwarcieZapisu.h"
#include "ui/PowtorkaDlg.h"
#include "zapis/ZapisPartii.h"

#include <gtest/gtest.h>

#include <QChart>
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

