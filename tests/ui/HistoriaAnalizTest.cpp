// The history's statistics with the analysed games: the points a name gave away per turn.

#include "support/GryHistorii.h"

#include "dziennik/Analizy.h"
#include "ui/HistoriaDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>

namespace {

TEST(HistoriaAnaliz, TheStatisticsGiveTheMeanPointsGivenAwayPerTurnOverTheAnalysedGames)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plytkon.sqlite"));
    {
        Baza baza(path);
        gry_historii::Record(baza);
        // The first game, Ala's two turns analysed: her KOT gave away 4, her exchange 2.
        Analiza analysis{.complete = true};
        analysis.turns = {{.nr = 1, .seat = 1, .kind = Zdarzenie::Rodzaj::Ruch, .givenAway = 4},
                          {.nr = 3, .seat = 1, .kind = Zdarzenie::Rodzaj::Wymiana, .givenAway = 2},
                          {.nr = 4, .seat = 2, .kind = Zdarzenie::Rodzaj::Pas, .givenAway = 9}};
        ASSERT_TRUE(Analizy(baza).Zapisz(1, analysis));
    }
    HistoriaDlg window(path);
    window.Gracz()->setCurrentIndex(window.Gracz()->findText(QStringLiteral("Ala")));
    ASSERT_EQ(window.Gracz()->currentText(), QStringLiteral("Ala"));
    EXPECT_TRUE(window.Statystyki()->text().endsWith(
        QStringLiteral("\nOddane punkty na ruch: 3,0 (przeanalizowane gry: 1, ruchy: 2)")))
        << window.Statystyki()->text().toStdString();
}

} // namespace
