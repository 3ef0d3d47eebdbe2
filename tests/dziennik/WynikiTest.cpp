// The finished games' results read from a games' file for the ranking: in the order played,
// every seat with its computer level and final score, an unfinished game left out, and read
// again after a game is deleted.

#include "Plik.h"
#include "support/GryRankingu.h"

#include "dziennik/Historia.h"
#include "dziennik/Wyniki.h"
#include "ranking/Ranking.h"

#include <gtest/gtest.h>

namespace {

using WynikiGier = Plik;

std::vector<std::vector<WynikGracza>> Players(const std::vector<WynikGry>& games)
{
    std::vector<std::vector<WynikGracza>> players;
    for (const WynikGry& game : games)
        players.push_back(game.gracze);
    return players;
}

} // namespace

TEST_F(WynikiGier, TheFinishedGamesInTheOrderPlayedWithEveryScoreAndComputer)
{
    Baza baza(path);
    gry_rankingu::Record(baza);
    const std::optional<std::vector<WynikGry>> games = Wyniki(baza).Gry();
    ASSERT_TRUE(games);
    EXPECT_EQ(Players(*games), (std::vector<std::vector<WynikGracza>>{
                                   {{{"Ala"}, 300}, {{"Ola"}, 200}},
                                   {{{"Ela"}, 260}, {{"Ala"}, 250}},
                                   {{{"Ola"}, 200}, {{"Ela"}, 200}},
                                   {{{"Ala"}, 300}, {{"Komputer 1", 3}, 250}, {{"Ola"}, 200}},
                               }));
    EXPECT_TRUE(std::is_sorted(games->begin(), games->end(),
                               [](const WynikGry& a, const WynikGry& b) { return a.kiedy < b.kiedy; }));
    const Ranking ranking(*games, {.prog = 2, .zKomputerem = true});
    EXPECT_EQ(ranking.Pozycja({"Ala"})->ranking, 125);
    EXPECT_EQ(ranking.Pozycja({"Komputer 1", 3})->ranking, 100);
    EXPECT_EQ(ranking.Pozycja({"Ola"})->ranking, 62.5);

    // The newest game goes, and the results read next leave it out.
    QSqlQuery newest(baza.Polaczenie());
    ASSERT_TRUE(newest.exec(QStringLiteral("SELECT max(id) FROM games WHERE finished = 1")) && newest.next());
    ASSERT_TRUE(Historia(baza).Usun(newest.value(0).toLongLong()));
    EXPECT_EQ(Wyniki(baza).Gry()->size(), 3u);
}
