#pragma once
// A game's record read from its file, for the replay window and the computer player's analysis:
// only a regular file (a FIFO would hold the reader until a writer came, a device never ends),
// no longer than a record can be, then read into a game (zapis/ZapisPartii).

#include "zapis/Partia.h"

#include <QString>

#include <optional>

class PlikZapisu {
public:
    struct Odczyt {
        std::optional<Partia> partia{};
        // The record's first bad line and why, or 0 and why the file itself cannot be read.
        int wiersz = 0;
        QString powod{};
    };

    static Odczyt Czytaj(const QString& path);
};
