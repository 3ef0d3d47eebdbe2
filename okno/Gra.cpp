#include "okno/Gra.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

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
    const auto stateOf = [](const QString& path) -> QString {
        std::error_code error;
        const std::filesystem::path file = path.toStdString();
        const auto size = std::filesystem::file_size(file, error);
        if (error)
            return QStringLiteral("-");
        const auto changed = std::filesystem::last_write_time(file, error).time_since_epoch().count();
        return error ? QStringLiteral("-") : QStringLiteral("%1@%2").arg(size).arg(changed);
    };
    const QString file = GamesFile();
    const QString state = stateOf(file);
    return state == QStringLiteral("-") ? QString() : state + u' ' + stateOf(file + QStringLiteral("-wal"));
}
