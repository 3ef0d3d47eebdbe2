#include "okno/Ustawienia.h"

#include <QDateTime>
#include <QFile>
#include <QSettings>

namespace {

// The program's settings are the user's, under the program's own name.
const QString kOwner = QStringLiteral("plytkon");
const QString kRole = QStringLiteral("polaczenie/rola");
const QString kName = QStringLiteral("polaczenie/imie");
const QString kAddress = QStringLiteral("polaczenie/adres");
const QString kPort = QStringLiteral("polaczenie/port");
const QString kRules = QStringLiteral("polaczenie/zasady");
const QString kTimeLimit = QStringLiteral("polaczenie/czas_na_gracza");
const QString kSkipListed = QStringLiteral("glosowanie/nie_pytaj_o_slowa_ze_slownika");
const QString kComputerLevel = QStringLiteral("komputer/poziom");
const QString kNotifications = QStringLiteral("wezwania/powiadomienia");
const QString kSound = QStringLiteral("wezwania/dzwiek");
const QString kWithoutUnfinished = QStringLiteral("dziennik/bez_przerwanych");
const QString kWindows = QStringLiteral("okna/");
const QString kFolders = QStringLiteral("foldery/");

} // namespace

QString Ustawienia::Owner() { return kOwner; }

QString Ustawienia::File() { return QSettings(kOwner, kOwner).fileName(); }

bool Ustawienia::ReadableOrSetAside(QString& setAsideAs)
{
    return QSettings(kOwner, kOwner).status() == QSettings::NoError || SetAside(setAsideAs);
}

// Named after the moment, so that one set aside earlier stays too.
bool Ustawienia::SetAside(QString& setAsideAs)
{
    const QString file = File();
    const QString aside =
        file + QStringLiteral(".nieczytelny-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QFile::rename(file, aside))
        return false;
    setAsideAs = aside;
    return true;
}

std::optional<Ustawienia::Connection> Ustawienia::LastConnection()
{
    const std::optional<QVariant> role = Value(kRole);
    if (!role)
        return std::nullopt;
    const QSettings settings(kOwner, kOwner);
    const std::optional<Zasady> rules = Zasady::Decode(settings.value(kRules).toString().toStdString());
    const std::optional<LimitCzasu> limit = LimitCzasu::Decode(settings.value(kTimeLimit).toString().toStdString());
    return Connection{role->toInt() == 1 ? 1 : 0, settings.value(kName).toString(), settings.value(kAddress).toString(),
                      settings.value(kPort).toInt(), rules.value_or(Zasady{}), limit.value_or(LimitCzasu{})};
}

void Ustawienia::KeepConnection(const Connection& connection)
{
    Keep({{kRole, connection.role},
          {kName, connection.playerName},
          {kAddress, connection.serverAddress},
          {kPort, connection.port},
          {kRules, QString::fromStdString(connection.rules.Encode())},
          {kTimeLimit, QString::fromStdString(connection.timeLimit.Encode())}});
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

std::optional<QByteArray> Ustawienia::WindowState(const QString& window)
{
    const std::optional<QVariant> state = Value(kWindows + window);
    return state ? std::optional<QByteArray>(state->toByteArray()) : std::nullopt;
}

void Ustawienia::KeepWindowState(const QString& window, const QByteArray& state) { Keep({{kWindows + window, state}}); }

std::optional<QString> Ustawienia::LastFolder(const QString& kind)
{
    const std::optional<QVariant> folder = Value(kFolders + kind);
    return folder ? std::optional<QString>(folder->toString()) : std::nullopt;
}

void Ustawienia::KeepLastFolder(const QString& kind, const QString& folder) { Keep({{kFolders + kind, folder}}); }

bool Ustawienia::CallsWithNotifications() { return Value(kNotifications).value_or(true).toBool(); }

void Ustawienia::KeepCallsWithNotifications(bool on) { Keep({{kNotifications, on}}); }

bool Ustawienia::CallsWithSound() { return Value(kSound).value_or(true).toBool(); }

void Ustawienia::KeepCallsWithSound(bool on) { Keep({{kSound, on}}); }

QString Ustawienia::GamesFileWithoutUnfinished() { return Value(kWithoutUnfinished).value_or(QVariant()).toString(); }

void Ustawienia::KeepGamesFileWithoutUnfinished(const QString& state) { Keep({{kWithoutUnfinished, state}}); }

std::optional<QVariant> Ustawienia::Value(const QString& key)
{
    QString setAsideAs; // the window's first reader has said so already
    if (!ReadableOrSetAside(setAsideAs) || !setAsideAs.isEmpty())
        return std::nullopt;
    const QSettings settings(kOwner, kOwner);
    return settings.contains(key) ? std::optional<QVariant>(settings.value(key)) : std::nullopt;
}

void Ustawienia::Keep(std::initializer_list<std::pair<QString, QVariant>> values)
{
    QString setAsideAs;
    if (!ReadableOrSetAside(setAsideAs))
        return;
    QSettings settings(kOwner, kOwner);
    for (const auto& [key, value] : values)
        settings.setValue(key, value);
}
