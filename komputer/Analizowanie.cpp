#include "komputer/Analizowanie.h"

#include "analiza/Analizator.h"
#include "analiza/Bilans.h"
#include "analiza/Opis.h"
#include "net/PlikZapisu.h"

int AnalyseRecord(const Slownik& list, const Zostawki& leaves, const QString& file, std::ostream& out,
                  std::ostream& err)
{
    const PlikZapisu::Odczyt read = PlikZapisu::Czytaj(file);
    if (!read.partia) {
        if (read.wiersz == 0)
            err << "plytkon-bot: nie mogę otworzyć zapisu partii " << file.toStdString() << ": "
                << read.powod.toStdString() << '\n';
        else
            err << "plytkon-bot: " << file.toStdString() << ", wiersz " << read.wiersz << ": " << read.powod.toStdString()
                << '\n';
        return 1;
    }
    Analizator analyser(list, leaves);
    const Analiza analysis = analyser.Analyse(read.partia->zdarzenia);
    for (const OcenaRuchu& turn : analysis.turns)
        out << opis::Wiersz(turn, analysis) << '\n';
    out << "Podsumowanie:\n";
    for (const Bilans& account : Bilans::Of(analysis))
        out << opis::Bilansu(account, analysis) << '\n';
    out.flush();
    return 0;
}
