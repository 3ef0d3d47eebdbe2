#include "dziennik/Baza.h"

#include "dziennik/Pisarz.h"
#include "dziennik/Schemat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>

#include <atomic>
#include <optional>

namespace {

const QString kDriver = QStringLiteral("QSQLITE");
// The files SQLite keeps beside the database in write-ahead mode.
const QStringList kLogSuffixes = {QStringLiteral("-wal"), QStringLiteral("-shm")};
// Our own file beside one that is not ours.
const QString kOwnFileBeside = QStringLiteral("plytkon-gry.sqlite");

QString NewConnectionName()
{
    static std::atomic<int> count = 0;
    return QStringLiteral("plytkon-baza-%1").arg(++count);
}

// The first column of the statement's first row, or the statement's error.
std::optional<QString> Value(QSqlDatabase& connection, const QString& statement, QSqlError& error)
{
    QSqlQuery query(connection);
    if (!query.exec(statement) || !query.next()) {
        error = query.lastError();
        return std::nullopt;
    }
    return query.value(0).toString();
}

// The file or one of SQLite's beside it is a link that leads out of the file's folder (or
// nowhere): writing through it would write somewhere else.
bool LeadsOutOfItsFolder(const QString& path)
{
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    for (const QString& suffix : QStringList{QString()} + kLogSuffixes) {
        const QFileInfo file(path + suffix);
        if (!file.isSymLink())
            continue;
        const QString target = file.canonicalFilePath();
        if (target.isEmpty() || QFileInfo(target).absolutePath() != folder)
            return true;
    }
    return false;
}

// Ours: our marker, or no marker and either no tables yet or our tables at a version of ours.
bool Ours(QSqlDatabase& connection, int version, QSqlError& error)
{
    const std::optional<QString> marker = Value(connection, QStringLiteral("PRAGMA application_id"), error);
    const std::optional<QString> tables = Value(
        connection,
        QStringLiteral("SELECT count(*) || ' ' || count(CASE WHEN name IN ('games', 'events') THEN 1 END)"
                       " FROM sqlite_master WHERE type = 'table'"),
        error);
    if (!marker || !tables)
        return false;
    if (marker->toInt() == schemat::kZnak)
        return true;
    const QStringList counts = tables->split(u' ');
    return marker->toInt() == 0 && (counts[0] == QStringLiteral("0") || (version >= 1 && counts[1] == QStringLiteral("2")));
}

} // namespace

QString Baza::PlikGracza()
{
    // The folder AppDataLocation names for the program plytkon, so that every program of the
    // game finds the same file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/plytkon/plytkon.sqlite");
}

Baza::Baza(const QString& sciezka, Uszkodzony uszkodzony)
    : path(sciezka), connection(NewConnectionName()), mode(uszkodzony)
{
    fault = Otworz();
    if (fault.rodzaj() == Usterka::Rodzaj::BrakMiejsca && uszkodzony != Uszkodzony::OdlozNaBok)
        fault = OtworzDoCzytania();
    if (fault.rodzaj() != Usterka::Rodzaj::Uszkodzony || uszkodzony != Uszkodzony::OdlozNaBok)
        return;
    Zamknij();
    setAside = OdlozNaBok();
    if (!setAside.isEmpty())
        fault = Otworz();
}

Baza::~Baza()
{
    writer.reset();
    Zamknij();
}

std::shared_ptr<Pisarz> Baza::Zapisujacy()
{
    if (!writer)
        writer = Pisarz::Dla(path);
    return writer;
}

QString Baza::KomunikatOdlozenia() const
{
    if (!foreign.isEmpty())
        return QStringLiteral("Plik %1 nie jest plikiem gier Plytkon: zostaje bez zmian, a gry zapisuję w %2")
            .arg(QDir::toNativeSeparators(foreign), QDir::toNativeSeparators(path));
    if (setAside.isEmpty())
        return {};
    return QStringLiteral("Plik gier był uszkodzony; przeniesiono go do %1").arg(QDir::toNativeSeparators(setAside));
}

QSqlDatabase Baza::Polaczenie() const
{
    Pisarz::CzekajNa(path);
    return QSqlDatabase::database(connection, false);
}

