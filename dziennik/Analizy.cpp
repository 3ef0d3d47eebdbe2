#include "dziennik/Analizy.h"

#include "dziennik/Kolumny.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

namespace {

using Rodzaj = Zdarzenie::Rodzaj;

QVariant Null() { return QVariant(QMetaType::fromType<QString>()); }

const QString kWymiana = QStringLiteral("wymiana");

// A move in three columns: as the record writes it, its tiles and its points.
struct Kolumny {
    QVariant zapis = Null();
    QVariant plytki = Null();
    QVariant punkty = QVariant(QMetaType::fromType<int>());

    static Kolumny Z(const std::optional<Wariant>& ruch)
    {
        if (!ruch)
            return {};
        return {kolumny::Tekst(ruch->RecordBytes()), kolumny::Plytki(ruch->tiles), ruch->points};
    }
};

// A move back from the row's columns at `first`; nothing when they are empty, false when they
// do not read.
bool Wariantu(const QSqlQuery& row, int first, std::optional<Wariant>& ruch)
{
    if (row.isNull(first))
        return true;
    const std::optional<std::vector<ProposedTile>> tiles = kolumny::PlytkiZ(row.value(first + 1).toString());
    if (!tiles)
        return false;
    ruch = Wariant::FromRecord(kolumny::Bajty(row.value(first).toString()), *tiles, row.value(first + 2).toInt());
    return ruch.has_value();
}

constexpr int kPlayed = 3;
constexpr int kBest = 7;
constexpr int kStrong = 10;

// One row of analysed_turns, its columns in the order Wczytaj selects them.
std::optional<OcenaRuchu> Tura(const QSqlQuery& row)
{
    const std::optional<Rodzaj> kind = kolumny::RodzajZ(row.value(2).toString());
    if (!kind || (*kind != Rodzaj::Ruch && *kind != Rodzaj::Wymiana && *kind != Rodzaj::Pas))
        return std::nullopt;
    OcenaRuchu turn{.nr = row.value(0).toInt(), .seat = row.value(1).toInt(), .kind = *kind};
    turn.playedInList = row.value(6).toInt() != 0;
    if (!Wariantu(row, kPlayed, turn.played) || !Wariantu(row, kBest, turn.best))
        return std::nullopt;
    if (!row.isNull(kStrong)) {
        WyborSilnego strong{.exchange = row.value(kStrong).toString() == kWymiana,
                            .leave = row.value(kStrong + 3).toDouble(),
                            .value = row.value(kStrong + 4).toDouble()};
        std::optional<Wariant> move;
        if (!strong.exchange && (!Wariantu(row, kStrong, move) || !move))
            return std::nullopt;
        strong.move = move.value_or(Wariant{});
        turn.strong = strong;
    }
    turn.rank = row.value(15).toInt();
    turn.legalMoves = row.value(16).toInt();
    turn.givenAway = row.value(17).toInt();
    turn.hintUsed = row.value(18).toInt() != 0;
    return turn;
}

bool Wpisz(QSqlQuery& query, qint64 gra, const OcenaRuchu& turn)
{
    const Kolumny played = Kolumny::Z(turn.played);
    const Kolumny best = Kolumny::Z(turn.best);
    Kolumny strong;
    QVariant leave(QMetaType::fromType<double>());
    QVariant value(QMetaType::fromType<double>());
    if (turn.strong) {
        strong = turn.strong->exchange ? Kolumny{.zapis = kWymiana} : Kolumny::Z(turn.strong->move);
        leave = turn.strong->leave;
        value = turn.strong->value;
    }
    return kolumny::Wykonaj(
        query,
        QStringLiteral("INSERT INTO analysed_turns (game, nr, seat, kind, played, played_tiles, played_points,"
                       " played_in_list, best, best_tiles, best_points, strong, strong_tiles, strong_points, strong_leave,"
                       " strong_value, rank, legal_moves, given_away, hint)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {gra, turn.nr, turn.seat, kolumny::Rodzaj(turn.kind), played.zapis, played.plytki, turn.PlayedPoints(),
         turn.playedInList ? 1 : 0, best.zapis, best.plytki, best.punkty, strong.zapis, strong.plytki, strong.punkty,
         leave, value, turn.rank, turn.legalMoves, turn.givenAway, turn.hintUsed ? 1 : 0});
}

} // namespace

bool Analizy::Zapisz(qint64 gra, const Analiza& analiza) const
{
    if (!baza.Dziala())
        return false;
    QSqlQuery query(baza.Polaczenie());
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    bool done = kolumny::Wykonaj(query, QStringLiteral("DELETE FROM analyses WHERE game = ?"), {gra}) &&
                kolumny::Wykonaj(query, QStringLiteral("INSERT INTO analyses (game, made, complete) VALUES (?, ?, ?)"),
                                 {gra, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs), analiza.complete ? 1 : 0});
    for (std::size_t turn = 0; done && turn < analiza.turns.size(); ++turn)
        done = Wpisz(query, gra, analiza.turns[turn]);
    if (done && query.exec(QStringLiteral("COMMIT")))
        return true;
    query.exec(QStringLiteral("ROLLBACK"));
    return false;
}

std::optional<Analiza> Analizy::Wczytaj(qint64 gra) const
{
    if (!baza.Dziala())
        return std::nullopt;
    QSqlQuery query(baza.Polaczenie());
    if (!kolumny::Wykonaj(query, QStringLiteral("SELECT complete FROM analyses WHERE game = ?"), {gra}) || !query.next())
        return std::nullopt;
    Analiza analiza{.complete = query.value(0).toInt() != 0};
    if (!kolumny::Wykonaj(query, QStringLiteral("SELECT seat, name FROM seats WHERE game = ?"), {gra}))
        return std::nullopt;
    while (query.next())
        if (const int seat = query.value(0).toInt(); seat >= 1 && seat <= kSeatCount)
            analiza.names[static_cast<std::size_t>(seat)] = kolumny::Bajty(query.value(1).toString());
    if (!kolumny::Wykonaj(query,
                          QStringLiteral("SELECT nr, seat, kind, played, played_tiles, played_points, played_in_list,"
                                         " best, best_tiles, best_points, strong, strong_tiles, strong_points, strong_leave,"
                                         " strong_value, rank, legal_moves, given_away, hint"
                                         " FROM analysed_turns WHERE game = ? ORDER BY nr"),
                          {gra}))
        return std::nullopt;
    while (query.next()) {
        std::optional<OcenaRuchu> turn = Tura(query);
        if (!turn)
            return std::nullopt;
        analiza.turns.push_back(std::move(*turn));
    }
    return analiza;
}

Straty Analizy::Gracza(const QString& imie) const
{
    Straty straty;
    QSqlQuery query(baza.Polaczenie());
    if (baza.Dziala() &&
        kolumny::Wykonaj(query,
                         QStringLiteral("SELECT count(DISTINCT t.game), count(*), coalesce(sum(t.given_away), 0)"
                                        " FROM analysed_turns t JOIN seats s ON s.game = t.game AND s.seat = t.seat"
                                        " WHERE s.name = ?"),
                         {imie}) &&
        query.next())
        straty = {query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt()};
    return straty;
}
