#include "dziennik/Dziennik.h"

#include "dziennik/Kolumny.h"
#include "dziennik/Roszczenie.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaObject>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

// How far the game's record has come: its number in the file, its last event, whether it started.
struct Postep {
    qint64 game = 0;
    int lastNr = 0;
    bool started = false;
};

struct Nagranie {
    QString path;
    Dziennik::Kto kto = Dziennik::Kto::Serwer;
    int mojeMiejsce = 1;
    // The writer's own: the record as committed, and as the open transaction has it.
    Postep committed{};
    Postep draft{};
    std::optional<Roszczenie> claim{};
    // The writer's own: the seats' keys and addresses told before the game had its row, written
    // with its first event.
    std::map<int, std::pair<QString, QString>> seatsBeforeGame{};
    // Read on the main thread.
    std::atomic<qint64> game = 0;
    std::atomic<bool> recording = false;
    // The fault that stopped recording, until the main thread reports it; the report, which
    // the main thread alone calls and empties when the journal goes.
    std::mutex faultMutex;
    QString fault;
    bool faultReported = false;
    Dziennik::Raport raport;

    // On the main thread: the fault's line, once.
    void Report()
    {
        QString line;
        {
            const std::lock_guard lock(faultMutex);
            if (fault.isEmpty() || faultReported)
                return;
            faultReported = true;
            line = fault;
        }
        if (raport)
            raport(line);
    }

    // On the writer's thread: recording stops, and the main thread is told when it next looks
    // or its event loop runs.
    void Stop(const Usterka& usterka, const std::shared_ptr<Nagranie>& self)
    {
        if (!recording.exchange(false))
            return;
        {
            const std::lock_guard lock(faultMutex);
            fault = usterka.Komunikat();
        }
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [weak = std::weak_ptr(self)] {
                if (const std::shared_ptr<Nagranie> record = weak.lock())
                    record->Report();
            }, Qt::QueuedConnection);
    }
};

