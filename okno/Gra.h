#pragma once
// The game beside the program's first window. The main window and everything it plays with
// (the network, the journal and the history, the replay with its chart, the home router) live
// in a module of their own, plytkon-gra.so, loaded when the connection dialog first needs it:
// at its OK, at "Historia…", or before it opens when the games' file may hold an unfinished
// game. So the dialog opens without loading any of their libraries.

#include "okno/Ustawienia.h"

#include <QCoreApplication>
#include <QString>

#include <utility>
#include <vector>

class QWidget;

// What the first connection dialog was answered with at OK.
struct Odpowiedzi {
    Ustawienia::Connection connection;
    qint64 resumeGame = 0; // the unfinished game chosen to resume; 0 for a new one
    // The settings file the program set aside before the dialog, since it could not be read;
    // empty when it could. The main window's log says so.
    QString settingsSetAsideAs;
};

// What the module does for the program: its one exported symbol, kEntry, gives this table.
struct Gra {
    // The game from the answers, in the main window; then the connection dialog again after a
    // connection that failed, and each new game asked for, until the last window closes.
    void (*play)(const Odpowiedzi& answers);
    // The host's unfinished games in the user's games' file, newest first, each with its text
    // for the connection dialog's list.
    std::vector<std::pair<qint64, QString>> (*unfinishedGames)();
    // The history window beside the parent.
    void (*showHistory)(QWidget* parent);

    static constexpr char kEntry[] = "plytkon_gra";
    // The module's file, and where the install puts it from the program's own folder.
    static constexpr char kModule[] = PLYTKON_MODULE;
    static constexpr char kInstalledFolder[] = PLYTKON_MODULE_FOLDER;

    // The module's file: beside the program in the build folder, else in the installed folder;
    // empty when neither holds it.
    static QString ModuleFile(const QString& programFolder = QCoreApplication::applicationDirPath());
    // The game, its module loaded the first time it is asked for and kept until the program
    // ends; nullptr when it cannot be loaded, and `error` says why.
    static const Gra* Load(QString& error, const QString& programFolder = QCoreApplication::applicationDirPath());
    // The user's games' file, as the journal names it (Baza::PlikGracza; a test keeps the two
    // one): while there is none, no game is unfinished, and the dialog needs no module to know it.
    static QString GamesFile();
    // The games' file as it is now: the size and the last change of the file and of its
    // write-ahead log; empty when there is no file. Every game recorded since changes it, so the
    // state in which the game last found no unfinished game (Ustawienia) spares the next start
    // the reading of the file.
    static QString GamesFileState();
};

// The module's entry, found by name (Gra::kEntry).
extern "C" const Gra* plytkon_gra();
