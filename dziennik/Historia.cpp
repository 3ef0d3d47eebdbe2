#include "dziennik/Historia.h"

#include "dziennik/Kolumny.h"

#include <QDateTime>
#include <QVariant>

#include <array>

namespace {

// The games the window shows: those that started whose players hold the filter. Binds the
// filter twice; no filter (an empty text binds as NULL) leaves every game.
const QString kShown = QStringLiteral(
    "g.started IS NOT NULL AND (coalesce(?, '') = '' OR EXISTS"
    " (SELECT 1 FROM seats f WHERE f.game = g.id AND f.name LIKE '%' || ? || '%' ESCAPE '\\'))");

const std::array<const char*, Historia::Kolumny> kOrder = {"g.id", "g.started", "g.rules", "players", "winners", "turns"};

// A filter's LIKE wildcards stand for themselves.
QString Escaped(QString filter)
{
    return filter.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
}

std::optional<QSqlQuery> Run(const Baza& baza, const QString& statement, std::initializer_list<QVariant> values)
{
    if (!baza.Dziala())
        return std::nullopt;
    QSqlQuery query(baza.Polaczenie());
    query.setForwardOnly(true);
    if (!kolumny::Wykonaj(query, statement, values))
        return std::nullopt;
    return query;
}

} // namespace

QSqlQuery Historia::Lista(const QString& filtr, int kolumna, Qt::SortOrder porzadek) const
{
    const QString order = QString::fromLatin1(kOrder.at(static_cast<std::size_t>(std::clamp(kolumna, 0, Kolumny - 1))));
    const QString direction = porzadek == Qt::AscendingOrder ? QStringLiteral("ASC") : QStringLiteral("DESC");
    QSqlQuery query(baza.Polaczenie());
    const QString filter = Escaped(filtr);
    kolumny::Wykonaj(query,
                     QStringLiteral(
                         "SELECT g.id, g.started, g.rules,"
                         " (SELECT group_concat(entry, ', ') FROM (SELECT name || coalesce(' ' || final_score, '') AS entry"
                         "  FROM seats WHERE game = g.id ORDER BY seat)) AS players,"
                         " (SELECT group_concat(name, ', ') FROM seats w WHERE w.game = g.id AND g.finished = 1"
                         "  AND w.final_score = (SELECT max(final_score) FROM seats WHERE game = g.id)) AS winners,"
                         " (SELECT count(*) FROM events e WHERE e.game = g.id AND e.kind IN ('move', 'exchange', 'pass'))"
                         "  AS turns"
                         " FROM games g WHERE ") +
                         kShown + QStringLiteral(" ORDER BY %1 %2, g.started DESC, g.id DESC").arg(order, direction),
                     {filter, filter});
    return query;
}

std::optional<int> Historia::LiczbaGier() const
{
    std::optional<QSqlQuery> query = Run(baza, QStringLiteral("SELECT count(*) FROM games WHERE started IS NOT NULL"), {});
    if (!query || !query->next())
        return std::nullopt;
    return query->value(0).toInt();
}

QStringList Historia::Imiona() const
{
    QStringList names;
    std::optional<QSqlQuery> query =
        Run(baza,
            QStringLiteral("SELECT s.name FROM seats s JOIN games g ON g.id = s.game WHERE g.started IS NOT NULL"
                           " GROUP BY s.name ORDER BY count(*) DESC, s.name"),
            {});
    while (query && query->next())
        names << query->value(0).toString();
    return names;
}

std::optional<StatystykiGracza> Historia::Statystyki(const QString& imie, const QString& filtr) const
{
    const QString filter = Escaped(filtr);
    StatystykiGracza stats;
    std::optional<QSqlQuery> games = Run(
        baza,
        QStringLiteral("SELECT count(*), coalesce(sum(s.final_score = (SELECT max(final_score) FROM seats WHERE game = g.id)), 0),"
                       " coalesce(avg(s.final_score), 0) FROM seats s JOIN games g ON g.id = s.game"
                       " WHERE s.name = ? AND g.finished = 1 AND ") + kShown,
        {imie, filter, filter});
    if (!games || !games->next())
        return std::nullopt;
    stats.gry = games->value(0).toInt();
    stats.wygrane = games->value(1).toInt();
    stats.sredniWynik = games->value(2).toDouble();

    std::optional<QSqlQuery> best = Run(
        baza,
        QStringLiteral("SELECT s.final_score, g.started FROM seats s JOIN games g ON g.id = s.game"
                       " WHERE s.name = ? AND g.finished = 1 AND ") + kShown +
            QStringLiteral(" ORDER BY s.final_score DESC, g.started LIMIT 1"),
        {imie, filter, filter});
    if (!best)
        return std::nullopt;
    if (best->next()) {
        stats.najlepszaGra = best->value(0).toInt();
        stats.dataGry = Kiedy(best->value(1).toString());
    }

    const QString moves = QStringLiteral(" FROM events e JOIN seats s ON s.game = e.game AND s.seat = e.seat"
                                         " JOIN games g ON g.id = e.game WHERE s.name = ? AND ") + kShown;
    std::optional<QSqlQuery> counts = Run(
        baza,
        QStringLiteral("SELECT coalesce(sum(e.kind = 'move'), 0), coalesce(avg(CASE WHEN e.kind = 'move' THEN e.points END), 0),"
                       " coalesce(sum(e.kind = 'move' AND e.tile_count = 7), 0), coalesce(sum(e.kind = 'exchange'), 0)") + moves,
        {imie, filter, filter});
    if (!counts || !counts->next())
        return std::nullopt;
    stats.ruchy = counts->value(0).toInt();
    stats.sredniRuch = counts->value(1).toDouble();
    stats.siodemki = counts->value(2).toInt();
    stats.wymiany = counts->value(3).toInt();

    std::optional<QSqlQuery> top = Run(
        baza,
        QStringLiteral("SELECT e.words, e.points, g.started") + moves +
            QStringLiteral(" AND e.kind = 'move' ORDER BY e.points DESC, g.started, e.nr LIMIT 1"),
        {imie, filter, filter});
    if (!top)
        return std::nullopt;
    if (top->next()) {
        stats.najlepszeSlowo = top->value(0).toString().section(u' ', 0, 0);
        stats.najlepszyRuch = top->value(1).toInt();
        stats.dataRuchu = Kiedy(top->value(2).toString());
    }
    return stats;
}

bool Historia::Usun(qint64 gra) const
{
    // The file's keys take the game's seats, events and state with it.
    return Run(baza, QStringLiteral("DELETE FROM games WHERE id = ?"), {gra}).has_value();
}

QString Historia::Kiedy(const QString& started)
{
    return QDateTime::fromString(started, Qt::ISODateWithMs).toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}
