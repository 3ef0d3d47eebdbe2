#pragma once
// The journal of one game in the games' file: each event with the host's whole state after it,
// so that a resumed game reads one row. The events are handed to the file's writer (Pisarz),
// which commits them in order on a thread of its own: recording never holds up the game. A
// file another copy holds for a moment keeps the events waiting and writes them when it is
// free. When the file cannot be written for good the game goes on without it: the journal says
// why once, through its report, and records nothing more, leaving what the file holds as it
// was. The game it records is claimed (Roszczenie) while it lasts, so no other copy takes it up.
// A journal is used on the program's main thread, whose event loop takes its report.

#include "dziennik/Baza.h"
#include "dziennik/Pisarz.h"
#include "rules/StanGry.h"
#include "rules/Zdarzenie.h"

#include <QSqlError>
#include <QString>

#include <functional>
#include <memory>

// What the writer knows of one journal's game, shared with the entries it has not written yet.
struct Nagranie;

class Dziennik {
public:
    // Which copy records the game: the host knows every rack, a client its own.
    enum class Kto { Serwer, Klient };
    // Takes the lines for the log: a fault ("Nie mogę zapisać gry: …"), a damaged file set aside.
    using Raport = std::function<void(const QString& line)>;

    // A new game, recorded from its first event on. The file must outlive the journal.
    Dziennik(Baza& baza, Kto kto, int mojeMiejsce, Raport raport);
    // A game taken up again where its file left it.
    Dziennik(Baza& baza, qint64 gra, Raport raport);
    // A game that never started leaves nothing behind. Does not wait for the writer, which the
    // file keeps (Baza::Zapisujacy) and writes the rest of the game on.
    ~Dziennik();
    Dziennik(const Dziennik&) = delete;
    Dziennik& operator=(const Dziennik&) = delete;

    // A client's event; the host records each with its state after it.
    void Zapisz(const Zdarzenie& zdarzenie);
    void Zapisz(const Zdarzenie& zdarzenie, const StanGry& stan);

    // The seat's key, hashed, and the address it last played from, for a resumed host; kept
    // until the game's first event when it has none yet.
    void ZapiszMiejsce(int miejsce, const QString& skrotKlucza, const QString& adres);

    // Whether every event handed over so far is written and recording goes on; waits for the
    // writer (while another copy holds the file, at most Pisarz::kCzekanie, and then false).
    bool Zapisuje() const;
    // The game's number in the file; 0 until its first event is committed. Waits for the
    // writer while it is not known.
    qint64 Gra() const;

private:
    void Zglos(const Usterka& usterka);
    void Zapisz(const Zdarzenie& zdarzenie, const StanGry* stan);
    // Waits for the writer, then gives the report of a fault it met; whether nothing waits.
    bool Dogon() const;

    std::shared_ptr<Nagranie> nagranie;
    std::shared_ptr<Pisarz> pisarz;
};
