// Draws the program's icon into the PNG files of the desktop's menu entry, one for each side
// given: FOLDER/<side>x<side>/apps/plytkon.png. Usage: plytkon_ikony FOLDER SIDE...
// Run at build time, on the offscreen platform.

#include "okno/Obrazki.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        QTextStream(stderr) << "Usage: plytkon_ikony FOLDER SIDE...\n";
        return 2;
    }
    const QDir root(arguments.at(1));
    for (const QString& side : arguments.mid(2)) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(side);
        const QPixmap icon = obrazki::IconPicture(side.toInt(), 1.0);
        if (icon.isNull() || !root.mkpath(folder) || !icon.save(root.filePath(folder + QStringLiteral("/plytkon.png")))) {
            QTextStream(stderr) << "Cannot write the icon of side " << side << " into " << root.path() << "\n";
            return 1;
        }
    }
    return 0;
}
