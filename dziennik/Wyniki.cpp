#include "dziennik/Wyniki.h"

#include <QSqlQuery>

std::optional<std::vector<WynikGry>> Wyniki::Gry() const
{
    if (!baza.Dziala())
        return std::nullopt;
    QSqlQuery query(baza.Polaczenie());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT g.id, CAST(strftime('%s', g.started) AS INTEGER), s.name, s.computer_level, s.final_score FROM games g JOIN seats s ON s.game = g.id"
            " WHERE g.finished = 1 AND g.started IS NOT NULL AND s.final_score IS NOT NULL"
            " ORDER BY g.started, g.id, s.seat")))
        return std::nullopt;
    std::vector<WynikGry> gry;
    qint64 gra = 0;
    while (query.next()) {
        if (query.value(0).toLongLong() != gra) {
            gra = query.value(0).toLongLong();
            gry.push_back({.kiedy = std::chrono::sys_seconds(std::chrono::seconds(query.value(1).toLongLong()))});
        }
        gry.back().gracze.push_back({.zawodnik = {.imie = query.value(2).toString().toStdString(),
                                                  .komputer = query.value(3).toInt()},
                                     .wynik = query.value(4).toInt()});
    }
    return gry;
}
