#pragma once
// What the games' file gives back: the host's games that did not finish, for the connection
// dialog to offer, the latest state of one of them to resume it, and the events of any game.
// A file that cannot be read gives nothing.

#include "dziennik/Baza.h"
#include "rules/StanGry.h"
#include "rules/Zdarzenie.h"
#include "zapis/Partia.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// An unfinished game as the dialog's drop-down shows it.
struct PrzerwanaGra {
    qint64 gra = 0;
    QDateTime rozpoczeta{};
    // When it began, as the log says it: "16.12.2026 20:14".
    QString data{};
    // "16.12.2026 20:14: Ala 212, Ola 198, Komputer 1 187 (ruch 23)": the seats' names and
    // scores now, and the turns played so far (moves, exchanges and passes); ", w toku w innej
    // kopii" after it while another copy plays it.
    QString opis{};
    // Another copy of the program plays it now (Roszczenie): it cannot be taken up here.
    bool wInnejKopii = false;
};

// A seat as the host last knew it: its key, hashed, and the address it last played from.
struct ZnaneMiejsce {
    int miejsce = 0;
    QString skrotKlucza{};
    QString adres{};
};

class Archiwum {
public:
    explicit Archiwum(const Baza& baza) : baza(baza) {}

    // The games this copy hosted that started and did not finish and whose state reads back
    // whole, newest first, each marked when another copy plays it now.
    std::vector<PrzerwanaGra> Przerwane() const;
    // The state after the game's last committed event.
    std::optional<StanGry> OstatniStan(qint64 gra) const;
    // The seats the host knew in the game, for it to recognise their players when it resumes it.
    std::vector<ZnaneMiejsce> ZnaneMiejsca(qint64 gra) const;
    // Every event of the game in order; nothing when one of them does not read back.
    std::vector<Zdarzenie> Zdarzenia(qint64 gra) const;
    // A game that started, with when it began and every event; nothing when it does not read back.
    std::optional<Partia> Gra(qint64 gra) const;

private:
    const Baza& baza;
};
