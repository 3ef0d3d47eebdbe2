#include "komputer/Analizowanie.h"

#include "analiza/Analizator.h"
#include "analiza/Bilans.h"
#include "analiza/Opis.h"
#include "net/Tekst.h"
#include "zapis/ZapisPartii.h"

#include <QFile>

int AnalyseRecord(const Slownik& list, const Zostawki& leaves, const QString& file, std::ostream& out,
                  std::ostream& err)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        err << "plytkon-bot: nie mogę otworzyć zapisu partii " << file.toStdString() << ": "
            << in.errorString().toStdString() << '\n';
        return 1;
    }
    const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(tekst::FromUtf8(in.readAll()));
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