Usterka Baza::Otworz()
{
    const QFileInfo file(path);
    if (!QDir().mkpath(file.path()))
        return {Usterka::Rodzaj::Folder, path};
    if (file.isDir())
        return {Usterka::Rodzaj::Katalog, path};
    if (LeadsOutOfItsFolder(path))
        return OtworzObok();
    QSqlDatabase polaczenie = QSqlDatabase::addDatabase(kDriver, connection);
    polaczenie.setDatabaseName(path);
    polaczenie.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(static_cast<int>(kCzekanieMs)));
    if (!polaczenie.open())
        return Usterka::Z(polaczenie.lastError(), path);
    const Usterka usterka = Sprawdz(polaczenie);
    if (usterka)
        polaczenie.close();
    if (usterka.rodzaj() == Usterka::Rodzaj::Obcy)
        return OtworzObok();
    return usterka;
}

Usterka Baza::OtworzObok()
{
    if (!foreign.isEmpty())
        return {Usterka::Rodzaj::Obcy, path};
    Zamknij();
    foreign = path;
    path = QFileInfo(path).absoluteDir().filePath(kOwnFileBeside);
    return Otworz();
}

Usterka Baza::OtworzDoCzytania()
{
    Zamknij();
    QSqlDatabase polaczenie = QSqlDatabase::addDatabase(kDriver, connection);
    polaczenie.setDatabaseName(path);
    QSqlError error;
    // In exclusive mode the write-ahead log's index lives in the connection's memory, not in
    // a file beside the database that would have to grow; other copies wait until it closes.
    std::optional<QString> version;
    if (polaczenie.open() && Value(polaczenie, QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"), error))
        version = Value(polaczenie, QStringLiteral("PRAGMA user_version"), error);
    if (!version)
        return Usterka::Z(error.type() != QSqlError::NoError ? error : polaczenie.lastError(), path);
    readOnly = {Usterka::Rodzaj::BrakMiejsca, path};
    if (version->toInt() != schemat::kWersja)
        return readOnly;
    return {};
}

// Reads before it writes: a damaged file or one of a newer version is left exactly as it was.
Usterka Baza::Sprawdz(QSqlDatabase& polaczenie)
{
    QSqlError error;
    const std::optional<QString> version = Value(polaczenie, QStringLiteral("PRAGMA user_version"), error);
    if (!version)
        return Usterka::Z(error, path);
    const int wersja = version->toInt();
    const bool ours = Ours(polaczenie, wersja, error);
    if (error.type() != QSqlError::NoError)
        return Usterka::Z(error, path);
    if (!ours)
        return {Usterka::Rodzaj::Obcy, path};
    if (wersja > schemat::kWersja)
        return {Usterka::Rodzaj::NowszaWersja, path};
    if (mode != Uszkodzony::ZostawBezSprawdzania) {
        const std::optional<QString> check = Value(polaczenie, QStringLiteral("PRAGMA quick_check"), error);
        if (!check)
            return Usterka::Z(error, path);
        if (*check != QStringLiteral("ok"))
            return {Usterka::Rodzaj::Uszkodzony, path};
    }

    const std::optional<QString> mode = Value(polaczenie, QStringLiteral("PRAGMA journal_mode = WAL"), error);
    if (!mode)
        return Usterka::Z(error, path);
    if (*mode != QStringLiteral("wal"))
        return {Usterka::Rodzaj::Folder, path};
    QSqlQuery query(polaczenie);
    for (const char* setting : {"PRAGMA synchronous = FULL", "PRAGMA foreign_keys = ON"})
        if (!query.exec(QString::fromUtf8(setting)))
            return Usterka::Z(query.lastError(), path);
    if (wersja == schemat::kWersja)
        return {};

    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return Usterka::Z(query.lastError(), path);
    // Another copy may have brought the file up to date while this one waited.
    const std::optional<QString> now = Value(polaczenie, QStringLiteral("PRAGMA user_version"), error);
    if (now && now->toInt() < schemat::kWersja)
        error = schemat::Migruj(polaczenie, now->toInt(), schemat::kWersja);
    if (error.type() != QSqlError::NoError || !query.exec(QStringLiteral("COMMIT"))) {
        const Usterka usterka = Usterka::Z(error.type() != QSqlError::NoError ? error : query.lastError(), path);
        query.exec(QStringLiteral("ROLLBACK"));
        return usterka;
    }
    return {};
}

void Baza::Zamknij()
{
    if (!QSqlDatabase::contains(connection))
        return;
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
}

QString Baza::OdlozNaBok() const
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = QStringLiteral("%1.uszkodzony-%2").arg(path, stamp);
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QStringLiteral("%1.uszkodzony-%2-%3").arg(path, stamp).arg(n);
    if (!QFile::rename(path, target))
        return {};
    for (const QString& suffix : kLogSuffixes)
        if (QFileInfo::exists(path + suffix))
            QFile::rename(path + suffix, target + suffix);
    return target;
}
