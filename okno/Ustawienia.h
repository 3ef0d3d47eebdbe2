#pragma once
// What the program keeps for its user between runs, in the settings file of the user's own
// (QSettings, in the user's configuration folder; Qt writes the file whole through a temporary
// one, so a kill never leaves half of it): the connection dialog's answers, the vote question's
// setting, the computer player's level, the other windows' places, the file dialogs' folders
// and how the main window calls its player here, the main window's size in RozmiarOkna. A file
// that cannot be read is never written over: it is set aside under another name, and the window
// says so.

#include "rules/LimitCzasu.h"
#include "rules/Zasady.h"

#include <QByteArray>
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
        LimitCzasu timeLimit{};
    };

    // The file of the program's settings.
    static QString File();
    // The settings' organisation and application: the user's, under the program's own name.
    static QString Owner();
    // Whether the settings can be read now: they could, or they could not and have been set
    // aside, `setAsideAs` naming where. Qt tells of a file it cannot read only to the first
    // reader in the process.
    static bool ReadableOrSetAside(QString& setAsideAs);
    // Sets the file aside under a name of the moment; false when it cannot be moved.
    static bool SetAside(QString& setAsideAs);

    // Nothing the first time, or when the settings could not be read.
    static std::optional<Connection> LastConnection();
    static void KeepConnection(const Connection& connection);

    // "Nie pytaj o słowa ze słownika" as the player left it; nothing until the player chose.
    static std::optional<bool> SkipsListedWords();
    static void KeepSkipsListedWords(bool skip);

    // The computer player's level chosen last in the menu of "Dodaj komputer"; nothing until one was.
    static std::optional<int> ComputerLevel();
    static void KeepComputerLevel(int level);

    // A window's place and size and its parts' (QWidget::saveGeometry, QSplitter::saveState),
    // under the window's name, as it last closed; nothing until it has.
    static std::optional<QByteArray> WindowState(const QString& window);
    static void KeepWindowState(const QString& window, const QByteArray& state);

    // The folder a kind of file was last opened from or saved in; nothing until one was.
    static std::optional<QString> LastFolder(const QString& kind);
    static void KeepLastFolder(const QString& kind, const QString& folder);

    // Whether the main window calls its player with desktop notifications, and with a sound
    // (ui/Wezwania), as chosen in its menu; on until the player chose.
    static bool CallsWithNotifications();
    static void KeepCallsWithNotifications(bool on);
    static bool CallsWithSound();
    static void KeepCallsWithSound(bool on);

    // The state of the games' file (Gra::GamesFileState) in which the game last found no
    // unfinished game in it; empty until it has.
    static QString GamesFileWithoutUnfinished();
    static void KeepGamesFileWithoutUnfinished(const QString& state);

private:
    // The value under the key, when the settings can be read and hold it.
    static std::optional<QVariant> Value(const QString& key);
    // The values written together, in one write of the file; settings that cannot be read are
    // set aside first, and left as they are when they cannot be moved.
    static void Keep(std::initializer_list<std::pair<QString, QVariant>> values);
};
