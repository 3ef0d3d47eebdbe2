#include "ui/Ustawienia.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kRole = QStringLiteral("polaczenie/rola");
const QString kName = QStringLiteral("polaczenie/imie");
const QString kAddress = QStringLiteral("polaczenie/adres");
const QString kPort = QStringLiteral("polaczenie/port");
const QString kRules = QStringLiteral("polaczenie/zasady");
const QString kSkipListed = QStringLiteral("glosowanie/nie_pytaj_o_slowa_ze_slownika");
const QString kComputerLevel = QStringLiteral("komputer/poziom");

} // namespace

Ustawienia::Ustawienia()
    : file(QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
               .filePath(QStringLiteral("plytkon.ini")))
{
}

std::optional<Ustawienia::Connection> Ustawienia::LastConnection()
{
    if (!Readable())
        return std::nullopt;
    const QSettings settings(file, QSettings::IniFormat);
    if (!settings.contains(kRole))
        return std::nullopt;
    const std::optional<Zasady> rules = Zasady::Decode(settings.value(kRules).toString().toStdString());
    return Connection{settings.value(kRole).toInt() == 1 ? 1 : 0, settings.value(kName).toString(),
                      settings.value(kAddress).toString(), settings.value(kPort).toInt(), rules.value_or(Zasady{})};
}

void Ustawienia::KeepConnection(const Connection& connection)
{
    Keep({{kRole, connection.role},
          {kName, connection.playerName},
          {kAddress, connection.serverAddress},
          {kPort, connection.port},
          {kRules, QString::fromStdString(connection.rules.Encode())}});
}

std::optional<bool> Ustawienia::SkipsListedWords()
{
    const std::optional<QVariant> skip = Value(kSkipListed);
    return skip ? std::optional<bool>(skip->toBool()) : std::nullopt;
}

void Ustawienia::KeepSkipsListedWords(bool skip) { Keep({{kSkipListed, skip}}); }

std::optional<int> Ustawienia::ComputerLevel()
{
    const std::optional<QVariant> level = Value(kComputerLevel);
    return level ? std::optional<int>(level->toInt()) : std::nullopt;
}

void Ustawienia::KeepComputerLevel(int level) { Keep({{kComputerLevel, level}}); }

std::optional<QVariant> Ustawienia::Value(const QString& key)
{
    if (!Readable())
        return std::nullopt;
    const QSettings settings(file, QSettings::IniFormat);
    return settings.contains(key) ? std::optional<QVariant>(settings.value(key)) : std::nullopt;
}

void Ustawienia::Keep(std::initializer_list<std::pair<QString, QVariant>> values)
{
    Readable(); // a file that cannot be read is set aside first, and a new one written
    if (!writable)
        return;
    QSettings settings(file, QSettings::IniFormat);
    for (const auto& [key, value] : values)
        settings.setValue(key, value);
}

bool Ustawienia::Readable()
{
    if (QSettings(file, QSettings::IniFormat).status() == QSettings::NoError)
        return true;
    SetAside();
    return false;
}

// Named after the moment, so that an earlier one set aside stays too.
void Ustawienia::SetAside()
{
    const QString aside =
        file + QStringLiteral(".nieczytelny-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (QFile::rename(file, aside))
        setAsideAs = aside;
    else
        writable = false;
}
