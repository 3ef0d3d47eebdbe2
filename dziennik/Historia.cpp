#include "dziennik/Historia.h"

#include "dziennik/Archiwum.h"
#include "dziennik/Kolumny.h"
#include "model/Pisownia.h"
#include "zapis/Powtorka.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>

#include <array>

namespace {

// The games the window shows: those that started, and with a filter those where a player's name
// is one of the names bound (a JSON array; NULL for no filter). Binds it twice.
const QString kShown = QStringLiteral(
    "g.started IS NOT NULL AND (? IS NULL OR EXISTS"
    " (SELECT 1 FROM seats f WHERE f.game = g.id AND f.name IN (SELECT value FROM json_each(?))))");

const std::array<const char*, Historia::Kolumny> kOrder = {"g.id", "g.started", "g.rules", "players", "winners", "turns"};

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
    const QVariant filter = Pasujace(filtr);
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

QVariant Historia::Pasujace(const QString& filtr) const
{
    if (filtr.isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    // SQLite tells upper from lower case in Latin letters only; the names are few, so the
    // filter is matched here, Polish letters and all.
    QJsonArray names;
    for (const QString& name : Imiona())
        if (name.contains(filtr, Qt::CaseInsensitive))
            names.append(name);
    return QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact));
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
    // One row a game the name sat in, with the seat's counts (kept as the events came in).
    const QString seats = QStringLiteral(" FROM seats s JOIN games g ON g.id = s.game WHERE s.name = ? AND ") + kShown;
    const QVariant filter = Pasujace(filtr);
    std::optional<QSqlQuery> sums = Run(
        baza,
        QStringLiteral("SELECT coalesce(sum(g.finished = 1), 0),"
                       " coalesce(sum(g.finished = 1 AND s.final_score = (SELECT max(final_score) FROM seats WHERE game = g.id)), 0),"
                       " coalesce(avg(CASE WHEN g.finished = 1 THEN s.final_score END), 0),"
                       " coalesce(sum(s.moves), 0), coalesce(sum(s.move_points), 0),"
                       " coalesce(sum(s.sevens), 0), coalesce(sum(s.exchanges), 0)") + seats,
        {imie, filter, filter});
    if (!sums || !sums->next())
        return std::nullopt;
    StatystykiGracza stats{.gry = sums->value(0).toInt(),
                           .wygrane = sums->value(1).toInt(),
                           .sredniWynik = sums->value(2).toDouble(),
                           .ruchy = sums->value(3).toInt(),
                           .siodemki = sums->value(5).toInt(),
                           .wymiany = sums->value(6).toInt()};
    stats.sredniRuch = stats.ruchy == 0 ? 0 : sums->value(4).toDouble() / stats.ruchy;

    std::optional<QSqlQuery> bestGame =
        Run(baza,
            QStringLiteral("SELECT s.final_score, g.started") + seats +
                QStringLiteral(" AND g.finished = 1 ORDER BY s.final_score DESC, g.started LIMIT 1"),
            {imie, filter, filter});
    std::optional<QSqlQuery> bestMove =
        Run(baza,
            QStringLiteral("SELECT s.best_word, s.best_move, g.started, g.id, s.seat") + seats +
                QStringLiteral(" AND s.best_move IS NOT NULL ORDER BY s.best_move DESC, g.started LIMIT 1"),
            {imie, filter, filter});
    if (!bestGame || !bestMove)
        return std::nullopt;
    if (bestGame->next()) {
        stats.najlepszaGra = bestGame->value(0).toInt();
        stats.dataGry = Kiedy(bestGame->value(1).toString());
    }
    if (bestMove->next()) {
        stats.najlepszyRuch = bestMove->value(1).toInt();
        stats.najlepszeSlowo = ShownWord(bestMove->value(3).toLongLong(), bestMove->value(4).toInt(), stats.najlepszyRuch,
                                         bestMove->value(0).toString());
        stats.dataRuchu = Kiedy(bestMove->value(2).toString());
    }
    return stats;
}

QString Historia::ShownWord(qint64 gra, int seat, int points, const QString& kept) const
{
    const std::optional<Partia> game = Archiwum(baza).Gra(gra);
    if (!game)
        return kept;
    const Powtorka replay(*game);
    const std::vector<KrokPowtorki>& steps = replay.Kroki();
    for (std::size_t step = 1; step < steps.size(); ++step) {
        const KrokPowtorki& turn = steps[step];
        if (turn.rodzaj == Zdarzenie::Rodzaj::Ruch && turn.seat == seat && !turn.words.empty() &&
            turn.totals[seat] - steps[step - 1].totals[seat] == points)
            return QString::fromStdString(SlowoGracza(turn.words.front().word));
    }
    return kept;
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
