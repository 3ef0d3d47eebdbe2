// The ranking over small fixtures of games worked out by hand: newcomers' first games, a draw,
// the favourite's rule and an upset, the listing threshold, games of four as pairs, computers
// left out and counted, the two years and the 200 partie, the change over ten games; and two
// players head to head.

#include "ranking/Pojedynek.h"
#include "ranking/Ranking.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono;

const Zawodnik kAla{"Ala"}, kOla{"Ola"}, kEla{"Ela"}, kIza{"Iza"};

// A game on the day after 1 March 2026 by the number, with the players' final scores.
WynikGry Gra(int dzien, std::vector<WynikGracza> gracze)
{
    return {.kiedy = sys_days(2026y / March / 1) + days(dzien) + hours(20), .gracze = std::move(gracze)};
}

WynikGry Wygrywa(int dzien, const Zawodnik& zwyciezca, const Zawodnik& przegrany)
{
    return Gra(dzien, {{zwyciezca, 300}, {przegrany, 200}});
}

// Each player's partie and exact ranking, in the list's order.
struct Oczekiwana {
    std::string imie;
    int komputer;
    int partie;
    double ranking;
    bool klasyfikowany;
};

void ExpectList(const Ranking& ranking, const std::vector<Oczekiwana>& expected)
{
    ASSERT_EQ(ranking.Lista().size(), expected.size());
    for (std::size_t at = 0; at < expected.size(); ++at) {
        const PozycjaRankingu& got = ranking.Lista()[at];
        SCOPED_TRACE(expected[at].imie);
        EXPECT_EQ(got.zawodnik, (Zawodnik{expected[at].imie, expected[at].komputer}));
        EXPECT_EQ(got.partie, expected[at].partie);
        EXPECT_NEAR(got.ranking, expected[at].ranking, 1e-9);
        EXPECT_EQ(got.klasyfikowany, expected[at].klasyfikowany);
    }
}

// Ala beats Ola; Ela beats Ala; Ola and Ela draw: every side a newcomer at 100 in each game.
const std::vector<WynikGry> kNowicjusze = {Wygrywa(1, kAla, kOla), Wygrywa(2, kEla, kAla),
                                           Gra(3, {{kOla, 200}, {kEla, 200}})};

} // namespace

TEST(Ranking, NewcomersCountAsAHundredAndADrawEarnsTheOpponentsRanking)
{
    // Ala 150, 50; Ola 50 and the draw 100; Ela 150 and the draw 100.
    const Ranking ranking(kNowicjusze, {});
    ExpectList(ranking, {{"Ala", 0, 2, 100, false}, {"Ela", 0, 2, 125, false}, {"Ola", 0, 2, 75, false}});
    EXPECT_EQ(ranking.Pozycja(kEla)->zmiana, 25);
    EXPECT_EQ(ranking.Pozycja(kOla)->zmiana, -25);
    EXPECT_EQ(ranking.Pozycja(kAla)->przebieg,
              (std::vector<PunktRankingu>{{kNowicjusze[0].kiedy, 150}, {kNowicjusze[1].kiedy, 100}}));
}

TEST(Ranking, TheThresholdListsThoseWithEnoughPartieHighestFirst)
{
    struct Przypadek {
        int prog;
        bool klasyfikowani;
    };
    for (const Przypadek przypadek : {Przypadek{2, true}, Przypadek{3, false}, Przypadek{30, false}}) {
        SCOPED_TRACE(przypadek.prog);
        const Ranking ranking(kNowicjusze, {.prog = przypadek.prog});
        if (przypadek.klasyfikowani)
            ExpectList(ranking, {{"Ela", 0, 2, 125, true}, {"Ala", 0, 2, 100, true}, {"Ola", 0, 2, 75, true}});
        else
            for (const PozycjaRankingu& pozycja : ranking.Lista())
                EXPECT_FALSE(pozycja.klasyfikowany);
    }
}

