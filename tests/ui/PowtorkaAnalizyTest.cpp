// The replay with its analysis: "&Analiza" among its buttons, an analysis kept with the game shown
// at once, and the best move of the turn shown outlined on the board.

#include "support/PartiaReczna.h"

#include "analiza/Analizator.h"
#include "dziennik/Analizy.h"
#include "dziennik/Archiwum.h"
#include "dziennik/Baza.h"
#include "dziennik/Dziennik.h"
#include "ui/ObrazPartii.h"
#include "ui/PanelAnalizy.h"
#include "ui/PowtorkaDlg.h"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QPushButton>
#include <QTemporaryDir>

#include <fstream>

namespace {

TEST(PowtorkaAnalizy, ShowsTheKeptAnalysisAndOutlinesTheBestMoveOfTheTurnShown)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("plytkon.sqlite");
    {
        std::ofstream out(folder.filePath("lista.txt").toStdString());
        for (const std::string_view word : partia_reczna::kWords)
            out << word << '\n';
    }
    const Slownik list(folder.filePath("lista.txt").toStdString());
    Baza games(file);
    Dziennik journal(games, Dziennik::Kto::Serwer, 1, {});
    for (const Zdarzenie& event : partia_reczna::Events())
        journal.Zapisz(event);
    const Zostawki leaves;
    Analizator analyser(list, leaves);
    ASSERT_TRUE(Analizy(games).Zapisz(journal.Gra(), analyser.Analyse(partia_reczna::Events())));

    const std::optional<Partia> game = Archiwum(games).Gra(journal.Gra());
    ASSERT_TRUE(game);
    PowtorkaDlg replay(*game);
    ASSERT_EQ(replay.Przyciski()->indexOf(replay.Analiza()->AnalyseButton()), 3);
    EXPECT_EQ(replay.Analiza()->AnalyseButton()->text(), QStringLiteral("&Analiza"));
    replay.ZapisanaGra(file, journal.Gra());
    ASSERT_TRUE(replay.Analiza()->Shown());

    replay.PokazKrok(2);
    EXPECT_EQ(replay.Plansza()->Najlepszy(), (QList<QPair<QPoint, QString>>{{QPoint(11, 8), QStringLiteral("Y")}}));
    replay.PokazKrok(0);
    EXPECT_TRUE(replay.Plansza()->Najlepszy().isEmpty());
    replay.PokazKrok(2);
    EXPECT_EQ(replay.Plansza()->Najlepszy().size(), 1);
}

} // namespace
