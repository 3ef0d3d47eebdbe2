#pragma once
// The main window's size kept from one run to the next, and whether it was maximised, among
// the settings the program keeps for its user (QSettings, in the user's configuration folder;
// Qt writes the file whole through a temporary one, so a kill never leaves half of it). A file
// that cannot be read is never written over: it is set aside under another name, and the
// window says so.

#include <QSize>
#include <QString>

#include <optional>

class RozmiarOkna {
public:
    QSize size; // the size it has when not maximised
    bool maximised = false;

    // The size the window had when it last closed; nothing the first time, or when the
    // settings could not be read: they are then set aside, and `setAsideAs` names the file.
    // Qt tells of a file it cannot read only to the first reader in the process, so this
    // comes before anything else reads the settings.
    static std::optional<RozmiarOkna> Last(QString& setAsideAs);
    // Kept for the next run; settings that cannot be read are set aside first, and are left
    // as they are when they cannot be moved.
    void Keep() const;

    // The file of the program's settings.
    static QString File();
};
