/*
 * Finds a data file by trying the program's folder first and the shared folder second, so a copy
 * beside the program wins, and returns an empty string when neither holds a file.
 */
#include "net/Dane.h"

#include <QDir>
#include <QFileInfo>

namespace dane {

QString DataFile(const QString& name, const QString& programFolder)
{
    const QDir program(programFolder);
    const QString beside = program.filePath(name);
    const QString installed = program.filePath(QStringLiteral("../share/plytkon/") + name);
    for (const QString& path : {beside, installed}) {
        if (QFileInfo(path).isFile())
            return QDir::cleanPath(path);
    }
    return {};
}

} // namespace dane
