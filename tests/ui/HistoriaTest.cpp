// The history window over a fixture of games: the table newest first, sorted by a click on a
// column, filtered by a name, the statistics beside it, a game's replay opened from its row, a
// game deleted after the question, and a missing, empty or damaged file said in one line.

#include "Modalne.h"
#include "support/GryHistorii.h"

#include "net/SiecTcp.h"
#include "okno/StartowyDlg.h"
#include "okno/Ustawienia.h"
#include "ui/HistoriaDlg.h"
#include "ui/ListaGier.h"
#include "ui/plytkonDlg.h"
#include "ui/PowtorkaDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <set>

namespace {

using modalne::AnswerNextBox;

class OknoHistorii : public testing::Test {
protected:
    void Record()
    {
        Baza baza(path);
        gry_historii::Record(baza);
    }

    // The table's column, row by row, as shown.
    static QStringList Column(const HistoriaDlg& window, int column)
    {
        QStringList shown;
        for (int row = 0; row < window.Model()->rowCount(); ++row)
            shown << window.Model()->index(row, column).data().toString();
        return shown;
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("plytkon.sqlite"));
};

} // namespace

TEST_F(OknoHistorii, TheTableSortsAndFiltersAndTheStatisticsFollow)
{
    Record();
    // The statistics open at the name one last played under.
    Ustawienia::KeepConnection({.role = 0, .playerName = QStringLiteral("Ala"), .serverAddress = {}, .port = 1234, .rules = {}});
    HistoriaDlg window(path);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.Stan()->text(), QStringLiteral("Zapisane gry: 3"));
    EXPECT_EQ(Column(window, Historia::Gracze),
              (QStringList{"Ala 70, Ola 0", "Ela 12, Ala 8", "Ala 10, Ola 6"}));
    EXPECT_EQ(Column(window, Historia::Zasady), (QStringList{"programu", "klasyczne", "programu"}));
    EXPECT_TRUE(window.Model()->index(0, Historia::Zwyciezca).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(window.Tabela()->isColumnHidden(Historia::Id));

    // A click on the header sorts by the turns, once up, once down.
    const QHeaderView* header = window.Tabela()->horizontalHeader();
    const QPoint turns(header->sectionViewportPosition(Historia::Ruchy) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, turns);
    const QStringList once = Column(window, Historia::Ruchy);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, turns);
    const QStringList twice = Column(window, Historia::Ruchy);
    EXPECT_EQ(std::set<QStringList>({once, twice}), (std::set<QStringList>{{"2", "3", "4"}, {"4", "3", "2"}}));

    EXPECT_EQ(window.Gracz()->currentText(), QStringLiteral("Ala"));
    EXPECT_EQ(window.Statystyki()->text(), QStringLiteral("Gry: 3\nWygrane: 2 (67 %)\nŚredni wynik: 29,3\n"
                                                          "Ruchy: 3, średnio 29,3 pkt\n"
                                                          "Najlepszy ruch: KOTARAS, 70 pkt (%1)\n"
                                                          "Najlepsza gra: 70 pkt (%1)\n"
                                                          "Ruchy siedmioma płytkami: 1\nWymiany: 1")
                                               .arg(window.Model()->index(0, Historia::Data).data().toString()));

    QTest::keyClicks(window.Filtr(), QStringLiteral("ela"));
    EXPECT_EQ(Column(window, Historia::Gracze), QStringList{"Ela 12, Ala 8"});
    EXPECT_TRUE(window.Statystyki()->text().startsWith(QStringLiteral("Gry: 1\nWygrane: 0 (0 %)\nŚredni wynik: 8,0\n")));
    window.Gracz()->setCurrentText(QStringLiteral("Ela"));
    EXPECT_TRUE(window.Statystyki()->text().startsWith(QStringLiteral("Gry: 1\nWygrane: 1 (100 %)\n")));
}

TEST_F(OknoHistorii, ARowOpensTheReplayOfItsGame)
{
    Record();
    HistoriaDlg window(path);
    PowtorkaDlg* replay = window.OtworzGre(2); // the oldest: four turns
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(replay->ListaRuchow()->count(), 5);
    EXPECT_EQ(replay->ListaRuchow()->item(1)->text(), QStringLiteral("1. Ala: KOT 8H poziomo (+10) 10"));
    EXPECT_EQ(window.OtworzGre(-1), nullptr);

    // A second game comes into the same window.
    EXPECT_EQ(window.OtworzGre(0), replay);
    EXPECT_EQ(window.findChildren<PowtorkaDlg*>().size(), 1);
}

TEST_F(OknoHistorii, TheReplayButtonWaitsForAChosenRow)
{
    Record();
    HistoriaDlg window(path);
    EXPECT_FALSE(window.Przebieg()->isEnabled());
    window.Tabela()->selectRow(1);
    EXPECT_TRUE(window.Przebieg()->isEnabled());
    window.Filtr()->setText(QStringLiteral("Ala"));
    EXPECT_FALSE(window.Przebieg()->isEnabled());
}

