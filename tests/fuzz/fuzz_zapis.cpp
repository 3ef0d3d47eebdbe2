// A game's record as a hostile file gives it: read as the replay window reads it, and when it
// reads, shown step by step and written again, which reads back. The corpus (zapisy/) holds
// real records and those that once aborted or overflowed: points at the ends of a number,
// nine-digit scores, racks of seven blanks, a record longer than any game.

#include "net/Tekst.h"
#include "zapis/Powtorka.h"
#include "zapis/ZapisPartii.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(tekst::FromUtf8(QByteArrayView(data, static_cast<qsizetype>(size))));
    if (!read.partia)
        return 0;
    const Powtorka replay(*read.partia);
    if (replay.Kroki().empty() || replay.Kroki().size() > static_cast<std::size_t>(ZapisPartii::kNajwiecejTur) + 1)
        std::abort();
    if (!ZapisPartii::Czytaj(ZapisPartii::Napisz(*read.partia)).partia)
        std::abort();
    return 0;
}
