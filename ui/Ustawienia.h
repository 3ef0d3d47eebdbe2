#pragma once
// What the program keeps between runs: the connection dialog's answers, the vote question's
// setting and the computer player's level. One INI file in the user's configuration folder
// (QStandardPaths); Qt writes it whole through a temporary file, so a kill never leaves half of
// it. A file that cannot be read is never overwritten: it is set aside under another name, and
// the window says so.

#include "rules/Zasady.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <utility>

class Ustawienia {
public:
    // The connection dialog's answers at its last OK.
    struct Connection {
        int role = 0; // 0 host, 1 client
        QString playerName;
        QString serverAddress;
        int port = 0;
        Zasady rules;
    };

    // The file in the folder QStandardPaths gives for the program's settings.
    Ustawienia();

    // Nothing the first time, or when the file could not be read.
    std::optional<Connection> LastConnection();
    void KeepConnection(const Connection& connection);

    // "Nie pytaj o słowa ze słownika" as the player left it; nothing until the player chose.
    std::optional<bool> SkipsListedWords();
    void KeepSkipsListedWords(bool skip);

    // The computer player's level chosen last in the menu of "Dodaj komputer"; nothing until one was.
    std::optional<int> ComputerLevel();
    void KeepComputerLevel(int level);

    // Where an unreadable file was set aside; empty when none was.
    const QString& SetAsideAs() const { return setAsideAs; }
    const QString& File() const { return file; }

private:
    // Whether the file can be read (a missing one can); one that cannot is set aside.
    bool Readable();
    void SetAside();
    // The value under the key, when the file can be read and holds it.
    std::optional<QVariant> Value(const QString& key);
    // The values written together, in one write of the file.
    void Keep(std::initializer_list<std::pair<QString, QVariant>> values);

    QString file;
    QString setAsideAs;
    bool writable = true; // false once a file that could not be read could not be moved either
};
