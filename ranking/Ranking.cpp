#include "ranking/Ranking.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <tuple>

namespace {

using std::chrono::sys_seconds;

struct Skalp {
    sys_seconds kiedy{};
    int wartosc = 0;
};

// One player's scalps as the method reads them: the recent ones (at most 200, younger than two
// years as of the last game seen) and the latest as many as the threshold, however old.
class Konto {
public:
    explicit Konto(int prog) : prog(prog) {}

    // Drops the scalps that are no longer recent at the moment.
    void Przytnij(sys_seconds teraz)
    {
        const sys_seconds granica = Ranking::DwaLataPrzed(teraz);
        while (!okno.empty() && okno.front().kiedy <= granica)
            Zdejmij();
    }

    void Dodaj(Skalp skalp)
    {
        okno.push_back(skalp);
        suma += skalp.wartosc;
        if (static_cast<int>(okno.size()) > Ranking::kNajwiecejPartii)
            Zdejmij();
        ostatnie.push_back(skalp.wartosc);
        sumaOstatnich += skalp.wartosc;
        if (static_cast<int>(ostatnie.size()) > prog) {
            sumaOstatnich -= ostatnie.front();
            ostatnie.pop_front();
        }
    }

    int Partie() const { return static_cast<int>(okno.size()); }
    double Srednia() const { return okno.empty() ? 0 : static_cast<double>(suma) / static_cast<double>(okno.size()); }

    // The ranking brought to a game.
    int NaStol() const
    {
        if (Partie() >= prog)
            return std::max(Ranking::kNowicjusz, Ranking::Zaokraglij(Srednia()));
        if (static_cast<int>(ostatnie.size()) >= prog)
            return std::max(Ranking::kNowicjusz,
                            Ranking::Zaokraglij(static_cast<double>(sumaOstatnich) / static_cast<double>(prog)));
        return Ranking::kNowicjusz;
    }

    std::vector<PunktRankingu> przebieg;

private:
    void Zdejmij()
    {
        suma -= okno.front().wartosc;
        okno.pop_front();
    }

    int prog;
    std::deque<Skalp> okno;
    long long suma = 0;
    std::deque<int> ostatnie;
    long long sumaOstatnich = 0;
};

// Each side's scalp of one partia, from the rankings brought and the points.
std::pair<int, int> Skalpy(int rankingA, int rankingB, int wynikA, int wynikB)
{
    if (wynikA == wynikB)
        return {rankingB, rankingA};
    const bool wygralA = wynikA > wynikB;
    const int zwyciezca = wygralA ? rankingA : rankingB;
    const int przegrany = wygralA ? rankingB : rankingA;
    const bool faworyt = zwyciezca - przegrany > Ranking::kRoznica;
    const int dlaZwyciezcy = faworyt ? zwyciezca : przegrany + Ranking::kRoznica;
    const int dlaPrzegranego = faworyt ? przegrany : zwyciezca - Ranking::kRoznica;
    return wygralA ? std::pair{dlaZwyciezcy, dlaPrzegranego} : std::pair{dlaPrzegranego, dlaZwyciezcy};
}

// The game's players that count: a name, and a person unless computers are asked for.
std::vector<WynikGracza> Liczeni(const WynikGry& gra, bool zKomputerem)
{
    std::vector<WynikGracza> liczeni;
    for (const WynikGracza& gracz : gra.gracze)
        if (!gracz.zawodnik.imie.empty() && (zKomputerem || !gracz.zawodnik.Komputer()))
            liczeni.push_back(gracz);
    return liczeni;
}

PozycjaRankingu Pozycja(const Zawodnik& zawodnik, const Konto& konto, int prog)
{
    PozycjaRankingu pozycja{.zawodnik = zawodnik,
                            .partie = konto.Partie(),
                            .ranking = konto.Srednia(),
                            .klasyfikowany = konto.Partie() >= prog,
                            .przebieg = konto.przebieg};
    const std::size_t gry = pozycja.przebieg.size();
    const double przed = gry > Ranking::kGryZmiany ? pozycja.przebieg[gry - Ranking::kGryZmiany - 1].ranking
                                                   : static_cast<double>(Ranking::kNowicjusz);
    pozycja.zmiana = pozycja.Zaokraglony() - Ranking::Zaokraglij(przed);
    return pozycja;
}

} // namespace

int PozycjaRankingu::Zaokraglony() const { return Ranking::Zaokraglij(ranking); }

int Ranking::Zaokraglij(double ranking) { return static_cast<int>(std::floor(ranking + 0.5)); }

sys_seconds Ranking::DwaLataPrzed(sys_seconds kiedy)
{
    using namespace std::chrono;
    const sys_days dzien = floor<days>(kiedy);
    year_month_day data = year_month_day(dzien) - years(kLata);
    if (!data.ok())
        data = data.year() / data.month() / last;
    return sys_days(data) + (kiedy - dzien);
}

Ranking::Ranking(const std::vector<WynikGry>& gry, ZasadyRankingu zasady)
{
    std::map<Zawodnik, Konto> konta;
    sys_seconds ostatnia{};
    for (const WynikGry& gra : gry) {
        ostatnia = std::max(ostatnia, gra.kiedy);
        const std::vector<WynikGracza> liczeni = Liczeni(gra, zasady.zKomputerem);
        std::vector<Konto*> swoje;
        std::vector<int> naStol;
        for (const WynikGracza& gracz : liczeni) {
            Konto& konto = konta.try_emplace(gracz.zawodnik, zasady.prog).first->second;
            konto.Przytnij(gra.kiedy);
            swoje.push_back(&konto);
            naStol.push_back(konto.NaStol());
        }
        std::vector<std::vector<int>> skalpy(liczeni.size());
        for (std::size_t a = 0; a < liczeni.size(); ++a)
            for (std::size_t b = a + 1; b < liczeni.size(); ++b) {
                if (liczeni[a].zawodnik == liczeni[b].zawodnik)
                    continue;
                const auto [dlaA, dlaB] = Skalpy(naStol[a], naStol[b], liczeni[a].wynik, liczeni[b].wynik);
                skalpy[a].push_back(dlaA);
                skalpy[b].push_back(dlaB);
            }
        for (std::size_t at = 0; at < liczeni.size(); ++at) {
            if (skalpy[at].empty())
                continue;
            for (const int wartosc : skalpy[at])
                swoje[at]->Dodaj({gra.kiedy, wartosc});
            swoje[at]->przebieg.push_back({gra.kiedy, swoje[at]->Srednia()});
        }
    }
    for (auto& [zawodnik, konto] : konta) {
        konto.Przytnij(ostatnia);
        lista.push_back(::Pozycja(zawodnik, konto, zasady.prog));
    }
    std::stable_sort(lista.begin(), lista.end(), [](const PozycjaRankingu& a, const PozycjaRankingu& b) {
        return std::tuple(a.klasyfikowany, a.klasyfikowany ? a.ranking : 0.0, a.partie) >
               std::tuple(b.klasyfikowany, b.klasyfikowany ? b.ranking : 0.0, b.partie);
    });
}

const PozycjaRankingu* Ranking::Pozycja(const Zawodnik& zawodnik) const
{
    const auto found = std::find_if(lista.begin(), lista.end(), [&](const PozycjaRankingu& p) { return p.zawodnik == zawodnik; });
    return found == lista.end() ? nullptr : &*found;
}
