// The history window's page "Ranking" over the fixture of tests/support/GryRankingu.h, offscreen:
// the players newest to the file unlisted at the federation's 30, ranked at 2 with their change,
// the computer counted when ticked, two players head to head, the chosen row's chart, and the
// ranking read again after a game is deleted.

#include "Modalne.h"
#include "support/GryRankingu.h"

#include "okno/Ustawienia.h"
#include "ui/HistoriaDlg.h"
#include "ui/StronaRankingu.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QChart>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The table as shown: each row's name, partie, ranking and change.
QList<QStringList> Rows(const StronaRankingu& page)
{
    QList<QStringList> rows;
    for (int row = 0; row < page.Tabela()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < StronaRankingu::Kolumny; ++column)
            cells << page.Tabela()->item(row, column)->text();
        rows << cells;
    }
    return rows;
}

class StronaRankinguTest : public testing::Test {
protected:
    StronaRankinguTest()
    {
        Baza baza(path);
        gry_rankingu::Record(baza);
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("plytkon.sqlite"));
};

} // namespace

TEST_F(StronaRankinguTest, ShowsTheRankingHeadToHeadAndTheChart)
{
    Ustawienia::KeepConnection({.role = 0, .playerName = QStringLiteral("Ala"), .serverAddress = {}, .port = 1234, .rules = {}});
    HistoriaDlg window(path);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    StronaRankingu& page = *window.Ranking();
    window.Strony()->setCurrentWidget(&page);
    ASSERT_TRUE(page.isVisible());

    const QString none = QStringLiteral("nieklasyfikowany");
    EXPECT_EQ(Rows(page), (QList<QStringList>{{"Ala", "3", none, ""}, {"Ola", "3", none, ""}, {"Ela", "2", none, ""}}));

    page.Prog()->setValue(2);
    EXPECT_EQ(Rows(page), (QList<QStringList>{{"Ela", "2", "125", "+25"}, {"Ala", "3", "117", "+17"}, {"Ola", "3", "67", "-33"}}));

    page.Komputery()->setChecked(true);
    const QString computer = QStringLiteral("Komputer 1 (komputer, poziom 3)");
    EXPECT_EQ(Rows(page), (QList<QStringList>{{"Ala", "4", "125", "+25"},
                                              {"Ela", "2", "125", "+25"},
                                              {computer, "2", "100", "0"},
                                              {"Ola", "4", "63", "-37"}}));

    // Head to head from the own name on: Ala and Ola met twice, Ala won both at 300 to 200.
    EXPECT_EQ(page.GraczA()->currentText(), QStringLiteral("Ala"));
    page.GraczB()->setCurrentText(QStringLiteral("Ola"));
    const QStringList lines = page.Bezposrednio()->text().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"Gry: 2", "Wygrane: Ala 2, Ola 0, remisy: 0", "Średni wynik: Ala 300,0, Ola 200,0"}));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Najlepsza gra: Ala 300 pkt ("))) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].contains(QStringLiteral("), Ola 200 pkt ("))) << lines[3].toStdString();
    page.GraczB()->setCurrentText(computer);
    EXPECT_TRUE(page.Bezposrednio()->text().startsWith(QStringLiteral("Gry: 1\nWygrane: Ala 1, ") + computer + " 0"));

    // The chart follows the chosen row: Ala after each of her three games.
    page.Tabela()->setCurrentCell(0, StronaRankingu::Gracz);
    EXPECT_EQ(page.Wykres()->title(), QStringLiteral("Ranking: Ala"));
    ASSERT_EQ(page.Przebieg()->count(), 3);
    EXPECT_EQ(page.Przebieg()->at(0).y(), 150);
    EXPECT_EQ(page.Przebieg()->at(2).y(), 125);
    page.Tabela()->setCurrentCell(3, StronaRankingu::Gracz);
    EXPECT_EQ(page.Wykres()->title(), QStringLiteral("Ranking: Ola"));
    EXPECT_EQ(page.Przebieg()->count(), 3);

    // The newest game, the computer's, deleted: the ranking is read again without it.
    window.Tabela()->selectRow(0);
    auto agreed = modalne::AnswerNextBox(QMessageBox::Yes);
    window.UsunGre();
    ASSERT_TRUE(agreed->shown);
    EXPECT_EQ(Rows(page), (QList<QStringList>{{"Ela", "2", "125", "+25"}, {"Ala", "2", "100", "0"}, {"Ola", "2", "75", "-25"}}));
}

TEST_F(StronaRankinguTest, AFileWithoutFinishedGamesSaysSo)
{
    QTemporaryDir empty;
    HistoriaDlg window(empty.filePath(QStringLiteral("plytkon.sqlite")));
    window.show();
    window.Strony()->setCurrentWidget(window.Ranking());
    EXPECT_EQ(window.Ranking()->Tabela()->rowCount(), 0);
    EXPECT_EQ(window.Ranking()->Bezposrednio()->text(), QStringLiteral("Wybierz dwóch graczy."));
}
