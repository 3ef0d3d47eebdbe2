// The history's list, statistics and deletion over a small fixture of games, checked against
// values counted by hand.
#include "NagranaGra.h"
#include "Plik.h"
#include "support/GryHistorii.h"

#include "dziennik/Historia.h"

#include <gtest/gtest.h>

namespace {

// Each row's players, in the list's order.
QStringList Players(const Historia& history, const QString& filter, int column, Qt::SortOrder order)
{
    QSqlQuery query = history.Lista(filter, column, order);
    QStringList rows;
    while (query.next())
        rows << query.value(Historia::Gracze).toString() + u'|' + query.value(Historia::Zwyciezca).toString() + u'|' +
                    query.value(Historia::Ruchy).toString();
    return rows;
}

// Seats whose counts differ from what their events say.
int SeatsOffTheirEvents(const Baza& baza)
{
    const QString of = QStringLiteral(" FROM events e WHERE e.game = s.game AND e.seat = s.seat");
    QSqlQuery query(baza.Polaczenie());
    const bool done = query.exec(
        "SELECT count(*) FROM seats s WHERE"
        " s.moves != (SELECT count(*)" + of + " AND e.kind = 'move')"
        " OR s.move_points != (SELECT coalesce(sum(points), 0)" + of + " AND e.kind = 'move')"
        " OR s.sevens != (SELECT count(*)" + of + " AND e.kind = 'move' AND e.tile_count = 7)"
        " OR s.exchanges != (SELECT count(*)" + of + " AND e.kind = 'exchange')"
        " OR s.best_move IS NOT (SELECT max(points)" + of + " AND e.kind = 'move')");
    return done && query.next() ? query.value(0).toInt() : -1;
}

} // namespace

TEST_F(Plik, EachSeatCountsItsMovesAsTheyAreRecorded)
{
    Baza baza(path);
    for (const std::uint32_t seed : {3U, 4U}) {
        Dziennik journal(baza, Dziennik::Kto::Serwer, 1, Report());
        NagranaGra game(journal, 3, seed);
        game.Start();
        game.Play();
    }
    EXPECT_EQ(Count(baza, "seats"), 6);
    EXPECT_EQ(SeatsOffTheirEvents(baza), 0);
    QSqlQuery moves(baza.Polaczenie());
    ASSERT_TRUE(moves.exec("SELECT sum(moves) FROM seats") && moves.next());
    EXPECT_GT(moves.value(0).toInt(), 20);
}

TEST_F(Plik, TheHistoryListsTheGamesNewestFirstSortedAndFilteredByName)
{
    Baza baza(path);
    gry_historii::Record(baza);
    const Historia history(baza);
    EXPECT_EQ(history.LiczbaGier(), 3);
    EXPECT_EQ(Players(history, {}, Historia::Data, Qt::DescendingOrder),
              (QStringList{"Ala 70, Ola 0|Ala|2", "Ela 12, Ala 8|Ela|3", "Ala 10, Ola 6|Ala|4"}));
    EXPECT_EQ(Players(history, {}, Historia::Ruchy, Qt::DescendingOrder),
              (QStringList{"Ala 10, Ola 6|Ala|4", "Ela 12, Ala 8|Ela|3", "Ala 70, Ola 0|Ala|2"}));
    EXPECT_EQ(Players(history, {}, Historia::Zwyciezca, Qt::AscendingOrder).first(), "Ala 70, Ola 0|Ala|2");
    EXPECT_EQ(Players(history, QStringLiteral("ela"), Historia::Data, Qt::DescendingOrder),
              (QStringList{"Ela 12, Ala 8|Ela|3"}));
    EXPECT_EQ(Players(history, QStringLiteral("%"), Historia::Data, Qt::DescendingOrder), QStringList());
    QSqlQuery rename(baza.Polaczenie());
    ASSERT_TRUE(rename.exec(QStringLiteral("UPDATE seats SET name = 'Łucja' WHERE name = 'Ela'")));
    EXPECT_EQ(Players(history, QStringLiteral("łUC"), Historia::Data, Qt::DescendingOrder),
              (QStringList{"Łucja 12, Ala 8|Łucja|3"}));
    EXPECT_EQ(history.Imiona(), (QStringList{"Ala", "Ola", QStringLiteral("Łucja")}));
}

