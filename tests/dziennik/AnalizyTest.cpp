// A game's analysis kept in the games' file reads back as it was stored, replaces an older one,
// and adds up per player name over the games; a hint asked for stays with its turn.
#include "NagranaGra.h"
#include "Plik.h"

#include "dziennik/Analizy.h"
#include "dziennik/Archiwum.h"
#include "dziennik/Kolumny.h"

#include <gtest/gtest.h>

namespace {

using Rodzaj = Zdarzenie::Rodzaj;

// The analysis of a game as an analyser could give it: a move beside a better one and the strong
// level's other choice, a move the list does not know, an exchange the strong level would make
// too, and a pass with no move at all.
Analiza Fixture(const std::array<std::string, kSeatCount + 1>& names)
{
    const Wariant kot{.tiles = {{'K', 8, 8}, {'O', 9, 8}, {'T', 10, 8}}, .start = {8, 8}, .word = "KOT", .points = 10};
    const Wariant koty{.tiles = {{'K', 8, 8}, {'O', 9, 8}, {'T', 10, 8}, {'y', 11, 8}}, .start = {8, 8}, .word = "KOTy",
                       .points = 12};
    const Wariant down{.tiles = {{'A', 8, 7}}, .start = {8, 7}, .direction = Direction::Vertical, .word = "A(K)", .points = 3};
    Analiza analysis{.names = names, .complete = true};
    analysis.turns = {
        {.nr = 1, .seat = 1, .kind = Rodzaj::Ruch, .played = kot, .best = koty,
         .strong = WyborSilnego{.move = kot, .leave = 4.25, .value = 14.25}, .rank = 3, .legalMoves = 40, .givenAway = 2,
         .hintUsed = true},
        {.nr = 2, .seat = 2, .kind = Rodzaj::Ruch, .played = down, .playedInList = false, .best = down, .rank = 1,
         .legalMoves = 8},
        {.nr = 3, .seat = 1, .kind = Rodzaj::Wymiana, .best = down, .strong = WyborSilnego{.exchange = true, .value = -1.5},
         .legalMoves = 5, .givenAway = 3},
        {.nr = 4, .seat = 2, .kind = Rodzaj::Pas},
    };
    return analysis;
}

// A scripted game of two recorded in the file, a few turns in: its number there and its seats' names.
struct Nagrana {
    qint64 gra = 0;
    std::array<std::string, kSeatCount + 1> names{};
};

Nagrana Record(Baza& baza, std::uint32_t seed)
{
    Dziennik journal(baza, Dziennik::Kto::Serwer, 1, {});
    NagranaGra game(journal, 2, seed);
    game.Start();
    game.Play(4);
    return {journal.Gra(), {"", game.Game().SeatRecord(1).name, game.Game().SeatRecord(2).name}};
}

} // namespace

TEST_F(Plik, AnAnalysisReadsBackAsItWasStoredAndANewOneReplacesIt)
{
    Baza baza(path);
    const Nagrana game = Record(baza, 11);
    const Analizy analyses(baza);
    EXPECT_FALSE(analyses.Wczytaj(game.gra));

    const Analiza analysis = Fixture(game.names);
    ASSERT_TRUE(analyses.Zapisz(game.gra, analysis));
    EXPECT_EQ(analyses.Wczytaj(game.gra), analysis);

    Analiza shorter = analysis;
    shorter.turns.resize(1);
    shorter.complete = false;
    ASSERT_TRUE(analyses.Zapisz(game.gra, shorter));
    EXPECT_EQ(analyses.Wczytaj(game.gra), shorter);
    EXPECT_EQ(Count(baza, "analysed_turns"), 1);
}

TEST_F(Plik, PointsGivenAwayAddUpPerPlayerNameOverTheAnalysedGames)
{
    Baza baza(path);
    const Analizy analyses(baza);
    std::string first;
    for (const std::uint32_t seed : {11U, 12U}) {
        const Nagrana game = Record(baza, seed);
        first = game.names[1];
        ASSERT_TRUE(analyses.Zapisz(game.gra, Fixture({})));
    }
    const Straty straty = analyses.Gracza(kolumny::Tekst(first));
    EXPECT_EQ(straty.gry, 2);
    EXPECT_EQ(straty.tury, 4);   // two turns a game
    EXPECT_EQ(straty.oddane, 10); // 2 + 3 a game
    EXPECT_DOUBLE_EQ(straty.NaTure(), 2.5);
    EXPECT_EQ(analyses.Gracza(QStringLiteral("Nikt")).tury, 0);
}

TEST_F(Plik, AHintAskedForStaysWithItsTurn)
{
    Baza baza(path);
    Dziennik journal(baza, Dziennik::Kto::Serwer, 1, Report());
    NagranaGra game(journal, 2, 11);
    game.Start();
    const Zdarzenie pass{.rodzaj = Rodzaj::Pas, .seat = 1, .rackBefore = std::vector<Letter>{'A', 'K'}, .hintUsed = true};
    journal.Zapisz(pass, game.LastState());
    const std::vector<Zdarzenie> events = Archiwum(baza).Zdarzenia(journal.Gra());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), pass);
}
