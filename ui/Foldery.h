#pragma once
// Where the file dialogs start: each kind of file in the folder the last of its kind was opened
// from or saved in, the first time in the user's documents (records) or pictures (board
// pictures), never in the program's working folder.

#include <QString>

class QWidget;

class Foldery {
public:
    enum class Rodzaj { Zapisy, Obrazy };

    // The folder a dialog for this kind of file starts in.
    static QString Start(Rodzaj kind);
    // A file of this kind was opened or saved: its folder is the next dialog's start.
    static void Chosen(Rodzaj kind, const QString& path);

    // The file dialogs themselves, started in Start's folder (the file `name` proposed there);
    // an empty path when the player cancels.
    static QString Open(QWidget* parent, Rodzaj kind, const QString& caption, const QString& filter);
    static QString Save(QWidget* parent, Rodzaj kind, const QString& caption, const QString& name,
                        const QString& filter);
};
