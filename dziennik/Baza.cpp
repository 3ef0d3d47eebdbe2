#include "dziennik/Baza.h"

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
    if (fault.rodzaj() != Usterka::Rodzaj::Uszkodzony || uszkodzony != Uszkodzony::OdlozNaBok)
        return;
    Zamknij();
    setAside = OdlozNaBok();
    if (!setAside.isEmpty())
        fault = Otworz();
}

Baza::~Baza() { Zamknij(); }

QString Baza::KomunikatOdlozenia() const
{
    if (setAside.isEmpty())
        return {};
    return QStringLiteral("Plik gier był uszkodzony; przeniesiono go do %1").arg(QDir::toNativeSeparators(setAside));
}

QSqlDatabase Baza::Polaczenie() const { return QSqlDatabase::database(connection, false); }

Usterka Baza::Otworz()
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return {Usterka::Rodzaj::Folder, path};
    QSqlDatabase polaczenie = QSqlDatabase::addDatabase(kDriver, connection);
    polaczenie.setDatabaseName(path);
    polaczenie.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(static_cast<int>(kCzekanieMs)));
    if (!polaczenie.open())
        return Usterka::Z(polaczenie.lastError(), path);
    const Usterka usterka = Sprawdz(polaczenie);
    if (usterka)
        polaczenie.close();
    return usterka;
}

// Reads before it writes: a damaged file or one of a newer version is left exactly as it was.
Usterka Baza::Sprawdz(QSqlDatabase& polaczenie)
{
    QSqlError error;
    const std::optional<QString> version = Value(polaczenie, QStringLiteral("PRAGMA user_version"), error);
    if (!version)
        return Usterka::Z(error, path);
    const int wersja = version->toInt();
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