namespace {

using Rodzaj = Zdarzenie::Rodzaj;

QString Now() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

QVariant Null() { return QVariant(QMetaType::fromType<QString>()); }

QVariant Rack(const std::optional<std::vector<Letter>>& rack)
{
    return rack ? QVariant(kolumny::Stojak(*rack)) : Null();
}

// What an entry of the game changes besides its own row: the seats, the start, the end.
bool SideEffects(QSqlQuery& query, qint64 gra, const Zdarzenie& zdarzenie)
{
    switch (zdarzenie.rodzaj) {
    case Rodzaj::Miejsce:
        return zdarzenie.name.empty()
                   ? kolumny::Wykonaj(query, QStringLiteral("DELETE FROM seats WHERE game = ? AND seat = ?"), {gra, zdarzenie.seat})
                   : kolumny::Wykonaj(query,
                         QStringLiteral("INSERT INTO seats (game, seat, name, computer_level) VALUES (?, ?, ?, ?)"
                                        " ON CONFLICT (game, seat) DO UPDATE"
                                        " SET name = excluded.name, computer_level = excluded.computer_level"),
                         {gra, zdarzenie.seat, kolumny::Tekst(zdarzenie.name), zdarzenie.computerLevel});
    case Rodzaj::Start: {
        bool done = kolumny::Wykonaj(query, QStringLiteral("UPDATE games SET started = ?, rules = ?, time_limit = ? WHERE id = ?"),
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
        return done;
    }
    case Rodzaj::Koniec: {
        bool done = kolumny::Wykonaj(query, QStringLiteral("UPDATE games SET finished = 1 WHERE id = ?"), {gra});
        for (int seat = 1; done && seat <= kSeatCount; ++seat)
            done = kolumny::Wykonaj(query, QStringLiteral("UPDATE seats SET final_score = ? WHERE game = ? AND seat = ?"),
                       {zdarzenie.seats[seat].score, gra, seat});
        return done;
    }
    default: return true;
    }
}

// The entries of one game share its record.
class WpisGry : public Wpis {
public:
    explicit WpisGry(std::shared_ptr<Nagranie> record) : record(std::move(record)) {}

    void Zatwierdzony() override
    {
        const bool numbered = record->committed.game == 0 && record->draft.game != 0;
        record->committed = record->draft;
        record->game = record->committed.game;
        if (numbered) {
            record->claim = Roszczenie::Zglos(record->path, record->committed.game);
            record->seatsBeforeGame.clear();
        }
    }
    void Wycofany() override { record->draft = record->committed; }
    void Porzucony(const Usterka& usterka) override { record->Stop(usterka, record); }

protected:
    std::shared_ptr<Nagranie> record;
};

// A seat's key, hashed, and the address it last played from; an empty text where there is none.
bool WriteSeat(QSqlQuery& query, qint64 gra, int miejsce, const std::pair<QString, QString>& known)
{
    return kolumny::Wykonaj(query,
                            QStringLiteral("INSERT OR REPLACE INTO seat_keys (game, seat, key_hash, address) VALUES (?, ?, ?, ?)"),
                            {gra, miejsce, known.first, known.second});
}

// One event with the host's state after it; the game's row with its first.
class WpisZdarzenia : public WpisGry {
public:
    WpisZdarzenia(std::shared_ptr<Nagranie> record, const Zdarzenie& zdarzenie, const StanGry* stan)
        : WpisGry(std::move(record)), event(zdarzenie),
          state(stan ? std::optional(QByteArray::fromStdString(stan->Encode())) : std::nullopt),
          clocks(stan && stan->limit.Obowiazuje() ? QVariant(kolumny::Zegary(stan->clocks)) : Null()),
          ended(stan && stan->ended), at(Now())
    {
    }

    QSqlError Wykonaj(QSqlDatabase& polaczenie) override
    {
        if (!record->recording)
            return {}; // stopped by a fault before it: nothing more of the game is written
        QSqlQuery query(polaczenie);
        Postep& draft = record->draft;
        if (draft.game == 0) {
            if (!kolumny::Wykonaj(query,
                                  QStringLiteral("INSERT INTO games (created, recorded_by, own_seat) VALUES (?, ?, ?)"),
                                  {at, record->kto == Dziennik::Kto::Serwer ? QStringLiteral("host") : QStringLiteral("client"),
                                   record->mojeMiejsce}))
                return query.lastError();
            draft.game = query.lastInsertId().toLongLong();
            for (const auto& [miejsce, known] : record->seatsBeforeGame)
                if (!WriteSeat(query, draft.game, miejsce, known))
                    return query.lastError();
        }
        const int nr = draft.lastNr + 1;
        if (!Row(query, draft.game, nr) || !SideEffects(query, draft.game, event) || !State(query, draft.game, nr))
            return query.lastError();
        draft.lastNr = nr;
        draft.started = draft.started || event.rodzaj == Rodzaj::Start;
        return {};
    }

private:
    bool Row(QSqlQuery& query, qint64 gra, int nr) const
    {
        const bool move = event.rodzaj == Rodzaj::Ruch;
        const bool named = event.rodzaj == Rodzaj::Miejsce || event.rodzaj == Rodzaj::Powrot;
        return kolumny::Wykonaj(query,
            QStringLiteral("INSERT INTO events (game, nr, at, kind, seat, name, computer_level, tiles, words, points,"
                           " total, rack, tile_count, hint, clock_ms, clocks)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {gra, nr, at, kolumny::Rodzaj(event.rodzaj), event.seat,
             named ? QVariant(kolumny::Tekst(event.name)) : Null(),
             event.rodzaj == Rodzaj::Miejsce ? QVariant(event.computerLevel) : Null(),
             move ? QVariant(kolumny::Plytki(event.tiles)) : Null(), move ? QVariant(kolumny::Slowa(event.words)) : Null(),
             move ? QVariant(event.points) : Null(), move ? QVariant(event.total) : Null(), Rack(event.rackBefore),
             move ? QVariant(static_cast<int>(event.tiles.size())) : Null(), event.hintUsed ? 1 : 0,
             event.czas > std::chrono::milliseconds::zero() ? QVariant(static_cast<qint64>(event.czas.count())) : Null(),
             clocks});
    }

    bool State(QSqlQuery& query, qint64 gra, int nr) const
    {
        return !state ||
               (kolumny::Wykonaj(query, QStringLiteral("INSERT OR REPLACE INTO states (game, nr, state) VALUES (?, ?, ?)"),
                                 {gra, nr, *state}) &&
                (!ended || kolumny::Wykonaj(query, QStringLiteral("UPDATE games SET finished = 1 WHERE id = ?"), {gra})));
    }

    Zdarzenie event;
    std::optional<QByteArray> state;
    QVariant clocks; // every seat's time left, in a game with clocks
    bool ended;
    QString at;
};

// A seat's key and address, kept for its game's first event while the game has no row yet.
class WpisMiejsca : public WpisGry {
public:
    WpisMiejsca(std::shared_ptr<Nagranie> record, int miejsce, const QString& skrotKlucza, const QString& adres)
        : WpisGry(std::move(record)), miejsce(miejsce), known(Text(skrotKlucza), Text(adres))
    {
    }

    QSqlError Wykonaj(QSqlDatabase& polaczenie) override
    {
        if (!record->recording)
            return {};
        if (record->draft.game == 0) {
            record->seatsBeforeGame[miejsce] = known;
            return {};
        }
        QSqlQuery query(polaczenie);
        return WriteSeat(query, record->draft.game, miejsce, known) ? QSqlError() : query.lastError();
    }

private:
    // A seat without a key, or a computer's without an address, keeps an empty text, not NULL.
    static QString Text(const QString& value) { return value.isNull() ? QStringLiteral("") : value; }

    int miejsce;
    std::pair<QString, QString> known;
};

// The journal's end: a game that never started goes from the file.
class WpisKonca : public WpisGry {
public:
    using WpisGry::WpisGry;

    QSqlError Wykonaj(QSqlDatabase& polaczenie) override
    {
        const Postep& draft = record->draft;
        if (!record->recording || draft.game == 0 || draft.started)
            return {};
        QSqlQuery query(polaczenie);
        if (!kolumny::Wykonaj(query, QStringLiteral("DELETE FROM games WHERE id = ? AND started IS NULL"), {draft.game}))
            return query.lastError();
        return {};
    }
};

} // namespace

Dziennik::Dziennik(Baza& baza, Kto kto, int mojeMiejsce, Raport raport) : nagranie(std::make_shared<Nagranie>())
{
    nagranie->path = baza.Sciezka();
    nagranie->kto = kto;
    nagranie->mojeMiejsce = mojeMiejsce;
    nagranie->raport = std::move(raport);
    nagranie->recording = !baza.BladZapisu();
    if (!baza.KomunikatOdlozenia().isEmpty() && nagranie->raport)
        nagranie->raport(baza.KomunikatOdlozenia());
    if (!nagranie->recording)
        Zglos(baza.BladZapisu());
    else
        pisarz = baza.Zapisujacy();
}

Dziennik::Dziennik(Baza& baza, qint64 gra, Raport raport) : nagranie(std::make_shared<Nagranie>())
{
    nagranie->path = baza.Sciezka();
    nagranie->raport = std::move(raport);
    nagranie->committed = {.game = gra, .started = true};
    nagranie->game = gra;
    if (baza.BladZapisu()) {
        Zglos(baza.BladZapisu());
        return;
    }
    nagranie->claim = Roszczenie::Zglos(baza.Sciezka(), gra);
    if (!nagranie->claim) {
        Zglos({Usterka::Rodzaj::WInnejKopii, baza.Sciezka()});
        return;
    }
    QSqlQuery query(baza.Polaczenie());
    if (!kolumny::Wykonaj(query, QStringLiteral("SELECT max(nr) FROM events WHERE game = ?"), {gra}) || !query.next()) {
        Zglos(Usterka::Z(query.lastError(), baza.Sciezka()));
        return;
    }
    nagranie->committed.lastNr = query.value(0).toInt();
    nagranie->draft = nagranie->committed;
    nagranie->recording = true;
    pisarz = baza.Zapisujacy();
}

Dziennik::~Dziennik()
{
    if (pisarz)
        pisarz->Dodaj(std::make_unique<WpisKonca>(nagranie));
    // The report is the caller's, which may be gone once the journal is: a fault the writer
    // meets from now on is not told.
    nagranie->raport = {};
}

void Dziennik::Zapisz(const Zdarzenie& zdarzenie) { Zapisz(zdarzenie, nullptr); }

void Dziennik::Zapisz(const Zdarzenie& zdarzenie, const StanGry& stan) { Zapisz(zdarzenie, &stan); }

void Dziennik::Zapisz(const Zdarzenie& zdarzenie, const StanGry* stan)
{
    nagranie->Report();
    if (nagranie->recording)
        pisarz->Dodaj(std::make_unique<WpisZdarzenia>(nagranie, zdarzenie, stan));
}

void Dziennik::ZapiszMiejsce(int miejsce, const QString& skrotKlucza, const QString& adres)
{
    if (nagranie->recording)
        pisarz->Dodaj(std::make_unique<WpisMiejsca>(nagranie, miejsce, skrotKlucza, adres));
}

bool Dziennik::Zapisuje() const { return Dogon() && nagranie->recording; }

qint64 Dziennik::Gra() const
{
    if (nagranie->game == 0)
        Dogon();
    return nagranie->game;
}

bool Dziennik::Dogon() const
{
    const bool written = !pisarz || pisarz->Czekaj();
    nagranie->Report();
    return written;
}

void Dziennik::Zglos(const Usterka& usterka)
{
    nagranie->recording = false;
    if (nagranie->raport)
        nagranie->raport(usterka.Komunikat());
}
