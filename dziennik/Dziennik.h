#pragma once
// The journal of one game in the games' file: each event in a transaction of its own, with the
// host's whole state after it, so that a killed host leaves its last committed event and a
// resumed game reads one row. When the file cannot be written the game goes on without it:
// the journal says why once, through its report, and records nothing more, leaving what the
// file holds as it was.

#include "dziennik/Baza.h"
#include "rules/StanGry.h"
#include "rules/Zdarzenie.h"

#include <QSqlError>
#include <QString>

#include <functional>
#include <map>
#include <utility>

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
    // A game that never started leaves nothing behind.
    ~Dziennik();
    Dziennik(const Dziennik&) = delete;
    Dziennik& operator=(const Dziennik&) = delete;

    // A client's event; the host records each with its state after it.
    void Zapisz(const Zdarzenie& zdarzenie);
    void Zapisz(const Zdarzenie& zdarzenie, const StanGry& stan);

    // The seat's key, hashed, and the address it last played from, for a resumed host; kept
    // until the game's first event when it has none yet.
    void ZapiszMiejsce(int miejsce, const QString& skrotKlucza, const QString& adres);

    bool Zapisuje() const { return recording; }
    // The game's number in the file; 0 until its first event is committed.
    qint64 Gra() const { return game; }

private:
    void Zglos(const Usterka& usterka);
    void Zapisz(const Zdarzenie& zdarzenie, const StanGry* stan);
    // The statements of one event, in the open transaction; the error of the first that failed.
    QSqlError Wpisz(qint64 gra, int nr, const Zdarzenie& zdarzenie, const StanGry* stan);
    void WpiszMiejsca();

    Baza& baza;
    Raport raport;
    Kto kto = Kto::Serwer;
    int mojeMiejsce = 1;
    qint64 game = 0;
    int lastNr = 0;
    bool started = false;
    bool recording = false;
    std::map<int, std::pair<QString, QString>> seatsToWrite; // by seat: key hash, address
};