TEST_F(OknoHistorii, ALongNameIsElidedAndTheWindowKeepsItsButtonsInside)
{
    // As a journal of an older copy kept a name a hostile host sent: a record refuses such a name.
    const std::string longName(4000, 'W');
    {
        Baza baza(path);
        Dziennik journal(baza, Dziennik::Kto::Serwer, 1, {});
        std::array<Gracz, kSeatCount + 1> seats{};
        for (const auto& [seat, name] : {std::pair(1, longName), std::pair(2, std::string("Ola"))}) {
            seats[seat].name = name;
            seats[seat].state = SeatState::Named;
        }
        for (const int seat : {1, 2})
            journal.Zapisz({.rodzaj = Zdarzenie::Rodzaj::Miejsce, .seat = seat, .name = seats[seat].name});
        journal.Zapisz({.rodzaj = Zdarzenie::Rodzaj::Start, .seats = seats});
        journal.Zapisz({.rodzaj = Zdarzenie::Rodzaj::Pas, .seat = 1});
        journal.Zapisz({.rodzaj = Zdarzenie::Rodzaj::Koniec, .seats = seats});
    }
    HistoriaDlg window(path);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QList<QTableView*> tables = window.findChildren<QTableView*>();
    const auto games = std::find_if(tables.begin(), tables.end(),
                                    [&window](const QTableView* view) { return view->model() == window.Model(); });
    ASSERT_NE(games, tables.end());
    const QTableView* table = *games;
    EXPECT_LE(table->columnWidth(Historia::Zwyciezca), window.width() / 2);
    EXPECT_GE(table->width(), window.width() / 2);
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        EXPECT_TRUE(window.rect().contains(button->geometry())) << button->text().toStdString();
}

TEST_F(OknoHistorii, DeletingAGameAsksFirst)
{
    Record();
    HistoriaDlg window(path);
    window.show();
    window.Tabela()->selectRow(0);
    auto refused = AnswerNextBox(QMessageBox::No);
    window.UsunGre();
    EXPECT_TRUE(refused->shown);
    EXPECT_TRUE(refused->text.startsWith(QStringLiteral("Czy na pewno usunąć z historii grę ")));
    EXPECT_TRUE(refused->text.endsWith(QStringLiteral(": Ala 70, Ola 0?")));
    EXPECT_EQ(window.Model()->rowCount(), 3);

    auto agreed = AnswerNextBox(QMessageBox::Yes);
    window.UsunGre();
    EXPECT_TRUE(agreed->shown);
    EXPECT_EQ(Column(window, Historia::Gracze), (QStringList{"Ela 12, Ala 8", "Ala 10, Ola 6"}));
    EXPECT_EQ(window.Stan()->text(), QStringLiteral("Zapisane gry: 2"));
}

TEST_F(OknoHistorii, AMissingEmptyOrDamagedFileIsSaidInOneLine)
{
    {
        HistoriaDlg none(path);
        EXPECT_EQ(none.Stan()->text(), QStringLiteral("Nie ma jeszcze zapisanych gier."));
        EXPECT_FALSE(QFile::exists(path)); // the history makes no file
    }
    {
        const Baza made(path);
        ASSERT_TRUE(made.Dziala());
    }
    {
        HistoriaDlg empty(path);
        EXPECT_EQ(empty.Stan()->text(), QStringLiteral("Nie ma jeszcze zapisanych gier."));
        EXPECT_EQ(empty.Statystyki()->text(), QString());
    }
    QFile::remove(path);
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    const QByteArray garbage(8192, 'x');
    damaged.write(garbage);
    damaged.close();
    {
        HistoriaDlg window(path);
        EXPECT_TRUE(window.Stan()->text().startsWith(QStringLiteral("Nie mogę odczytać historii gier: plik ")))
            << window.Stan()->text().toStdString();
        EXPECT_TRUE(window.Stan()->text().endsWith(QStringLiteral(" jest uszkodzony.")));
        EXPECT_EQ(window.OtworzGre(0), nullptr);
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage); // left as it was
}

TEST(HistoriaZOkna, TheConnectionDialogOpensTheHistoryBesideIt)
{
    QStandardPaths::setTestModeEnabled(true); // the user's own games stay out of it
    plytkonDlg window{std::make_unique<SiecTcp>()};
    StartowyDlg& dialog = window.session.startDialog;
    qobject_cast<QPushButton*>(dialog.Control(StartowyDlg::kHistory))->click();
    const auto* history = dialog.findChild<HistoriaDlg*>();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->windowTitle(), QStringLiteral("Historia gier"));
    EXPECT_TRUE(history->isVisible());
    QStandardPaths::setTestModeEnabled(false);
}
