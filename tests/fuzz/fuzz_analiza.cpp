// The analysis of a game's record as a hostile file gives it, with a small word list: whatever
// the record that reads, every turn of a known rack is analysed and every account adds up.

#include "analiza/Analizator.h"
#include "analiza/Bilans.h"
#include "analiza/Opis.h"
#include "net/Tekst.h"
#include "zapis/ZapisPartii.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

const Slownik& Words()
{
    static const QTemporaryDir folder;
    static const std::unique_ptr<Slownik> list = [] {
        const std::string file = folder.filePath(QStringLiteral("lista.txt")).toStdString();
        std::ofstream(file) << "kot\nkoty\nakt\nta\nto\nok\nokapie\nranie\nże\nżuk\nźle\nłoś\nćma\nrak\nraki\n";
        return std::make_unique<Slownik>(file);
    }();
    return *list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(tekst::FromUtf8(QByteArrayView(data, static_cast<qsizetype>(size))));
    if (!read.partia)
        return 0;
    static const Zostawki leaves;
    Analizator analyser(Words(), leaves);
    const Analiza analysis = analyser.Analyse(read.partia->zdarzenia);
    if (!analysis.complete || analysis.turns.size() != Analizator::TurnsToAnalyse(read.partia->zdarzenia))
        std::abort();
    for (const OcenaRuchu& turn : analysis.turns)
        if (opis::Wiersz(turn, analysis).empty() || turn.givenAway < 0)
            std::abort();
    for (const Bilans& account : Bilans::Of(analysis))
        if (opis::Bilansu(account, analysis).empty())
            std::abort();
    return 0;
}
