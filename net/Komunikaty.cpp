#include "net/Komunikaty.h"

QString RulesLine(const Zasady& rules)
{
    return rules.Kind() == Zasady::Rodzaj::Klasyczne ? QStringLiteral("Zasady: klasyczne")
                                                      : QStringLiteral("Zasady: programu");
}

QString TimeLimitLine(const LimitCzasu& limit)
{
    const QString rule = limit.TraciRuchy() ? QStringLiteral("traci kolejne ruchy")
                                            : QStringLiteral("−10 pkt za każdą rozpoczętą minutę");
    return QStringLiteral("Czas na gracza: %1 min, po czasie %2").arg(limit.Minuty()).arg(rule);
}

QString HostStopsLine() { return QStringLiteral("Serwer przerwał grę; można ją będzie wznowić"); }
