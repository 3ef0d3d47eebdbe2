#pragma once
// The games' file: one SQLite file, opened with write-ahead logging and a full sync at every
// commit, so that a killed program leaves its last committed event; checked before anything is
// written to it and brought up to the current tables. A file that cannot be used is left as it
// is and says why; a damaged one is set aside, never deleted, when a new game asks for it.

#include "dziennik/Usterka.h"

#include <QSqlDatabase>
#include <QString>

class Baza {
public:
    // What to do with a damaged file: leave it (reading the list of games), or move it aside
    // and begin a new one in its place (a new game is about to be recorded). The history only
    // reads and does not check every page first (a file of thousands of games takes a second):
    // a damaged page shows when a read fails.
    enum class Uszkodzony { Zostaw, OdlozNaBok, ZostawBezSprawdzania };

    // plytkon.sqlite in the user's data folder (~/.local/share/plytkon/), whichever program asks.
    static QString PlikGracza();
    // Longest a statement waits for another copy's write to end: with the last try and a busy
    // machine's late wake-ups the window is held up less than 100 ms.
    static constexpr double kCzekanieMs = 80;

    explicit Baza(const QString& sciezka, Uszkodzony uszkodzony = Uszkodzony::Zostaw);
    ~Baza();
    Baza(const Baza&) = delete;
    Baza& operator=(const Baza&) = delete;

    // No fault: the file can be read and written.
    bool Dziala() const { return !fault; }
    const Usterka& Blad() const { return fault; }
    // Where a damaged file was moved before a new one was made in its place; empty when none was.
    const QString& Odlozony() const { return setAside; }
    // The log's line saying so; empty when nothing was set aside.
    QString KomunikatOdlozenia() const;

    const QString& Sciezka() const { return path; }
    QSqlDatabase Polaczenie() const;

private:
    Usterka Otworz();
    Usterka Sprawdz(QSqlDatabase& polaczenie);
    void Zamknij();
    // Moves the file and its log files to a free name beside it; the new path, or empty.
    QString OdlozNaBok() const;

    QString path;
    QString connection;
    Uszkodzony mode;
    Usterka fault;
    QString setAside;
};
