#pragma once
// What the program keeps between runs: the main window's size, and whether it was maximised.
// One INI file in the user's configuration folder (QStandardPaths); Qt writes it whole through
// a temporary file, so a kill never leaves half of it. A file that cannot be read is never
// overwritten: it is set aside under another name, and the window says so.

#include <QSize>
#include <QString>

#include <optional>

class Ustawienia {
public:
    struct WindowSize {
        QSize size; // the size it has when not maximised
        bool maximised = false;
    };

    // The file in the folder QStandardPaths gives for the program's settings.
    Ustawienia();

    // The size the window last had; nothing the first time, or when the file could not be read.
    std::optional<WindowSize> LastWindowSize();
    void KeepWindowSize(const WindowSize& window);

    // Where an unreadable file was set aside; empty when none was.
    const QString& SetAsideAs() const { return setAsideAs; }
    const QString& File() const { return file; }

private:
    // Whether the file can be read (a missing one can); one that cannot is set aside.
    bool Readable();
    void SetAside();

    QString file;
    QString setAsideAs;
    bool writable = true; // false once a file that could not be read could not be moved either
};
