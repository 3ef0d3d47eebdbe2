#include "dziennik/Usterka.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QStorageInfo>

namespace {

// SQLite's primary result codes (the low byte of an extended code).
enum KodSqlite {
    kPerm = 3, kBusy = 5, kLocked = 6, kReadOnly = 8, kIoErr = 10, kCorrupt = 11, kFull = 13, kCantOpen = 14,
    kConstraint = 19, kNotADb = 26
};

// A failed read or write on a disk with next to nothing free is the full disk: SQLite says
// "disk I/O error" when it cannot grow its shared-memory index.
bool DiskFull(const QString& sciezka)
{
    constexpr qint64 kAlmostNothing = 256 * 1024;
    const QStorageInfo disk(QFileInfo(sciezka).absolutePath());
    return disk.isValid() && disk.bytesAvailable() < kAlmostNothing;
}

QString Opis(Usterka::Rodzaj rodzaj, const QString& sciezka, const QString& szczegol)
{
    const QString plik = QDir::toNativeSeparators(sciezka);
    switch (rodzaj) {
    case Usterka::Rodzaj::Brak: return {};
    case Usterka::Rodzaj::Folder:
        return QStringLiteral("nie można pisać w folderze %1").arg(QDir::toNativeSeparators(QFileInfo(sciezka).path()));
    case Usterka::Rodzaj::Katalog: return QStringLiteral("w miejscu pliku %1 jest folder").arg(plik);
    case Usterka::Rodzaj::Uszkodzony: return QStringLiteral("plik %1 jest uszkodzony").arg(plik);
    case Usterka::Rodzaj::Zajety: return QStringLiteral("plik %1 jest zajęty przez inną kopię programu").arg(plik);
    case Usterka::Rodzaj::BrakMiejsca: return QStringLiteral("brak miejsca na dysku dla pliku %1").arg(plik);
    case Usterka::Rodzaj::NowszaWersja: return QStringLiteral("plik %1 zapisała nowsza wersja programu").arg(plik);
    case Usterka::Rodzaj::Obcy: return QStringLiteral("plik %1 nie jest plikiem gier Plytkon").arg(plik);
    case Usterka::Rodzaj::WInnejKopii: return QStringLiteral("gra jest w toku w innej kopii programu");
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
    switch (blad.nativeErrorCode().toInt() & 0xFF) {
    case kBusy:
    case kLocked: return {Rodzaj::Zajety, sciezka};
    case kFull: return {Rodzaj::BrakMiejsca, sciezka};
    case kIoErr:
        if (DiskFull(sciezka))
            return {Rodzaj::BrakMiejsca, sciezka};
        break;
    case kConstraint: return {Rodzaj::WInnejKopii, sciezka}; // another copy wrote the same game's events
    case kCorrupt:
    case kNotADb: return {Rodzaj::Uszkodzony, sciezka};
    case kPerm:
    case kReadOnly:
    case kCantOpen: return {Rodzaj::Folder, sciezka};
    default: break;
    }
    // The database's own words are English and name its statements: a player sees the code.
    return {Rodzaj::Inna, sciezka, QStringLiteral("kod %1").arg(blad.nativeErrorCode())};
}

namespace {

const QString kPrefix = QStringLiteral("Nie mogę zapisać gry: ");

} // namespace

QString Usterka::Komunikat() const { return kPrefix + reason; }

bool Usterka::JestKomunikatem(const QString& line) { return line.startsWith(kPrefix); }