TEST_F(Plik, StatisticsOfAPlayerOverTheGamesShown)
{
    Baza baza(path);
    gry_historii::Record(baza);
    const Historia history(baza);

    const std::optional<StatystykiGracza> all = history.Statystyki(QStringLiteral("Ala"), {});
    ASSERT_TRUE(all);
    EXPECT_EQ(all->gry, 3);
    EXPECT_EQ(all->wygrane, 2);
    EXPECT_DOUBLE_EQ(all->sredniWynik, (10 + 8 + 70) / 3.0);
    EXPECT_EQ(all->ruchy, 3);
    EXPECT_DOUBLE_EQ(all->sredniRuch, (10 + 8 + 70) / 3.0);
    EXPECT_EQ(all->najlepszeSlowo, QStringLiteral("KOTARAS"));
    EXPECT_EQ(all->najlepszyRuch, 70);
    EXPECT_EQ(all->najlepszaGra, 70);
    EXPECT_FALSE(all->dataRuchu.isEmpty());
    EXPECT_EQ(all->siodemki, 1);
    EXPECT_EQ(all->wymiany, 1);

    // The games with Ela alone: one lost, one move of 8.
    const std::optional<StatystykiGracza> withEla = history.Statystyki(QStringLiteral("Ala"), QStringLiteral("Ela"));
    ASSERT_TRUE(withEla);
    EXPECT_EQ(withEla->gry, 1);
    EXPECT_EQ(withEla->wygrane, 0);
    EXPECT_DOUBLE_EQ(withEla->sredniWynik, 8);
    EXPECT_EQ(withEla->najlepszeSlowo, QStringLiteral("ODA"));
    EXPECT_EQ(withEla->siodemki, 0);
    EXPECT_EQ(withEla->wymiany, 0);

    const std::optional<StatystykiGracza> ola = history.Statystyki(QStringLiteral("Ola"), {});
    ASSERT_TRUE(ola);
    EXPECT_EQ(ola->gry, 2);
    EXPECT_EQ(ola->wygrane, 0);
    EXPECT_DOUBLE_EQ(ola->sredniWynik, 3);
    EXPECT_EQ(ola->ruchy, 1);
    EXPECT_EQ(ola->najlepszeSlowo, QStringLiteral("AKT"));

    EXPECT_EQ(history.Statystyki(QStringLiteral("Nikt"), {}), StatystykiGracza{});
}

TEST_F(Plik, ADeletedGameTakesEverythingOfItWithIt)
{
    Baza baza(path);
    gry_historii::Record(baza);
    const Historia history(baza);
    QSqlQuery first = history.Lista({}, Historia::Data, Qt::DescendingOrder);
    ASSERT_TRUE(first.next());
    ASSERT_TRUE(history.Usun(first.value(Historia::Id).toLongLong()));
    EXPECT_EQ(history.LiczbaGier(), 2);
    EXPECT_EQ(Count(baza, "seats"), 4);
    EXPECT_EQ(Count(baza, "events"), (1 + 4 + 1) + (1 + 3 + 1)); // the starts, turns and ends of the two left
}

// The best move's word as the players read it everywhere: its blank in lower case, also a blank
// an earlier move laid.
TEST_F(Plik, TheBestWordShowsItsBlanksInLowerCase)
{
    Baza baza(path);
    const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(
        "Plytkon 1\nData: 2026-12-17 20:00\nZasady: programu\nGracz 1: Ala\nGracz 2: Ola\n"
        "1. Ala: 8H KOt +8 8\n2. Ola: pas\n3. Ala: 8H (KOt)Y +9 17\nKoniec: Ala 17, Ola 0\n");
    ASSERT_TRUE(read.partia) << read.wiersz << ": " << read.powod;
    Dziennik journal(baza, Dziennik::Kto::Serwer, 1, {});
    for (const Zdarzenie& event : read.partia->zdarzenia)
        journal.Zapisz(event);
    const std::optional<StatystykiGracza> ala = Historia(baza).Statystyki(QStringLiteral("Ala"), {});
    ASSERT_TRUE(ala);
    EXPECT_EQ(ala->najlepszyRuch, 9);
    EXPECT_EQ(ala->najlepszeSlowo, QStringLiteral("KOtY"));
}
