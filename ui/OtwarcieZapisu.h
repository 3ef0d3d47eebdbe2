#pragma once
// A game's record file opened in a replay of its own: read and checked on a thread of its own
// (net/PlikZapisu), so that the window and a game it may be hosting go on meanwhile. While it
// takes more than a moment, a box says so, and its "Anuluj" stops waiting for the file.

#include "ui/PowtorkaDlg.h"
#include "zapis/Partia.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QProgressDialog;
class QWidget;

class OtwarcieZapisu : public QObject {
    Q_OBJECT
public:
    // The file dialogs' filter of record files, for opening and saving alike.
    static inline const QString kPliki = QStringLiteral("Zapis partii (*.txt);;Wszystkie pliki (*)");

    // A record file read into a game; nothing, with the message that says why, when it cannot be
    // read or is no record (the first bad line named).
    static std::optional<Partia> Czytaj(const QString& path, QString& blad);
    // Asks for a record file and opens it beside the parent.
    static void Wybierz(QWidget* parent);
    // Opens `path` beside the parent: its replay (PowtorkaDlg::Pokaz), or a box that says why it
    // is no record. The opening ends itself when it is done, cancelled, or the parent closes.
    static OtwarcieZapisu* Otworz(QWidget* parent, const QString& path);

    // Stops waiting for the file, as "Anuluj" does.
    void Anuluj();

signals:
    // The replay opened, or nothing when the file is refused or the waiting cancelled.
    void Otwarto(PowtorkaDlg* replay);

private:
    OtwarcieZapisu(QWidget* parent, const QString& path);
    void Done(const std::optional<Partia>& game, const QString& blad);

    QPointer<QWidget> parent;
    QProgressDialog* waiting = nullptr;
    bool done = false;
};
