/*
 * Loads the installed data files through dane::DataFile and answers a missing or damaged one with
 * a fallback, so the windows can go on without it.
 */
#include "ui/Zasoby.h"

#include "net/Dane.h"

std::optional<Slownik> ZainstalowanaLista()
{
    const QString file = dane::DataFile(QString::fromLatin1(Slownik::kCompiledFileName));
    if (file.isEmpty())
        return std::nullopt;
    try {
        return std::optional<Slownik>(std::in_place, file.toStdString());
    } catch (const BladSlownika&) {
        return std::nullopt;
    }
}

Zostawki ZainstalowaneZostawki()
{
    return Zostawki::FromFile(dane::DataFile(QLatin1String(Zostawki::kFileName)).toStdString()).value_or(Zostawki{});
}
