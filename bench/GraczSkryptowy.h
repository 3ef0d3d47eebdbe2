#pragma once
// A player that moves by itself. At its turn it lays some of its rack's tiles in a line that
// passes the placement checks, chosen with its own generator, or passes when it finds none
// or when its move is refused. Every blank stands for A; there is no dictionary to please.
// It logs what it sends and when its turns and its votes come.

#include "WidokBezGlowy.h"
#include "Chwile.h"

#include "net/Rozgrywka.h"
#include "rules/Ukladanie.h"

#include <QObject>

#include <random>
#include <vector>

class GraczSkryptowy {
public:
    // `committed` tells which cells hold tiles of accepted moves, as this player knows them.
    GraczSkryptowy(Rozgrywka& game, WidokBezGlowy& view, unsigned seed, Ukladanie::CommittedAt committed);

    Chwile events;

private:
    // Plays once the current event is over.
    void PlaySoon();
    void Play();
    void Lay(const std::vector<Position>& cells);
    void Pass();
    void Log(Chwila::Kind kind, int bytes = 0);

    Rozgrywka& game;
    Ukladanie::CommittedAt committed;
    std::mt19937 random;
    QObject context; // ends the player's own queued calls with it
};
