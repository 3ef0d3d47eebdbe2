#include "analiza/Opis.h"

#include "model/Pisownia.h"

#include <cmath>
#include <cstdio>

namespace opis {

namespace {

using Rodzaj = Zdarzenie::Rodzaj;

std::string Imie(const Analiza& analysis, int seat)
{
    const std::string& name = analysis.names[static_cast<std::size_t>(seat)];
    return name.empty() ? "Gracz " + std::to_string(seat) : Utf8(name);
}

// "8H ŻÓŁW +34", as the record writes a move.
std::string Zapis(const Wariant& move) { return move.Record() + " +" + std::to_string(move.points); }

std::string ZapisTury(const OcenaRuchu& turn)
{
    switch (turn.kind) {
    case Rodzaj::Wymiana: return "wymiana";
    case Rodzaj::Pas: return "pas";
    default: return turn.played ? Zapis(*turn.played) : "ruch";
    }
}

std::string Ruchach(int turns) { return std::to_string(turns) + (turns == 1 ? " ruchu" : " ruchach"); }

std::string Slownie(const Wariant& move) { return move.Words() + ", " + Punkty(move.points); }

} // namespace

std::string Punkty(int points) { return std::to_string(points) + " pkt"; }

std::string Wartosc(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string written = text;
    if (const std::size_t point = written.find('.'); point != std::string::npos)
        written[point] = ',';
    return written == "-0,0" ? "0,0" : written;
}

std::string Najlepszy(const std::optional<Wariant>& best)
{
    return best ? "Najlepszy: " + Slownie(*best) : std::string("Najlepszy: z tego stojaka nie da się nic ułożyć");
}

std::string Zagrany(const OcenaRuchu& turn)
{
    const std::string given = "oddane " + Punkty(turn.givenAway);
    switch (turn.kind) {
    case Rodzaj::Wymiana: return "Wymiana, " + given;
    case Rodzaj::Pas: return "Pas, " + given;
    default: break;
    }
    std::string line = "Zagrany: " + (turn.played ? Slownie(*turn.played) : std::string("ruch")) + " (" +
                       std::to_string(turn.rank) + ". z " + std::to_string(turn.legalMoves) + ")";
    if (!turn.playedInList)
        line += ", słowo spoza listy";
    return line + ", " + given;
}

std::string Silny(const std::optional<WyborSilnego>& strong)
{
    if (!strong)
        return {};
    if (strong->exchange)
        return "Silny poziom wymieniłby wszystkie płytki (świeży stojak wart " + Wartosc(strong->value) + ")";
    const std::string sign = strong->leave < 0 ? " − " : " + ";
    return "Silny poziom wybrałby: " + Slownie(strong->move) + sign + Wartosc(std::abs(strong->leave)) +
           " za zostawione płytki = " + Wartosc(strong->value);
}

std::vector<std::string> Tura(const OcenaRuchu& turn)
{
    std::vector<std::string> lines{Zagrany(turn), Najlepszy(turn.best)};
    if (const std::string strong = Silny(turn.strong); !strong.empty())
        lines.push_back(strong);
    if (turn.hintUsed)
        lines.push_back("Gracz skorzystał z podpowiedzi");
    return lines;
}

std::string Wiersz(const OcenaRuchu& turn, const Analiza& analysis)
{
    std::string line = std::to_string(turn.nr) + ". " + Imie(analysis, turn.seat) + ": " + ZapisTury(turn) +
                       " | najlepszy: " + (turn.best ? Zapis(*turn.best) : std::string("brak")) +
                       " | oddane: " + std::to_string(turn.givenAway);
    if (turn.kind == Rodzaj::Ruch)
        line += " | " + std::to_string(turn.rank) + ". z " + std::to_string(turn.legalMoves);
    if (!turn.playedInList)
        line += " | słowo spoza listy";
    if (turn.hintUsed)
        line += " | z podpowiedzią";
    return line;
}

std::string Bilansu(const Bilans& account, const Analiza& analysis)
{
    std::string line = Imie(analysis, account.seat) + ": oddane " + Punkty(account.givenAway) + " w " +
                       Ruchach(account.turns) + " (" + Wartosc(account.PerTurn()) + " na ruch), najlepszych ruchów: " +
                       std::to_string(account.best) + " z " + std::to_string(account.turns);
    if (!account.biggestMiss)
        return line + ", bez strat";
    const OcenaRuchu& miss = *account.biggestMiss;
    return line + ", największa strata: ruch " + std::to_string(miss.nr) + ", " + ZapisTury(miss) + " zamiast " +
           (miss.best ? Zapis(*miss.best) : std::string("ruchu")) + " (" + Punkty(miss.givenAway) + ")";
}

std::vector<std::string> Podpowiedz(const Propozycje& found)
{
    std::vector<std::string> lines;
    if (!found.best) {
        lines.emplace_back("Podpowiedź: z tego stojaka nie da się nic ułożyć");
    } else {
        std::string words;
        for (const std::string& word : found.bestWords)
            words += (words.empty() ? "" : ", ") + SlowoGracza(word);
        lines.push_back("Podpowiedź: " + Slownie(*found.best) + " (" + words + ")");
    }
    if (const std::string strong = Silny(found.strong); !strong.empty())
        lines.push_back(strong);
    return lines;
}

} // namespace opis
