#include "komputer/Analizowanie.h"

#include "analiza/Analizator.h"
#include "analiza/Bilans.h"
#include "analiza/Opis.h"
#include "net/PlikZapisu.h"
#include "net/Tekst.h"
#include "zapis/ZapisPartii.h"

int AnalyseRecord(const Slownik& list, const Zostawki& leaves, const QString& file, std::ostream& out,
                  std::ostream& err)
{
    const PlikZapisu::Tresc bytes = PlikZapisu::Czytaj(file, ZapisPartii::kNajwiekszyZapis);
    if (!bytes.bytes) {
        err << "plytkon-bot: nie mogę otworzyć zapisu partii " << file.toStdString() << ": "
            << (bytes.size > 0 ? ZapisPartii::ZaDlugi(bytes.size) : bytes.powod.toStdString()) << '\n';
        return 1;
    }
    const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(tekst::FromUtf8(*bytes.bytes));
    if (!read.partia) {
        err << "plytkon-bot: " << file.toStdString() << ", wiersz " << read.wiersz << ": " << read.powod << '\n';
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