TEST(Ranking, TheFavouritesWinKeepsBothRankingsAndAnUpsetPaysFifty)
{
    // With one partia to be ranked: Ala 150 and Ola 50 (bringing 100, the least), Ela 150 and
    // Iza 50; Ala 150 beats Ela 150 for 200 and 100; Ala, now 175, beats Ola at 100: more than
    // 50 apart, so each keeps their own, 175 and 100; then Ola beats Ala: 225 and 50. Ola and
    // Ela at 125, Ola with more partie first.
    const std::vector<WynikGry> gry = {Wygrywa(1, kAla, kOla), Wygrywa(2, kEla, kIza), Wygrywa(3, kAla, kEla),
                                       Wygrywa(4, kAla, kOla), Wygrywa(5, kOla, kAla)};
    const Ranking przedWygrana({gry.begin(), gry.end() - 1}, {.prog = 1});
    ExpectList(przedWygrana, {{"Ala", 0, 3, 175, true}, {"Ela", 0, 2, 125, true}, {"Ola", 0, 2, 75, true},
                              {"Iza", 0, 1, 50, true}});
    const Ranking ranking(gry, {.prog = 1});
    ExpectList(ranking, {{"Ala", 0, 4, 143.75, true}, {"Ola", 0, 3, 125, true}, {"Ela", 0, 2, 125, true},
                         {"Iza", 0, 1, 50, true}});
}

TEST(Ranking, AGameOfFourIsAPartiaForEachPairFromTheRankingsBroughtToIt)
{
    // Ala beats all three; Ola and Ela draw; Iza loses to all: each of them at 100 in each pair.
    // Then Ola beats Ala.
    const std::vector<WynikGry> gry = {Gra(1, {{kAla, 300}, {kOla, 200}, {kEla, 200}, {kIza, 100}}),
                                       Wygrywa(2, kOla, kAla)};
    const Ranking ranking(gry, {});
    // Ala 150 three times and 50; Ola 50, 100, 150 and 150, 112.5, shown as 113.
    ExpectList(ranking, {{"Ala", 0, 4, 125, false}, {"Ola", 0, 4, 112.5, false}, {"Ela", 0, 3, 100, false},
                         {"Iza", 0, 3, 50, false}});
    EXPECT_EQ(ranking.Pozycja(kOla)->Zaokraglony(), 113);
    // Ranked after three partie, Ala brings 150 and Ola 100 to the second game: 200 and 50.
    const Ranking trzy(gry, {.prog = 3});
    ExpectList(trzy, {{"Ala", 0, 4, 125, true}, {"Ola", 0, 4, 125, true}, {"Ela", 0, 3, 100, true},
                      {"Iza", 0, 3, 50, true}});
}

TEST(Ranking, ComputersCountOnlyWhenAskedEachLevelAPlayerOfItsOwn)
{
    const Zawodnik mistrz{"Komputer 1", 4}, sredni{"Komputer 1", 2};
    const std::vector<WynikGry> gry = {Gra(1, {{kAla, 300}, {mistrz, 400}}),
                                       Gra(2, {{kAla, 300}, {kOla, 200}, {sredni, 250}})};
    // Left out: Ala played her first game against the computer alone, so she has no partie.
    ExpectList(Ranking(gry, {}), {{"Ala", 0, 1, 150, false}, {"Ola", 0, 1, 50, false}});
    ExpectList(Ranking({gry[0]}, {}), {{"Ala", 0, 0, 0, false}});
    // Counted: the master 150 on Ala (50); then Ala 150 on Ola and on level 2, which earns 150
    // on Ola.
    ExpectList(Ranking(gry, {.zKomputerem = true}),
               {{"Ala", 0, 3, 350.0 / 3, false}, {"Komputer 1", 2, 2, 100, false}, {"Ola", 0, 2, 50, false},
                {"Komputer 1", 4, 1, 150, false}});
}

