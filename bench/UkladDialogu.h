#pragma once
// A dialog's widgets as plain values, written to a file and read back, so that the start-up
// reference can show a bare Qt dialog with the same widgets, places and texts as the program's
// first window without any of the program's code.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

namespace uklad_dialogu {

struct Kontrolka {
    QString kind;      // the Qt class: QLabel, QLineEdit, QPushButton, ...; "QDialog" for the dialog
    int parent = -1;   // the index of the widget it lies on; -1 for the dialog
    QRect place;       // the dialog's on the screen, the others' on their parent
    QString text;      // a caption, a line's text, a title
    QStringList items; // a drop-down's
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    bool isDefault = false;
    int fontPixels = 0; // the dialog's font, set on the dialog alone
    int flags = 0;      // the dialog's window flags
    int buddy = -1;     // a label's, by its index
};

// The dialog first, then its widgets in their creation order.
std::vector<Kontrolka> Read(const QDialog& dialog);
bool Write(const std::vector<Kontrolka>& widgets, const QString& path);
std::vector<Kontrolka> Load(const QString& path);
// A bare dialog made of them, every widget a plain Qt one.
void Build(const std::vector<Kontrolka>& widgets, QDialog& dialog);

} // namespace uklad_dialogu
