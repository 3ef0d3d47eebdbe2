#include "ui/Ustawienia.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kSize = QStringLiteral("okno/rozmiar");
const QString kMaximised = QStringLiteral("okno/zmaksymalizowane");

} // namespace

Ustawienia::Ustawienia()
    : file(QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
               .filePath(QStringLiteral("plytkon.ini")))
{
}

std::optional<Ustawienia::WindowSize> Ustawienia::LastWindowSize()
{
    if (!Readable())
        return std::nullopt;
    const QSettings settings(file, QSettings::IniFormat);
    if (!settings.contains(kSize))
        return std::nullopt;
    const QSize size = settings.value(kSize).toSize();
    if (!size.isValid()) {
        SetAside();
        return std::nullopt;
    }
    return WindowSize{size, settings.value(kMaximised).toBool()};
}

void Ustawienia::KeepWindowSize(const WindowSize& window)
{
    Readable(); // a file that cannot be read is set aside first, and a new one written
    if (!writable)
        return;
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(kSize, window.size);
    settings.setValue(kMaximised, window.maximised);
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
