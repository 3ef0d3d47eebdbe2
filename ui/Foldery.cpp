#include "ui/Foldery.h"

#include "okno/Ustawienia.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString Key(Foldery::Rodzaj kind)
{
    return kind == Foldery::Rodzaj::Zapisy ? QStringLiteral("zapisy") : QStringLiteral("obrazy");
}

QString UsersFolder(Foldery::Rodzaj kind)
{
    const QString folder = QStandardPaths::writableLocation(
        kind == Foldery::Rodzaj::Zapisy ? QStandardPaths::DocumentsLocation : QStandardPaths::PicturesLocation);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

} // namespace

QString Foldery::Start(Rodzaj kind)
{
    const std::optional<QString> last = Ustawienia::LastFolder(Key(kind));
    return last && QFileInfo(*last).isDir() ? *last : UsersFolder(kind);
}

void Foldery::Chosen(Rodzaj kind, const QString& path)
{
    if (!path.isEmpty())
        Ustawienia::KeepLastFolder(Key(kind), QFileInfo(path).absolutePath());
}

QString Foldery::Open(QWidget* parent, Rodzaj kind, const QString& caption, const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(parent, caption, Start(kind), filter);
    Chosen(kind, path);
    return path;
}

QString Foldery::Save(QWidget* parent, Rodzaj kind, const QString& caption, const QString& name, const QString& filter)
{
    const QString path = QFileDialog::getSaveFileName(parent, caption, QDir(Start(kind)).filePath(name), filter);
    Chosen(kind, path);
    return path;
}
