// A game recorded in the games' file reads back as it was played; an unfinished one is offered
// for resuming, newest first, and goes on from its file exactly as if it had never stopped.
#include "NagranaGra.h"
#include "Plik.h"

#include "dziennik/Archiwum.h"
#include "dziennik/Kolumny.h"
#include "support/WypisZdarzenia.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include <vector>

TEST_F(Plik, AWholeGameReadsBackEventByEventAsItWasPlayed)
{
    // Both rounds use the same file, so the four-player game is written and read back by its own
    // number while the two-player game is already there.
    for (const int players : {2, 4}) {
        Baza baza(path);
        Dziennik journal(baza, Dziennik::Kto::Serwer, 1, Report());
        NagranaGra game(journal, players, 11);
        game.Start();
        game.Play();

        const Archiwum archive(baza);
        EXPECT_EQ(archive.Zdarzenia(journal.Gra()), game.Events());
        EXPECT_EQ(archive.OstatniStan(journal.Gra()), game.LastState());
        EXPECT_TRUE(archive.Przerwane().empty()); // a finished game is never offered
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(Plik, MovesKeepTheirTilesWordsPointsTotalsAndRacksInPlainColumns)
{
    Baza baza(path);
    Dziennik journal(baza, Dziennik::Kto::Serwer, 1, Report());
    // Letters are single bytes in Windows-1250. A blank is a lower-case letter on the board: 0xB3
    // is ł, while a real Ł would be 0xA3.
    const std::vector<ProposedTile> tiles = {{'K', 7, 8}, {0xB3, 8, 8}, {0xA5, 9, 8}}; // K, ł (a blank), Ą
    // The second word is split into two literals because a hex escape takes every hex digit that
    // follows: "\xA3A" would be one character too large for a byte, not Ł and A.
    journal.Zapisz({.rodzaj = Zdarzenie::Rodzaj::Ruch,
                    .seat = 2,
                    .tiles = tiles,
                    .words = {"K\xA3\xA5", "\xA3" "A"},
                    .points = 14,
                    .total = 212,
                    .rackBefore = std::vector<Letter>{' ', 'A', 'K', 0xA5}});

    // Plain SQL instead of Archiwum, so that the stored text itself is pinned, not just that
    // writing and reading agree.
    QSqlQuery row(baza.Polaczenie());
    ASSERT_TRUE(row.exec("SELECT kind, seat, tiles, words, points, total, rack, tile_count FROM events"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), "move");
    EXPECT_EQ(row.value(1).toInt(), 2);
    // The column becomes a letter and the row stays a number: {0xB3, 8, 8} gives H8=ł. The lower
    // case has to survive, as it alone marks the blank; the words below are in capitals
    // throughout.
    EXPECT_EQ(row.value(2).toString(), QString::fromUtf8("G8=K H8=ł I8=Ą"));
    EXPECT_EQ(row.value(3).toString(), QString::fromUtf8("KŁĄ ŁA"));
    EXPECT_EQ(row.value(4).toInt(), 14);
    EXPECT_EQ(row.value(5).toInt(), 212);
    // In the rack a blank has no letter yet: it is held as a space and written as a question mark.
    EXPECT_EQ(row.value(6).toString(), QString::fromUtf8("?AKĄ"));
    EXPECT_EQ(row.value(7).toInt(), 3);
    EXPECT_EQ(kolumny::PlytkiZ(row.value(2).toString()), tiles);
}

TEST_F(Plik, TheUnfinishedGamesAreOfferedNewestFirstWithTheirScoresAndTurns)
{
    Baza baza(path);
    std::vector<std::pair<qint64, StanGry>> stopped;
    // The two games share a seed but stop at different turns, so their scores and turn counts come
    // from different points of play.
    for (const int turns : {12, 23}) {
        Dziennik journal(baza, Dziennik::Kto::Serwer, 1, Report());
        NagranaGra game(journal, 3, 5);
        game.Start();
        ASSERT_TRUE(game.Play(turns));
        stopped.emplace_back(journal.Gra(), game.LastState());
    }
    {
        // The finished game and the client's game are there to be left out: the list must still
        // hold just the two stopped above.
        Dziennik finished(baza, Dziennik::Kto::Serwer, 1, Report());
        NagranaGra game(finished, 2, 6);
        game.Start();
        game.Play();
    }
    {
        Dziennik client(baza, Dziennik::Kto::Klient, 2, Report());
        NagranaGra game(client, 2, 7);
        game.Start();
        game.Play(3);
    }

    const std::vector<PrzerwanaGra> offered = Archiwum(baza).Przerwane();
    ASSERT_EQ(offered.size(), 2U);
    EXPECT_EQ(offered[0].gra, stopped[1].first);
    EXPECT_EQ(offered[1].gra, stopped[0].first);
    // Not strictly later, because both games can start within the same moment; the numbers checked
    // above are what fix the order.
    EXPECT_GE(offered[0].rozpoczeta, offered[1].rozpoczeta);
    const StanGry& state = stopped[1].second;
    // Seats count from 1, so seats[0] is not used. The number in brackets is the turns already
    // played, 23 for the newer game, not the turn to come.
    const QString expected = QStringLiteral("%1: Ala %2, Komputer 1 %3, %4 %5 (ruch 23)")
                                 .arg(offered[0].rozpoczeta.toString("dd.MM.yyyy HH:mm"))
                                 .arg(state.seats[1].score)
                                 .arg(state.seats[2].score)
                                 .arg(QString::fromUtf8("Żaneta"))
                                 .arg(state.seats[3].score);
    EXPECT_EQ(offered[0].opis, expected);
    EXPECT_EQ(offered[0].data, offered[0].rozpoczeta.toString("dd.MM.yyyy HH:mm"));
    EXPECT_EQ(offered[0].rozpoczeta.timeSpec(), Qt::LocalTime);
}

TEST_F(Plik, AGameResumedFromItsFileGoesOnExactlyAsTheUninterruptedOne)
{
    std::vector<Zdarzenie> uninterrupted;
    {
        // A file of its own, so that the game played through never appears among those offered
        // from path. The seed and the number of players must match in all three runs, or the games
        // could not be compared.
        Baza other(folder.filePath("other.sqlite"));
        Dziennik journal(other, Dziennik::Kto::Serwer, 1, Report());
        NagranaGra game(journal, 3, 21);
        game.Start();
        game.Play();
        uninterrupted = game.Events();
    }
    {
        Baza baza(path); // the host closes after 17 turns
        Dziennik journal(baza, Dziennik::Kto::Serwer, 1, Report());
        NagranaGra game(journal, 3, 21);
        game.Start();
        ASSERT_TRUE(game.Play(17));
    }

    Baza baza(path);
    const Archiwum archive(baza);
    const std::vector<PrzerwanaGra> offered = archive.Przerwane();
    ASSERT_EQ(offered.size(), 1U);
    const std::optional<StanGry> state = archive.OstatniStan(offered[0].gra);
    ASSERT_TRUE(state);
    {
        // Given a game's number, the journal continues that game's record instead of opening a new
        // one, so the events from before and after the stop read back as one list.
        Dziennik journal(baza, offered[0].gra, Report());
        NagranaGra game(journal, 3, 21);
        // Resume stands in for Start, which would record the seats a second time. Turns leaves out
        // seats and other events that are not turns, so it passes 17 here, not the number of
        // recorded events.
        ASSERT_TRUE(game.Game().Resume(*state, Turns(archive.Zdarzenia(offered[0].gra))));
        game.Play();
        EXPECT_EQ(game.Game().Master().AllTiles().size(), static_cast<std::size_t>(kTileSetSize));
    }
    // The resumed record also holds the players' returns, which the uninterrupted game never had;
    // they are dropped before comparing.
    EXPECT_EQ(WithoutReturns(archive.Zdarzenia(offered[0].gra)), uninterrupted);
    EXPECT_TRUE(archive.Przerwane().empty());
    EXPECT_TRUE(reported.empty());
}

TEST_F(Plik, ATableThatNeverStartedLeavesNothingBehind)
{
    Baza baza(path);
    {
        Dziennik journal(baza, Dziennik::Kto::Serwer, 1, Report());
        journal.Zapisz({.rodzaj = Zdarzenie::Rodzaj::Miejsce, .seat = 1, .name = "Ala"});
        journal.Zapisz({.rodzaj = Zdarzenie::Rodzaj::Miejsce, .seat = 2, .name = "Ola"});
        EXPECT_NE(journal.Gra(), 0);
    }
    // Counted once the journal is gone, though it had a game number while it lived. Zero also
    // shows that the tables exist, since Count gives -1 when its query fails.
    EXPECT_EQ(Count(baza, "games"), 0);
    EXPECT_EQ(Count(baza, "events"), 0);
    EXPECT_EQ(Count(baza, "seats"), 0);
}

TEST_F(Plik, TwoHostsOnOneMachineEachKeepTheirOwnGameInTheSameFile)
{
    Baza first(path);
    Baza second(path);
    Dziennik one(first, Dziennik::Kto::Serwer, 1, Report());
    Dziennik two(second, Dziennik::Kto::Serwer, 1, Report());
    NagranaGra a(one, 2, 31);
    NagranaGra b(two, 3, 32);
    a.Start();
    b.Start();
    // A single | makes both games take a turn in each pass, so their writes interleave; || would
    // leave b waiting until a was over. When one game ends first, its Play keeps returning false
    // while the other goes on.
    while (a.Play(1) | b.Play(1)) {
    }
    // Both games are read through the first connection, so what the second one wrote must be
    // visible there too.
    EXPECT_EQ(Archiwum(first).Zdarzenia(one.Gra()), a.Events());
    EXPECT_EQ(Archiwum(first).Zdarzenia(two.Gra()), b.Events());
    EXPECT_TRUE(reported.empty());
}
