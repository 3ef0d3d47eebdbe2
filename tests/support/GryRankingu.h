#pragma once
// Games for the ranking, recorded in a games' file one after another, with their rankings worked
// out by hand (ranking/Ranking.h):
//   0. Ala and Iza, never finished: Iza is in no finished game.
//   1. Ala 300 beats Ola 200.
//   2. Ela 260 beats Ala 250.
//   3. Ola and Ela draw at 200.
//   4. Ala 300, Komputer 1 (level 3) 250, Ola 200.
// Everyone at 100 in every partia unless ranked after two: without the computer Ala 150, 50 and
// 150 (116.67), Ola 50, 100 and 50 (66.67), Ela 150 and 100 (125); with it, in the last game
// Ala 150 twice more (125), the computer 50 and 150 (100), Ola 50 twice (62.5).

#include "support/GryHistorii.h"

#include <array>
#include <string>

namespace gry_rankingu {

inline const std::string kHeader = "Plytkon 1\nData: 2026-12-16 20:14\nZasady: programu\n";

inline const std::array<std::string, 5> kRecords = {
    kHeader + "Gracz 1: Ala\nGracz 2: Iza\n1. Ala: 8H KOT +10 10\n",
    kHeader + "Gracz 1: Ala\nGracz 2: Ola\nKoniec: Ala 300, Ola 200\n",
    kHeader + "Gracz 1: Ela\nGracz 2: Ala\nKoniec: Ela 260, Ala 250\n",
    kHeader + "Gracz 1: Ola\nGracz 2: Ela\nKoniec: Ola 200, Ela 200\n",
    kHeader + "Gracz 1: Ala\nGracz 2 (komputer 3): Komputer 1\nGracz 3: Ola\nKoniec: Ala 300, Komputer 1 250, Ola 200\n",
};

inline void Record(Baza& baza) { gry_historii::Record(baza, kRecords); }

} // namespace gry_rankingu
