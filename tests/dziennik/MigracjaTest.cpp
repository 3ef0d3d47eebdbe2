// A file of the journal's first tables (version 1), with a game a host left unfinished, is
// brought up to the current tables when it is opened, and the game is offered, read and
// resumed as if it had been recorded now.
#include "NagranaGra.h"
#include "Plik.h"

#include "dziennik/Archiwum.h"
#include "dziennik/Kolumny.h"
#include "dziennik/Schemat.h"
#include "support/WypisZdarzenia.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>

namespace {

int Version(const Baza& baza)
{
    QSqlQuery query(baza.Polaczenie());
    return query.exec("PRAGMA user_version") && query.next() ? query.value(0).toInt() : -1;
}

// Writes the rows as the first version wrote them: games, seats, events and states without
// the columns that came later.
void WriteAsVersionOne(const QString& file, const std::vector<Zdarzenie>& events, const StanGry& state)
{
    const QString name = "wersja-1";
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase("QSQLITE", name);
        connection.setDatabaseName(file);
        ASSERT_TRUE(connection.open());
        QSqlQuery query(connection);
        ASSERT_TRUE(query.exec("BEGIN"));
        ASSERT_EQ(schemat::Migruj(connection, 0, 1).type(), QSqlError::NoError);
        ASSERT_TRUE(query.exec("INSERT INTO games (id, created, started, rules) VALUES"
                               " (1, '2026-12-16T19:10:00.000Z', '2026-12-16T19:14:00.000Z', 'P')"));
        for (int seat = 1; seat <= kSeatCount; ++seat) {
            if (!state.seats[seat].IsTaken())
                continue;
            ASSERT_TRUE(kolumny::Wykonaj(query, "INSERT INTO seats (game, seat, name, computer_level) VALUES (1, ?, ?, ?)",
                                         {seat, kolumny::Tekst(state.seats[seat].name), state.seats[seat].computerLevel}));
        }
        int nr = 0;
        for (const Zdarzenie& event : events) {
            const bool move = event.rodzaj == Zdarzenie::Rodzaj::Ruch;
            const QVariant none(QMetaType::fromType<QString>());
            ASSERT_TRUE(kolumny::Wykonaj(
                query,
                "INSERT INTO events (game, nr, at, kind, seat, name, computer_level, tiles, words, points, total, rack)"
                " VALUES (1, ?, '2026-12-16T19:15:00.000Z', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {++nr, kolumny::Rodzaj(event.rodzaj), event.seat,
                 event.rodzaj == Zdarzenie::Rodzaj::Miejsce ? QVariant(kolumny::Tekst(event.name)) : none,
                 event.rodzaj == Zdarzenie::Rodzaj::Miejsce ? QVariant(event.computerLevel) : none,
                 move ? QVariant(kolumny::Plytki(event.tiles)) : none,
                 move ? QVariant(kolumny::Slowa(event.words)) : none, move ? QVariant(event.points) : none,
                 move ? QVariant(event.total) : none,
                 event.rackBefore ? QVariant(kolumny::Stojak(*event.rackBefore)) : none}));
        }
        ASSERT_TRUE(kolumny::Wykonaj(query, "INSERT INTO states (game, nr, state) VALUES (1, ?, ?)",
                                     {nr, QByteArray::fromStdString(state.Encode())}));
        ASSERT_TRUE(query.exec("COMMIT"));
        connection.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

TEST_F(Plik, ANewFileGetsTheCurrentTables)
{
    Baza baza(path);
    ASSERT_TRUE(baza.Dziala());
    EXPECT_EQ(Version(baza), schemat::kWersja);
}

TEST_F(Plik, AFileOfTheFirstVersionIsBroughtUpToDateAndItsGameResumed)
{
    // The game as a host of the first version recorded it, up to its 15th turn.
    std::vector<Zdarzenie> recorded;
    StanGry state;
    std::vector<Zdarzenie> uninterrupted;
    {
        Baza scratch(folder.filePath("scratch.sqlite"));
        Dziennik journal(scratch, Dziennik::Kto::Serwer, 1, Report());
        NagranaGra game(journal, 3, 17);
        game.Start();
        ASSERT_TRUE(game.Play(15));
        recorded = game.Events();
        state = game.LastState();
        game.Play();
        uninterrupted = game.Events();
    }
    WriteAsVersionOne(path, recorded, state);

    Baza baza(path);
    ASSERT_TRUE(baza.Dziala());
    EXPECT_EQ(Version(baza), schemat::kWersja);
    const Archiwum archive(baza);
    const std::vector<PrzerwanaGra> offered = archive.Przerwane();
    ASSERT_EQ(offered.size(), 1U);
    EXPECT_TRUE(offered[0].opis.endsWith("(ruch 15)")) << offered[0].opis.toStdString();
    EXPECT_EQ(archive.Zdarzenia(1), recorded);
    { // the queries end before the game goes on: an open one would keep reading the file as it was
        // The seats' counts of their moves, from the events the file already held.
        QSqlQuery counts(baza.Polaczenie());
        ASSERT_TRUE(counts.exec("SELECT count(*) FROM seats s WHERE s.moves != (SELECT count(*) FROM events e"
                                " WHERE e.game = s.game AND e.seat = s.seat AND e.kind = 'move')") &&
                    counts.next());
        EXPECT_EQ(counts.value(0).toInt(), 0);
        ASSERT_TRUE(counts.exec("SELECT sum(moves), count(best_word) FROM seats") && counts.next());
        EXPECT_GT(counts.value(0).toInt(), 0);
        EXPECT_GT(counts.value(1).toInt(), 0);
        QSqlQuery query(baza.Polaczenie());
        ASSERT_TRUE(query.exec("SELECT count(*) FROM events WHERE kind = 'move' AND tile_count = length(tiles) - "
                               "length(replace(tiles, '=', ''))") &&
                    query.next());
        EXPECT_GT(query.value(0).toInt(), 0);
        ASSERT_TRUE(query.exec("SELECT count(*) FROM events WHERE kind = 'move' AND tile_count IS NULL") && query.next());
        EXPECT_EQ(query.value(0).toInt(), 0);
    }

    {
        Dziennik journal(baza, 1, Report());
        NagranaGra game(journal, 3, 17);
        ASSERT_TRUE(game.Game().Resume(*archive.OstatniStan(1), 15));
        game.Play();
    }
    std::vector<Zdarzenie> after = archive.Zdarzenia(1);
    std::erase_if(after, [](const Zdarzenie& event) { return event.rodzaj == Zdarzenie::Rodzaj::Powrot; });
    EXPECT_EQ(after, uninterrupted);
    EXPECT_TRUE(reported.empty());
}
