#include "ranking/Pojedynek.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<int> Wynik(const WynikGry& gra, const Zawodnik& kto)
{
    const auto found = std::find_if(gra.gracze.begin(), gra.gracze.end(),
                                    [&](const WynikGracza& gracz) { return gracz.zawodnik == kto; });
    return found == gra.gracze.end() ? std::nullopt : std::optional(found->wynik);
}

} // namespace

Pojedynek Pojedynek::Policz(const std::vector<WynikGry>& gry, const Zawodnik& a, const Zawodnik& b)
{
    Pojedynek pojedynek;
    if (a == b)
        return pojedynek;
    std::array<long long, 2> sumy{};
    for (const WynikGry& gra : gry) {
        const std::optional<int> wynikA = Wynik(gra, a);
        const std::optional<int> wynikB = Wynik(gra, b);
        if (!wynikA || !wynikB)
            continue;
        ++pojedynek.gry;
        if (*wynikA == *wynikB)
            ++pojedynek.remisy;
        else
            ++pojedynek.strony[*wynikA > *wynikB ? 0 : 1].wygrane;
        for (std::size_t strona = 0; strona < 2; ++strona) {
            const int wynik = strona == 0 ? *wynikA : *wynikB;
            StronaPojedynku& swoja = pojedynek.strony[strona];
            sumy[strona] += wynik;
            if (pojedynek.gry == 1 || wynik > swoja.najlepszaGra) {
                swoja.najlepszaGra = wynik;
                swoja.kiedyNajlepsza = gra.kiedy;
            }
        }
    }
    for (std::size_t strona = 0; strona < 2 && pojedynek.gry > 0; ++strona)
        pojedynek.strony[strona].sredniWynik = static_cast<double>(sumy[strona]) / pojedynek.gry;
    return pojedynek;
}