TEST(Ranking, RecentIsLessThanTwoYearsAndTheLatestTwoHundredPartie)
{
    EXPECT_EQ(Ranking::DwaLataPrzed(sys_days(2024y / February / 29) + hours(12)), sys_days(2022y / February / 28) + hours(12));
    EXPECT_EQ(Ranking::DwaLataPrzed(sys_days(2026y / December / 16) + minutes(20 * 60 + 14)),
              sys_days(2024y / December / 16) + minutes(20 * 60 + 14));

    // Two years to the second after Ala's first win, it is no longer recent, but she still
    // brings its 150 as her latest partie; Ola brings 100 and wins.
    const WynikGry pierwsza = Wygrywa(0, kAla, kOla);
    WynikGry druga = Wygrywa(0, kOla, kAla);
    druga.kiedy = sys_days(2028y / March / 1) + hours(20);
    ExpectList(Ranking({pierwsza, druga}, {.prog = 1}), {{"Ola", 0, 1, 200, true}, {"Ala", 0, 1, 50, true}});
    druga.kiedy -= seconds(1);
    ExpectList(Ranking({pierwsza, druga}, {.prog = 1}), {{"Ola", 0, 2, 125, true}, {"Ala", 0, 2, 100, true}});

    // Fifty losses, then two hundred wins, all at 100 (no one ranked): the wins alone count.
    std::vector<WynikGry> gry;
    for (int gra = 0; gra < 250; ++gra)
        gry.push_back(gra < 50 ? Wygrywa(gra, kOla, kAla) : Wygrywa(gra, kAla, kOla));
    const Ranking ranking(gry, {.prog = 1000});
    EXPECT_EQ(ranking.Pozycja(kAla)->partie, 200);
    EXPECT_EQ(ranking.Pozycja(kAla)->ranking, 150);
    EXPECT_EQ(ranking.Pozycja(kAla)->przebieg.size(), 250u);
}

TEST(Ranking, TheChangeIsOverTheLastTenGames)
{
    // Five losses and fifteen wins at 100: 125 now, 100 after the tenth game.
    std::vector<WynikGry> gry;
    for (int gra = 0; gra < 20; ++gra)
        gry.push_back(gra < 5 ? Wygrywa(gra, kOla, kAla) : Wygrywa(gra, kAla, kOla));
    const Ranking ranking(gry, {.prog = 1000});
    EXPECT_EQ(ranking.Pozycja(kAla)->Zaokraglony(), 125);
    EXPECT_EQ(ranking.Pozycja(kAla)->zmiana, 25);
    EXPECT_EQ(ranking.Pozycja(kOla)->zmiana, -25);
}

TEST(Ranking, RoundsHalfUp)
{
    for (const auto& [exact, rounded] : std::vector<std::pair<double, int>>{{120.5, 121}, {120.49, 120}, {112.5, 113}, {99.5, 100}})
        EXPECT_EQ(Ranking::Zaokraglij(exact), rounded) << exact;
}

TEST(Pojedynek, CountsTheGamesBothSatInAsTheirPair)
{
    const std::vector<WynikGry> gry = {Wygrywa(1, kAla, kOla), Gra(2, {{kOla, 250}, {kAla, 240}}),
                                       Gra(3, {{kAla, 200}, {kOla, 200}, {kEla, 100}}), Wygrywa(4, kAla, kEla)};
    const Pojedynek pojedynek = Pojedynek::Policz(gry, kAla, kOla);
    EXPECT_EQ(pojedynek.gry, 3);
    EXPECT_EQ(pojedynek.remisy, 1);
    EXPECT_EQ(pojedynek.strony[0], (StronaPojedynku{1, 740.0 / 3, 300, gry[0].kiedy}));
    EXPECT_EQ(pojedynek.strony[1], (StronaPojedynku{1, 650.0 / 3, 250, gry[1].kiedy}));
    EXPECT_EQ(Pojedynek::Policz(gry, kAla, kAla), Pojedynek{});
    EXPECT_EQ(Pojedynek::Policz(gry, kOla, kIza).gry, 0);
}
