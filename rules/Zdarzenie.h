#pragma once
// One event of a game as its journal keeps it: a seat taken or named, the start, a committed
// move, an exchange, a pass, a seat that lost its player or got one back, the end. The host's
// game master reports each once its own state has changed and before any seat is told of it;
// a client builds them from what it is told. Letters, names and words are Windows-1250 bytes.

#include "model/Gracz.h"
#include "model/Litery.h"
#include "rules/LimitCzasu.h"
#include "rules/Plansza.h"
#include "rules/Zasady.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct Zdarzenie {
    enum class Rodzaj { Miejsce, Start, Ruch, Wymiana, Pas, Utrata, Powrot, Koniec };

    Rodzaj rodzaj = Rodzaj::Miejsce;
    // The seat it concerns; for the end, the seat whose empty rack ended the game, else 0.
    int seat = 0;
    // Miejsce and Powrot: the seat's name (Miejsce: empty when the seat was given up), and
    // Miejsce: who plays it (Gracz::computerLevel).
    std::string name{};
    int computerLevel = 0;
    // Start: the rules and every seat (name, who plays it, taken or free); Koniec: the same
    // seats with their final scores.
    Zasady rules{};
    std::array<Gracz, kSeatCount + 1> seats{};
    // Ruch: the tiles laid in the order the move listed them, each as the players are told of
    // it (a blank in its blank form); its words, the main word first; its points, and the
    // seat's total after it.
    std::vector<ProposedTile> tiles{};
    std::vector<std::string> words{};
    int points = 0;
    int total = 0;
    // Ruch, Wymiana and Pas: the rack before it, in sorted order, when this copy knew it.
    std::optional<std::vector<Letter>> rackBefore{};
    // Ruch, Wymiana and Pas: the player asked for a hint on this turn before it.
    bool hintUsed = false;
    // Start: the players' time; Ruch, Wymiana and Pas: the time the turn took on its clock
    // under a limit, else zero.
    LimitCzasu limit{};
    std::chrono::milliseconds czas{};

    friend bool operator==(const Zdarzenie&, const Zdarzenie&) = default;
};
