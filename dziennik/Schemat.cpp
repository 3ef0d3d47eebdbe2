#include "dziennik/Schemat.h"

#include <QSqlQuery>
#include <QString>

#include <array>
#include <vector>

namespace schemat {

namespace {

// kKroki[v] takes a file from version v to v + 1.
static_assert(kZnak == 1349286260, "the marker of the last step");

const std::array<std::vector<const char*>, kWersja> kKroki = {{
    // 1: the game journal of the host.
    {
        "CREATE TABLE games ("
        " id INTEGER PRIMARY KEY,"
        " created TEXT NOT NULL,"
        " started TEXT,"
        " rules TEXT NOT NULL DEFAULT 'P' CHECK (rules IN ('P', 'K')),"
        " finished INTEGER NOT NULL DEFAULT 0)",
        "CREATE TABLE seats ("
        " game INTEGER NOT NULL REFERENCES games (id) ON DELETE CASCADE,"
        " seat INTEGER NOT NULL CHECK (seat BETWEEN 1 AND 4),"
        " name TEXT NOT NULL,"
        " computer_level INTEGER NOT NULL DEFAULT 0,"
        " final_score INTEGER,"
        " PRIMARY KEY (game, seat)) WITHOUT ROWID",
        "CREATE TABLE events ("
        " game INTEGER NOT NULL REFERENCES games (id) ON DELETE CASCADE,"
        " nr INTEGER NOT NULL,"
        " at TEXT NOT NULL,"
        " kind TEXT NOT NULL CHECK (kind IN ('seat', 'start', 'move', 'exchange', 'pass', 'lost', 'back', 'end')),"
        " seat INTEGER NOT NULL,"
        " name TEXT,"
        " computer_level INTEGER,"
        " tiles TEXT,"
        " words TEXT,"
        " points INTEGER,"
        " total INTEGER,"
        " rack TEXT,"
        " PRIMARY KEY (game, nr)) WITHOUT ROWID",
        "CREATE TABLE states ("
        " game INTEGER PRIMARY KEY REFERENCES games (id) ON DELETE CASCADE,"
        " nr INTEGER NOT NULL,"
        " state BLOB NOT NULL)",
    },
    // 2: the history of past games: clients record their games too, the statistics count the
    // tiles of a move, the window filters by name and sorts by date.
    {
        "ALTER TABLE games ADD COLUMN recorded_by TEXT NOT NULL DEFAULT 'host' CHECK (recorded_by IN ('host', 'client'))",
        "ALTER TABLE games ADD COLUMN own_seat INTEGER NOT NULL DEFAULT 1",
        "ALTER TABLE events ADD COLUMN tile_count INTEGER",
        "UPDATE events SET tile_count = length(tiles) - length(replace(tiles, ' ', '')) + 1 WHERE kind = 'move'",
        "CREATE INDEX seats_by_name ON seats (name)",
        "CREATE INDEX games_by_start ON games (started)",
    },
    // 3: a player's statistics over thousands of games read each seat's counts, kept as the
    // events come in, rather than every event of those games.
    {
        "ALTER TABLE seats ADD COLUMN moves INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE seats ADD COLUMN move_points INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE seats ADD COLUMN best_move INTEGER",
        "ALTER TABLE seats ADD COLUMN best_word TEXT",
        "ALTER TABLE seats ADD COLUMN sevens INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE seats ADD COLUMN exchanges INTEGER NOT NULL DEFAULT 0",
        "UPDATE seats SET"
        " moves = (SELECT count(*) FROM events e WHERE e.game = seats.game AND e.seat = seats.seat AND e.kind = 'move'),"
        " move_points = (SELECT coalesce(sum(points), 0) FROM events e"
        "  WHERE e.game = seats.game AND e.seat = seats.seat AND e.kind = 'move'),"
        " sevens = (SELECT count(*) FROM events e"
        "  WHERE e.game = seats.game AND e.seat = seats.seat AND e.kind = 'move' AND e.tile_count = 7),"
        " exchanges = (SELECT count(*) FROM events e"
        "  WHERE e.game = seats.game AND e.seat = seats.seat AND e.kind = 'exchange'),"
        " best_move = (SELECT max(points) FROM events e"
        "  WHERE e.game = seats.game AND e.seat = seats.seat AND e.kind = 'move'),"
        " best_word = (SELECT substr(words || ' ', 1, instr(words || ' ', ' ') - 1) FROM events e"
        "  WHERE e.game = seats.game AND e.seat = seats.seat AND e.kind = 'move' ORDER BY points DESC, nr LIMIT 1)",
        "CREATE TRIGGER seat_counts AFTER INSERT ON events WHEN NEW.kind IN ('move', 'exchange') BEGIN"
        " UPDATE seats SET"
        "  moves = moves + (NEW.kind = 'move'),"
        "  move_points = move_points + (CASE WHEN NEW.kind = 'move' THEN NEW.points ELSE 0 END),"
        "  sevens = sevens + (NEW.kind = 'move' AND NEW.tile_count = 7),"
        "  exchanges = exchanges + (NEW.kind = 'exchange'),"
        "  best_word = CASE WHEN NEW.kind = 'move' AND (best_move IS NULL OR NEW.points > best_move)"
        "   THEN substr(NEW.words || ' ', 1, instr(NEW.words || ' ', ' ') - 1) ELSE best_word END,"
        "  best_move = CASE WHEN NEW.kind = 'move' AND (best_move IS NULL OR NEW.points > best_move)"
        "   THEN NEW.points ELSE best_move END"
        " WHERE game = NEW.game AND seat = NEW.seat;"
        " END",
    },
    // 4: the analyses of games, and the hints asked for.
    {
        "ALTER TABLE events ADD COLUMN hint INTEGER NOT NULL DEFAULT 0",
        "CREATE TABLE analyses ("
        " game INTEGER PRIMARY KEY REFERENCES games (id) ON DELETE CASCADE,"
        " made TEXT NOT NULL,"
        " complete INTEGER NOT NULL)",
        "CREATE TABLE analysed_turns ("
        " game INTEGER NOT NULL REFERENCES analyses (game) ON DELETE CASCADE,"
        " nr INTEGER NOT NULL,"
        " seat INTEGER NOT NULL CHECK (seat BETWEEN 1 AND 4),"
        " kind TEXT NOT NULL CHECK (kind IN ('move', 'exchange', 'pass')),"
        " played TEXT, played_tiles TEXT, played_points INTEGER NOT NULL, played_in_list INTEGER NOT NULL,"
        " best TEXT, best_tiles TEXT, best_points INTEGER,"
        " strong TEXT, strong_tiles TEXT, strong_points INTEGER, strong_leave REAL, strong_value REAL,"
        " rank INTEGER NOT NULL, legal_moves INTEGER NOT NULL, given_away INTEGER NOT NULL,"
        " hint INTEGER NOT NULL,"
        " PRIMARY KEY (game, nr)) WITHOUT ROWID",
    },
    // 5: the players' clocks.
    {
        "ALTER TABLE games ADD COLUMN time_limit TEXT NOT NULL DEFAULT '0'",
        "ALTER TABLE events ADD COLUMN clock_ms INTEGER",
        "ALTER TABLE events ADD COLUMN clocks TEXT",
    },
    // 6: a resumed host recognises its players: each seat's key, hashed, and the address the
    // seat last played from.
    {
        "CREATE TABLE seat_keys ("
        " game INTEGER NOT NULL REFERENCES games (id) ON DELETE CASCADE,"
        " seat INTEGER NOT NULL CHECK (seat BETWEEN 1 AND 4),"
        " key_hash TEXT NOT NULL,"
        " address TEXT NOT NULL,"
        " PRIMARY KEY (game, seat)) WITHOUT ROWID",
    },
    // 7: our marker, so that another program's file at our file's name is never taken for ours.
    {
        "PRAGMA application_id = 1349286260",
    },
}};

} // namespace

QSqlError Migruj(QSqlDatabase& polaczenie, int zWersji, int naWersje)
{
    QSqlQuery query(polaczenie);
    for (int wersja = zWersji; wersja < naWersje; ++wersja)
        for (const char* statement : kKroki[static_cast<std::size_t>(wersja)])
            if (!query.exec(QString::fromUtf8(statement)))
                return query.lastError();
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(naWersje)))
        return query.lastError();
    return {};
}

} // namespace schemat
