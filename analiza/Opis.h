#pragma once
// The analysis in Polish, as a player reads it (UTF-8): a turn beside the best move, the strong
// level's other choice, a player's account, the command line's one line a turn, and a hint.
//
//   Najlepszy: ŻÓŁW 8H poziomo, 34 pkt
//   Zagrany: AKT H7 pionowo, 6 pkt (3. z 412), oddane 28 pkt
//   Silny poziom wybrałby: KOT 8H poziomo, 10 pkt + 6,2 za zostawione płytki = 16,2
//   14. Ala: H7 A(K)T +6 | najlepszy: 8H ŻÓŁW +34 | oddane: 28 | 3. z 412

#include "analiza/Analiza.h"
#include "analiza/Analizator.h"
#include "analiza/Bilans.h"

#include <optional>
#include <string>
#include <vector>

namespace opis {

// "34 pkt"
std::string Punkty(int points);
// A value with one decimal after a comma: "16,2".
std::string Wartosc(double value);

std::string Najlepszy(const std::optional<Wariant>& best);
// The move played with its rank, or the exchange or pass, and the points given away.
std::string Zagrany(const OcenaRuchu& turn);
// Empty when the strong level chooses the best move.
std::string Silny(const std::optional<WyborSilnego>& strong);
// The turn's lines: the played, the best and the strong level's choice when it differs.
std::vector<std::string> Tura(const OcenaRuchu& turn);

// The command line's line of a turn.
std::string Wiersz(const OcenaRuchu& turn, const Analiza& analysis);
// A player's account on one line.
std::string Bilansu(const Bilans& account, const Analiza& analysis);

// The hint's lines for the log: the move with its words and points, then the strong level's
// other choice.
std::vector<std::string> Podpowiedz(const Propozycje& found);

} // namespace opis
