/*
 * Turns a failure of the games' file into a kind the program can test and a Polish reason for
 * people. A database error is sorted by its SQLite code, and the constructor then builds the text
 * once from kind, path and detail.
 */
#include "dziennik/Usterka.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

namespace {

// SQLite's primary result codes (the low byte of an extended code).
enum KodSqlite { kPerm = 3, kBusy = 5, kLocked = 6, kReadOnly = 8, kCorrupt = 11, kFull = 13, kCantOpen = 14, kNotADb = 26 };

QString Opis(Usterka::Rodzaj rodzaj, const QString& sciezka, const QString& szczegol)
{
    const QString plik = QDir::toNativeSeparators(sciezka);
    switch (rodzaj) {
    case Usterka::Rodzaj::Brak: return {};
    // The path is the file's, so its parent folder is what gets named.
    case Usterka::Rodzaj::Folder:
        return QStringLiteral("nie można pisać w folderze %1").arg(QDir::toNativeSeparators(QFileInfo(sciezka).path()));
    case Usterka::Rodzaj::Uszkodzony: return QStringLiteral("plik %1 jest uszkodzony").arg(plik);
    case Usterka::Rodzaj::Zajety: return QStringLiteral("plik %1 jest zajęty przez inną kopię programu").arg(plik);
    case Usterka::Rodzaj::BrakMiejsca: return QStringLiteral("brak miejsca na dysku dla pliku %1").arg(plik);
    case Usterka::Rodzaj::NowszaWersja: return QStringLiteral("plik %1 zapisała nowsza wersja programu").arg(plik);
    // Both values go into one arg call, so a "%2" within the path is not replaced by the detail.
    case Usterka::Rodzaj::Inna: return QStringLiteral("błąd pliku %1 (%2)").arg(plik, szczegol);
    }
    return {};
}

} // namespace

Usterka::Usterka(Rodzaj rodzaj, const QString& sciezka, const QString& szczegol)
    : kind(rodzaj), reason(Opis(rodzaj, sciezka, szczegol))
{
}

Usterka Usterka::Z(const QSqlError& blad, const QString& sciezka)
{
    // The mask drops the extended part: 517 & 0xFF is 5, kBusy, so Zajety. A code that is not a
    // number becomes 0 and ends as Inna with the database's own text.
    switch (blad.nativeErrorCode().toInt() & 0xFF) {
    case kBusy:
    case kLocked: return {Rodzaj::Zajety, sciezka};
    case kFull: return {Rodzaj::BrakMiejsca, sciezka};
    case kCorrupt:
    case kNotADb: return {Rodzaj::Uszkodzony, sciezka};
    case kPerm:
    case kReadOnly:
    case kCantOpen: return {Rodzaj::Folder, sciezka};
    default: return {Rodzaj::Inna, sciezka, blad.databaseText()};
    }
}

QString Usterka::Komunikat() const { return QStringLiteral("Nie mogę zapisać gry: ") + reason; }
