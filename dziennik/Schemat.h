#pragma once
// The tables of the games' file and every step from one version of them to the next, in one
// place. The file keeps its version in PRAGMA user_version: 0 for a new file, 1 for the game
// journal's first tables, 2 with what the history of past games reads, 3 with each seat's
// counts of its moves for the statistics, 4 with the analyses of games and the hints a player
// asked for, 5 with the players' clocks, 6 with our marker in the file's header (PRAGMA
// application_id), which tells our file from another program's.
//
//   games   one row a game: when it was made and started, its rules and its time for each player
//           (rules/LimitCzasu's text), whether it finished, which copy recorded it (the host,
//           which knows every rack, or a client) and that copy's seat
//   seats   the seats of a game: name and who played it (a computer player's level, or 0 for a
//           person), as they sat at the start, and the final score; its moves, their points, its
//           best move's points and main word, its moves of all seven tiles and its exchanges,
//           counted as the events come in (a trigger), so that a player's statistics read one
//           row a game
//   events  a game's events in order: what happened, to which seat, and for a move its tiles
//           (cell=letter, a blank as its lower-case letter), words, points, the seat's total, the
//           rack before it when the copy knew it ('?' a blank), the number of tiles, for a
//           turn whether its player asked for a hint before it, and under a time limit the
//           turn's time on its clock and, as the host knew them, every seat's time left after
//           the event (milliseconds, seats 1 to 4 apart by spaces)
//   states  the host's latest whole state of a game (rules/StanGry's text), after event nr
//   analyses        one row a game analysed: when, and whether every known rack was analysed
//   analysed_turns  each analysed turn: its number, seat and kind, the move played, the move
//                   with the most points, the strong level's other choice with its valuation
//                   (each as the record writes it, its tiles and points), the rank, the count of
//                   legal moves and the points given away

#include <QSqlDatabase>
#include <QSqlError>

namespace schemat {

inline constexpr int kWersja = 7;
// The marker: "Plyt" in the header's application field.
inline constexpr int kZnak = 0x506C7974;

// Runs the steps from version `zWersji` up to `naWersje` on the connection, inside the caller's
// transaction, and records the new version. Gives the error of the step that failed.
QSqlError Migruj(QSqlDatabase& polaczenie, int zWersji, int naWersje);

} // namespace schemat
