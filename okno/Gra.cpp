#include "okno/Gra.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// A file's size and last change; nothing when there is no such file.
std::optional<QString> StateOf(const QString& path)
{
    std::error_code error;
    const std::filesystem::path file = QFile::encodeName(path).toStdString();
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return std::nullopt;
    const auto changed = std::filesystem::last_write_time(file, error).time_since_epoch().count();
    if (error)
        return std::nullopt;
    return QStringLiteral("%1@%2").arg(size).arg(changed);
}

} // namespace

QString Gra::ModuleFile(const QString& programFolder)
{
    const QDir program(programFolder);
    const QString name = QString::fromLatin1(kModule);
    for (const QString& path : {program.filePath(name), program.filePath(QString::fromLatin1(kInstalledFolder) + u'/' + name)}) {
        if (QFileInfo(path).isFile())
            return QDir::cleanPath(path);
    }
    return {};
}

const Gra* Gra::Load(QString& error, const QString& programFolder)
{
    // Never unloaded: the windows it made may outlive any caller.
    static QLibrary module;
    static const Gra* game = nullptr;
    if (game)
        return game;
    const QString file = ModuleFile(programFolder);
    if (file.isEmpty()) {
        error = QStringLiteral("brak pliku %1").arg(QString::fromLatin1(kModule));
        return nullptr;
    }
    module.setFileName(file);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    const auto entry = reinterpret_cast<decltype(&plytkon_gra)>(module.resolve(kEntry));
    if (!entry) {
        error = module.errorString();
        return nullptr;
    }
    game = entry();
    return game;
}

QString Gra::GamesFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/plytkon/plytkon.sqlite");
}

QString Gra::GamesFileState()
{
    const QString file = GamesFile();
    const std::optional<QString> games = StateOf(file);
    return games ? *games + u' ' + StateOf(file + QStringLiteral("-wal")).value_or(QStringLiteral("-")) : QString();
}
