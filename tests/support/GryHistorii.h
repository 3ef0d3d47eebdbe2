#pragma once
// Three short finished games recorded in a games' file, for the history's statistics and its
// window: Ala plays all three and wins two, one with a move of all seven tiles.
//   1. Ala and Ola: KOT 10, AKT 6, Ala exchanges, Ola passes; Ala 10, Ola 6.
//   2. Ela and Ala: DOM 12, ODA 8, Ela passes; Ela 12, Ala 8.
//   3. Ala and Ola: KOTARAS 70, Ola passes; Ala 70, Ola 0.

#include "dziennik/Baza.h"
#include "dziennik/Dziennik.h"
#include "zapis/ZapisPartii.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>

namespace gry_historii {

inline const std::array<std::string, 3> kRecords = {
    "Plytkon 1\nData: 2026-12-16 20:14\nZasady: programu\nGracz 1: Ala\nGracz 2: Ola\n"
    "1. Ala: 8H KOT +10 10\n2. Ola: H7 A(K)T +6 6\n3. Ala: wymiana\n4. Ola: pas\nKoniec: Ala 10, Ola 6\n",
    "Plytkon 1\nData: 2026-12-16 21:00\nZasady: klasyczne\nGracz 1: Ela\nGracz 2: Ala\n"
    "1. Ela: 8H DOM +12 12\n2. Ala: H7 O(D)A +8 8\n3. Ela: pas\nKoniec: Ela 12, Ala 8\n",
    "Plytkon 1\nData: 2026-12-16 22:00\nZasady: programu\nGracz 1: Ala\nGracz 2: Ola\n"
    "1. Ala: 8E KOTARAS +70 70\n2. Ola: pas\nKoniec: Ala 70, Ola 0\n",
};

// Records the games (the three unless told), in order, as the host records a game.
inline void Record(Baza& baza, std::span<const std::string> records = kRecords)
{
    for (const std::string& record : records) {
        const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(record);
        ASSERT_TRUE(read.partia) << read.wiersz << ": " << read.powod;
        Dziennik journal(baza, Dziennik::Kto::Serwer, 1, {});
        for (const Zdarzenie& event : read.partia->zdarzenia)
            journal.Zapisz(event);
        ASSERT_TRUE(journal.Zapisuje());
    }
}

} // namespace gry_historii
