// The analysis panel a replay holds: "&Analiza" runs in the background and shows every analysed
// turn, the chosen turn's best move told to the board, each player's account; a finished
// analysis is kept with its game and shown at once the next time.

#include "support/Czekanie.h"
#include "support/PartiaReczna.h"

#include "dziennik/Analizy.h"
#include "dziennik/Baza.h"
#include "dziennik/Dziennik.h"
#include "ui/PanelAnalizy.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <fstream>

namespace {

class PanelAnalizyTest : public testing::Test {
protected:
    PanelAnalizyTest()
    {
        std::ofstream out(folder.filePath("lista.txt").toStdString());
        for (const std::string_view word : partia_reczna::kWords)
            out << word << '\n';
        out.close();
        list.emplace(folder.filePath("lista.txt").toStdString());
    }

    // Runs the panel's analysis by its button and waits for its end.
    static void Analyse(PanelAnalizy& panel)
    {
        bool finished = false;
        QObject::connect(&panel, &PanelAnalizy::Finished, [&finished] { finished = true; });
        for (QPushButton* button : panel.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("&Analiza"))
                button->click();
        ASSERT_TRUE(WaitUntil([&finished] { return finished; }));
    }

    QTemporaryDir folder;
    std::optional<Slownik> list;
};

TEST_F(PanelAnalizyTest, ShowsEveryAnalysedTurnTheBestMoveOfTheChosenOneAndTheAccounts)
{
    PanelAnalizy panel(nullptr, &*list);
    panel.Open(partia_reczna::Events());
    Analyse(panel);
    ASSERT_TRUE(panel.Shown());
    EXPECT_TRUE(panel.Shown()->complete);
    const auto* turns = panel.findChild<QListWidget*>();
    ASSERT_EQ(turns->count(), 2);
    EXPECT_EQ(turns->item(1)->text(), QStringLiteral("2. Ola: wymiana | najlepszy: 8H (KOT)Y +7 | oddane: 7"));

    std::vector<ProposedTile> marked;
    QObject::connect(&panel, &PanelAnalizy::BestMoveChosen,
                     [&marked](int, const std::vector<ProposedTile>& tiles) { marked = tiles; });
    panel.ShowTurn(2);
    EXPECT_EQ(marked, (std::vector<ProposedTile>{{'Y', 11, 8}}));
    const QList<QPlainTextEdit*> texts = panel.findChildren<QPlainTextEdit*>();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0]->toPlainText(), QStringLiteral("Wymiana, oddane 7 pkt\nNajlepszy: KOTY 8H poziomo, 7 pkt"));
    EXPECT_TRUE(texts[1]->toPlainText().contains(QStringLiteral("Ola: oddane 7 pkt w 1 ruchu")));
}

TEST_F(PanelAnalizyTest, KeepsAFinishedAnalysisWithItsGameAndShowsItAtOnceTheNextTime)
{
    const QString file = folder.filePath("plytkon.sqlite");
    Baza games(file);
    Dziennik journal(games, Dziennik::Kto::Serwer, 1, {});
    for (const Zdarzenie& event : partia_reczna::Events())
        journal.Zapisz(event);
    ASSERT_NE(journal.Gra(), 0);
    {
        PanelAnalizy panel(nullptr, &*list);
        panel.Open(partia_reczna::Events(), file, journal.Gra());
        EXPECT_FALSE(panel.Shown());
        Analyse(panel);
    }
    const std::optional<Analiza> kept = Analizy(games).Wczytaj(journal.Gra());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->turns.size(), 2u);

    PanelAnalizy again(nullptr, &*list);
    again.Open(partia_reczna::Events(), file, journal.Gra());
    ASSERT_TRUE(again.Shown());
    EXPECT_EQ(*again.Shown(), *kept);
    EXPECT_EQ(again.findChild<QListWidget*>()->count(), 2);
}

} // namespace
