#pragma once
// The games' file: one SQLite file, opened with write-ahead logging and a full sync at every
// commit, so that a killed program leaves its last committed event; checked before anything is
// written to it and brought up to the current tables. A file that cannot be used is left as it
// is and says why; a damaged one is set aside, never deleted, when a new game asks for it. A
// file that is not ours (another program's tables, or a link out of its folder) is never
// written: it stays as it is and the games go to a file of our own beside it. On a full disk
// the file is still read, through a connection that needs nothing written (and keeps other
// copies out of the file while it is open).

#include "dziennik/Usterka.h"

#include <memory>

#include <QSqlDatabase>
#include <QString>

class Pisarz;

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

    // No fault: the file can be read and written (read alone on a full disk).
    bool Dziala() const { return !fault; }
    const Usterka& Blad() const { return fault; }
    // Why nothing can be written to the file now: its fault, or the full disk it is read from.
    const Usterka& BladZapisu() const { return fault ? fault : readOnly; }
    // Where a damaged file was moved before a new one was made in its place; empty when none was.
    const QString& Odlozony() const { return setAside; }
    // The file of another program that was left alone at the path asked for; empty when none was.
    const QString& Obcy() const { return foreign; }
    // The log's line saying either; empty when nothing was set aside or left alone.
    QString KomunikatOdlozenia() const;

    // The file in use: the path asked for, or our own beside a file that is not ours.
    const QString& Sciezka() const { return path; }
    // The connection, once this program's journals have written what they were handed to the
    // file (Pisarz), so that a read sees every event recorded before it.
    QSqlDatabase Polaczenie() const;
    // The file's writer, made at the first journal's asking; the last of the file and its
    // journals to go waits for it to write what it still holds.
    std::shared_ptr<Pisarz> Zapisujacy();

private:
    Usterka Otworz();
    // The file at the path is not ours: it stays, and our own beside it is opened instead.
    Usterka OtworzObok();
    // On a full disk: the file read without anything written (no shared index, no changes).
    Usterka OtworzDoCzytania();
    Usterka Sprawdz(QSqlDatabase& polaczenie);
    void Zamknij();
    // Moves the file and its log files to a free name beside it; the new path, or empty.
    QString OdlozNaBok() const;

    QString path;
    QString connection;
    Uszkodzony mode;
    Usterka fault;
    Usterka readOnly;
    QString setAside;
    QString foreign;
    std::shared_ptr<Pisarz> writer;
};
