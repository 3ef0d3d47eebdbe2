#pragma once
// Why the games' file cannot be written, in the one Polish reason the host's log gives after
// "Nie mogę zapisać gry: ", never the database's own words. A lasting fault leaves the game
// playing on without saving; a file held by another copy is waited for.

#include <QString>

class QSqlError;

class Usterka {
public:
    enum class Rodzaj {
        Brak,         // the file works
        Folder,       // the data folder cannot be made or written in
        Katalog,      // a folder stands where the file should be
        Uszkodzony,   // not a database, or its check finds damage
        Zajety,       // another copy of the program holds it: the writer tries again until it is free
        BrakMiejsca,  // the disk is full
        NowszaWersja, // a newer version of the program wrote it
        WInnejKopii,  // the game is being played in another copy, which records it
        Obcy,         // another program's file, where ours should be
        Inna,         // anything else the database says (its code, never its text)
    };

    Usterka() = default;
    Usterka(Rodzaj rodzaj, const QString& sciezka, const QString& szczegol = {});
    // What a failed statement on the file means.
    static Usterka Z(const QSqlError& blad, const QString& sciezka);

    Rodzaj rodzaj() const { return kind; }
    explicit operator bool() const { return kind != Rodzaj::Brak; }
    const QString& Powod() const { return reason; }
    // The host's log line: "Nie mogę zapisać gry: " and the reason.
    QString Komunikat() const;
    // The line is such a line: the game is not being kept.
    static bool JestKomunikatem(const QString& line);

private:
    Rodzaj kind = Rodzaj::Brak;
    QString reason;
};
