#include "dziennik/Archiwum.h"

#include "dziennik/Kolumny.h"
#include "dziennik/Roszczenie.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <array>

namespace {

using Rodzaj = Zdarzenie::Rodzaj;
using Miejsca = std::array<Gracz, kSeatCount + 1>;

const QString kDateFormat = QStringLiteral("dd.MM.yyyy HH:mm");

std::optional<StanGry> State(const QVariant& text)
{
    return StanGry::Decode(text.toByteArray().toStdString());
}

QString Description(const QString& date, const StanGry& state, int turns)
{
    QStringList seats;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        if (state.seats[seat].IsTaken())
            seats << kolumny::Tekst(state.seats[seat].name) + u' ' + QString::number(state.seats[seat].score);
    return QStringLiteral("%1: %2 (ruch %3)").arg(date, seats.join(QStringLiteral(", "))).arg(turns);
}

// The seats as they sat at the start, each with its final score once the game is over.
std::optional<Miejsca> Seats(const QSqlDatabase& connection, qint64 game)
{
    QSqlQuery query(connection);
    if (!kolumny::Wykonaj(query, QStringLiteral("SELECT seat, name, computer_level, final_score FROM seats WHERE game = ?"),
                          {game}))
        return std::nullopt;
    Miejsca seats{};
    while (query.next()) {
        const int seat = query.value(0).toInt();
        if (seat < 1 || seat > kSeatCount)
            return std::nullopt;
        seats[seat].name = kolumny::Bajty(query.value(1).toString());
        seats[seat].computerLevel = query.value(2).toInt();
        seats[seat].score = query.value(3).toInt();
        seats[seat].state = SeatState::Named;
    }
    return seats;
}

// One row of events (kind, seat, name, computer_level, tiles, words, points, total, rack, hint),
// without the time on its clock.
std::optional<Zdarzenie> Event(const QSqlQuery& row, const Miejsca& seats, const Zasady& rules)
{
    const std::optional<Rodzaj> kind = kolumny::RodzajZ(row.value(0).toString());
    if (!kind)
        return std::nullopt;
    Zdarzenie event{.rodzaj = *kind, .seat = row.value(1).toInt()};
    event.name = kolumny::Bajty(row.value(2).toString());
    if (*kind == Rodzaj::Miejsce)
        event.computerLevel = row.value(3).toInt();
    if (*kind == Rodzaj::Start || *kind == Rodzaj::Koniec) {
        event.rules = rules;
        event.seats = seats;
        if (*kind == Rodzaj::Start)
            for (Gracz& seat : event.seats)
                seat.score = 0;
    }
    if (*kind == Rodzaj::Ruch) {
        const std::optional<std::vector<ProposedTile>> tiles = kolumny::PlytkiZ(row.value(4).toString());
        if (!tiles)
            return std::nullopt;
        event.tiles = *tiles;
        event.words = kolumny::SlowaZ(row.value(5).toString());
        event.points = row.value(6).toInt();
        event.total = row.value(7).toInt();
    }
    event.hintUsed = row.value(9).toInt() != 0;
    if (!row.isNull(8)) {
        event.rackBefore = kolumny::StojakZ(row.value(8).toString());
        if (!event.rackBefore)
            return std::nullopt;
    }
    return event;
}

} // namespace

std::vector<PrzerwanaGra> Archiwum::Przerwane() const
{
    std::vector<PrzerwanaGra> games;
    if (!baza.Dziala())
        return games;
    QSqlQuery query(baza.Polaczenie());
    if (!query.exec(QStringLiteral(
            "SELECT g.id, g.started, s.state,"
            " (SELECT count(*) FROM events e WHERE e.game = g.id AND e.kind IN ('move', 'exchange', 'pass'))"
            " FROM games g JOIN states s ON s.game = g.id"
            " WHERE g.recorded_by = 'host' AND g.started IS NOT NULL AND g.finished = 0"
            " ORDER BY g.started DESC, g.id DESC")))
        return games;
    while (query.next()) {
        const std::optional<StanGry> state = State(query.value(2));
        if (!state || state->ended)
            continue;
        PrzerwanaGra game{.gra = query.value(0).toLongLong(),
                          .rozpoczeta = QDateTime::fromString(query.value(1).toString(), Qt::ISODateWithMs).toLocalTime()};
        game.data = game.rozpoczeta.toString(kDateFormat);
        game.opis = Description(game.data, *state, query.value(3).toInt());
        game.wInnejKopii = Roszczenie::WInnejKopii(baza.Sciezka(), game.gra);
        if (game.wInnejKopii)
            game.opis += QStringLiteral(", w toku w innej kopii");
        games.push_back(game);
    }
    return games;
}

std::optional<StanGry> Archiwum::OstatniStan(qint64 gra) const
{
    QSqlQuery query(baza.Polaczenie());
    if (!baza.Dziala() || !kolumny::Wykonaj(query, QStringLiteral("SELECT state FROM states WHERE game = ?"), {gra}) ||
        !query.next())
        return std::nullopt;
    return State(query.value(0));
}

std::vector<ZnaneMiejsce> Archiwum::ZnaneMiejsca(qint64 gra) const
{
    QSqlQuery query(baza.Polaczenie());
    std::vector<ZnaneMiejsce> known;
    if (!baza.Dziala() ||
        !kolumny::Wykonaj(query, QStringLiteral("SELECT seat, key_hash, address FROM seat_keys WHERE game = ?"), {gra}))
        return known;
    while (query.next())
        known.push_back({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()});
    return known;
}

std::vector<Zdarzenie> Archiwum::Zdarzenia(qint64 gra) const
{
    if (!baza.Dziala())
        return {};
    QSqlQuery query(baza.Polaczenie());
    if (!kolumny::Wykonaj(query, QStringLiteral("SELECT rules, time_limit FROM games WHERE id = ?"), {gra}) ||
        !query.next())
        return {};
    const std::optional<Zasady> rules = Zasady::Decode(query.value(0).toString().toStdString());
    const std::optional<LimitCzasu> limit = LimitCzasu::Decode(query.value(1).toString().toStdString());
    const std::optional<Miejsca> seats = Seats(baza.Polaczenie(), gra);
    if (!rules || !limit || !seats ||
        !kolumny::Wykonaj(query,
                          QStringLiteral("SELECT kind, seat, name, computer_level, tiles, words, points, total, rack, hint,"
                                         " clock_ms FROM events WHERE game = ? ORDER BY nr"),
                          {gra}))
        return {};
    std::vector<Zdarzenie> events;
    while (query.next()) {
        std::optional<Zdarzenie> event = Event(query, *seats, *rules);
        if (!event)
            return {};
        if (event->rodzaj == Rodzaj::Start)
            event->limit = *limit;
        event->czas = std::chrono::milliseconds(query.value(10).toLongLong());
        events.push_back(*event);
    }
    return events;
}

std::optional<Partia> Archiwum::Gra(qint64 gra) const
{
    QSqlQuery query(baza.Polaczenie());
    if (!baza.Dziala() || !kolumny::Wykonaj(query, QStringLiteral("SELECT started FROM games WHERE id = ?"), {gra}) ||
        !query.next() || query.isNull(0))
        return std::nullopt;
    const QDateTime started = QDateTime::fromString(query.value(0).toString(), Qt::ISODateWithMs).toLocalTime();
    Partia partia{.data = started.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString(), .zdarzenia = Zdarzenia(gra)};
    if (partia.zdarzenia.empty())
        return std::nullopt;
    return partia;
}
