#include "dziennik/Dziennik.h"

#include "dziennik/Kolumny.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>


namespace {

using Rodzaj = Zdarzenie::Rodzaj;

QString Now() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

QVariant Null() { return QVariant(QMetaType::fromType<QString>()); }

QVariant Rack(const std::optional<std::vector<Letter>>& rack)
{
    return rack ? QVariant(kolumny::Stojak(*rack)) : Null();
}

} // namespace

Dziennik::Dziennik(Baza& baza, Kto kto, int mojeMiejsce, Raport raport)
    : baza(baza), raport(std::move(raport)), kto(kto), mojeMiejsce(mojeMiejsce), recording(baza.Dziala())
{
    if (!baza.KomunikatOdlozenia().isEmpty())
        this->raport(baza.KomunikatOdlozenia());
    if (!recording)
        Zglos(baza.Blad());
}

Dziennik::Dziennik(Baza& baza, qint64 gra, Raport raport)
    : baza(baza), raport(std::move(raport)), game(gra), started(true), recording(baza.Dziala())
{
    if (!recording) {
        Zglos(baza.Blad());
        return;
    }
    QSqlQuery query(baza.Polaczenie());
    if (kolumny::Wykonaj(query, QStringLiteral("SELECT max(nr) FROM events WHERE game = ?"), {gra}) && query.next())
        lastNr = query.value(0).toInt();
    else
        Zglos(Usterka::Z(query.lastError(), baza.Sciezka()));
}

Dziennik::~Dziennik()
{
    if (!recording || game == 0 || started)
        return;
    QSqlQuery query(baza.Polaczenie());
    kolumny::Wykonaj(query, QStringLiteral("DELETE FROM games WHERE id = ? AND started IS NULL"), {game});
}

void Dziennik::Zapisz(const Zdarzenie& zdarzenie) { Zapisz(zdarzenie, nullptr); }

void Dziennik::Zapisz(const Zdarzenie& zdarzenie, const StanGry& stan) { Zapisz(zdarzenie, &stan); }

void Dziennik::Zapisz(const Zdarzenie& zdarzenie, const StanGry* stan)
{
    if (!recording)
        return;
    QSqlQuery query(baza.Polaczenie());
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        Zglos(Usterka::Z(query.lastError(), baza.Sciezka()));
        return;
    }
    qint64 gra = game;
    QSqlError error;
    if (gra == 0) {
        if (kolumny::Wykonaj(query,
                             QStringLiteral("INSERT INTO games (created, recorded_by, own_seat) VALUES (?, ?, ?)"),
                             {Now(), kto == Kto::Serwer ? QStringLiteral("host") : QStringLiteral("client"),
                              mojeMiejsce}))
            gra = query.lastInsertId().toLongLong();
        else
            error = query.lastError();
    }
    if (error.type() == QSqlError::NoError)
        error = Wpisz(gra, lastNr + 1, zdarzenie, stan);
    if (error.type() == QSqlError::NoError && !query.exec(QStringLiteral("COMMIT")))
        error = query.lastError();
    if (error.type() != QSqlError::NoError) {
        query.exec(QStringLiteral("ROLLBACK"));
        Zglos(Usterka::Z(error, baza.Sciezka()));
        return;
    }
    game = gra;
    ++lastNr;
    started = started || zdarzenie.rodzaj == Rodzaj::Start;
    WpiszMiejsca();
}

void Dziennik::ZapiszMiejsce(int miejsce, const QString& skrotKlucza, const QString& adres)
{
    // A seat without a key, or a computer's without an address, keeps an empty text, not NULL.
    const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
    seatsToWrite[miejsce] = {text(skrotKlucza), text(adres)};
    if (game != 0)
        WpiszMiejsca();
}

void Dziennik::WpiszMiejsca()
{
    QSqlQuery query(baza.Polaczenie());
    for (const auto& [miejsce, known] : seatsToWrite)
        if (recording && !kolumny::Wykonaj(query,
                             QStringLiteral("INSERT OR REPLACE INTO seat_keys (game, seat, key_hash, address) VALUES (?, ?, ?, ?)"),
                             {game, miejsce, known.first, known.second}))
            Zglos(Usterka::Z(query.lastError(), baza.Sciezka()));
    seatsToWrite.clear();
}

