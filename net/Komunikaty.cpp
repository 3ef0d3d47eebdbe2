#include "net/Komunikaty.h"

QString RulesLine(const Zasady& rules)
{
    return rules.Kind() == Zasady::Rodzaj::Klasyczne ? QStringLiteral("Zasady: klasyczne")
                                                      : QStringLiteral("Zasady: programu");
}

QString HostStopsLine() { return QStringLiteral("Serwer przerwał grę; można ją będzie wznowić"); }
