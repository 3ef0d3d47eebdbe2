#pragma once
// A game's record: a game written as text that a person can read and a program can parse, one
// item a line, and such a text read back into the game's events. Windows-1250 bytes here, UTF-8
// in the file (net/Tekst converts). A record looks like this:
//
//   Plytkon 1
//   Data: 2026-12-16 20:14
//   Zasady: programu                         ("programu" or "klasyczne")
//   Gracz 1: Ala
//   Gracz 2 (komputer, poziom 3): Komputer 1 (a computer player and its level; "(komputer 3)"
//                                            in records before, read as well)
//   1. Ala [KOTYŁAĄ]: 8H KOT +10 10          (the rack before it when the copy knew it, '?' a blank;
//   2. Komputer 1: H7 A(K)T +6 6              the word's cell, row first across, column first down;
//   3. Ala [YŁAĄEEW]: wymiana                 letters on the board in parentheses, a blank in lower
//   4. Komputer 1: pas                        case; the move's points and the running total)
//   Koniec: Ala 10, Komputer 1 6             (the final scores, once the game is over)
//
// A game with clocks has a line after the rules, "Czas: 20 min, traci kolejne ruchy" (or
// "-10 pkt za każdą rozpoczętą minutę"), and each turn's line ends with the time the turn took
// on its clock: "1. Ala: 8H KOT +10 10 (1:05.250)", minutes, seconds and milliseconds.
//
// Seats lost and taken back are not written: the record is what was played.

#include "zapis/Partia.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ZapisPartii {
public:
    static constexpr int kWersja = 1;
    // A real game's record is a few KiB, of a few hundred turns at most: 100 tiles, an exchange
    // a player, and every player passing twice ends it. Names are as long as the host lets them be.
    static constexpr std::size_t kNajwiekszyZapis = 256 * 1024;
    static constexpr int kNajwiecejTur = 1000;
    static constexpr std::size_t kNajdluzszeImie = 40;

    // What reading a record gives: the game, or the first bad line's number (from 1) and why,
    // in Polish (UTF-8).
    struct Odczyt {
        std::optional<Partia> partia{};
        int wiersz = 0;
        std::string powod{};
    };

    // The record of a game whose events begin with its start; lines end with '\n'.
    static std::string Napisz(const Partia& partia);
    // A record read back: the start (rules and seats), each move with its tiles, words, points
    // and total, exchanges and passes, with the racks the record gives, and the end with the
    // final scores. A record of another format, a damaged line, a move that does not fit the
    // board, a total that does not add up, points beyond the game's range or a rack that the tile
    // set cannot hold beside the board is refused, and so is a record longer than any game's
    // (its bytes, its turns or a name).
    static Odczyt Czytaj(std::string_view tekst);
    // Why a record of this many bytes is refused.
    static std::string ZaDlugi(std::uintmax_t bytes);
};