QSqlError Dziennik::Wpisz(qint64 gra, int nr, const Zdarzenie& zdarzenie, const StanGry* stan)
{
    QSqlQuery query(baza.Polaczenie());
    const bool move = zdarzenie.rodzaj == Rodzaj::Ruch;
    const bool named = zdarzenie.rodzaj == Rodzaj::Miejsce || zdarzenie.rodzaj == Rodzaj::Powrot;
    if (!kolumny::Wykonaj(query,
             QStringLiteral("INSERT INTO events (game, nr, at, kind, seat, name, computer_level, tiles, words, points,"
                            " total, rack, tile_count, hint, clock_ms, clocks)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {gra, nr, Now(), kolumny::Rodzaj(zdarzenie.rodzaj), zdarzenie.seat,
              named ? QVariant(kolumny::Tekst(zdarzenie.name)) : Null(),
              zdarzenie.rodzaj == Rodzaj::Miejsce ? QVariant(zdarzenie.computerLevel) : Null(),
              move ? QVariant(kolumny::Plytki(zdarzenie.tiles)) : Null(),
              move ? QVariant(kolumny::Slowa(zdarzenie.words)) : Null(), move ? QVariant(zdarzenie.points) : Null(),
              move ? QVariant(zdarzenie.total) : Null(), Rack(zdarzenie.rackBefore),
              move ? QVariant(static_cast<int>(zdarzenie.tiles.size())) : Null(), zdarzenie.hintUsed ? 1 : 0,
              zdarzenie.czas > std::chrono::milliseconds::zero() ? QVariant(static_cast<qint64>(zdarzenie.czas.count()))
                                                                 : Null(),
              stan && stan->limit.Obowiazuje() ? QVariant(kolumny::Zegary(stan->clocks)) : Null()}))
        return query.lastError();

    bool done = true;
    switch (zdarzenie.rodzaj) {
    case Rodzaj::Miejsce:
        done = zdarzenie.name.empty()
                   ? kolumny::Wykonaj(query, QStringLiteral("DELETE FROM seats WHERE game = ? AND seat = ?"), {gra, zdarzenie.seat})
                   : kolumny::Wykonaj(query,
                         QStringLiteral("INSERT INTO seats (game, seat, name, computer_level) VALUES (?, ?, ?, ?)"
                                        " ON CONFLICT (game, seat) DO UPDATE"
                                        " SET name = excluded.name, computer_level = excluded.computer_level"),
                         {gra, zdarzenie.seat, kolumny::Tekst(zdarzenie.name), zdarzenie.computerLevel});
        break;
    case Rodzaj::Start:
        done = kolumny::Wykonaj(query, QStringLiteral("UPDATE games SET started = ?, rules = ?, time_limit = ? WHERE id = ?"),
                   {Now(), QString::fromStdString(zdarzenie.rules.Encode()),
                    QString::fromStdString(zdarzenie.limit.Encode()), gra}) &&
               kolumny::Wykonaj(query, QStringLiteral("DELETE FROM seats WHERE game = ?"), {gra});
        for (int seat = 1; done && seat <= kSeatCount; ++seat) {
            const Gracz& record = zdarzenie.seats[seat];
            if (record.IsTaken())
                done = kolumny::Wykonaj(query,
                           QStringLiteral("INSERT INTO seats (game, seat, name, computer_level) VALUES (?, ?, ?, ?)"),
                           {gra, seat, kolumny::Tekst(record.name), record.computerLevel});
        }
        break;
    case Rodzaj::Koniec:
        done = kolumny::Wykonaj(query, QStringLiteral("UPDATE games SET finished = 1 WHERE id = ?"), {gra});
        for (int seat = 1; done && seat <= kSeatCount; ++seat)
            done = kolumny::Wykonaj(query, QStringLiteral("UPDATE seats SET final_score = ? WHERE game = ? AND seat = ?"),
                       {zdarzenie.seats[seat].score, gra, seat});
        break;
    default: break;
    }
    if (done && stan)
        done = kolumny::Wykonaj(query, QStringLiteral("INSERT OR REPLACE INTO states (game, nr, state) VALUES (?, ?, ?)"),
                   {gra, nr, QByteArray::fromStdString(stan->Encode())}) &&
               (!stan->ended || kolumny::Wykonaj(query, QStringLiteral("UPDATE games SET finished = 1 WHERE id = ?"), {gra}));
    return done ? QSqlError() : query.lastError();
}

void Dziennik::Zglos(const Usterka& usterka)
{
    recording = false;
    if (raport)
        raport(usterka.Komunikat());
}
