#include "ui/RozmiarOkna.h"

#include <QDateTime>
#include <QFile>
#include <QSettings>

namespace {

// The program's settings are the user's, under the program's own name.
const QString kOwner = QStringLiteral("plytkon");
const QString kSize = QStringLiteral("okno/rozmiar");
const QString kMaximised = QStringLiteral("okno/zmaksymalizowane");

// Named after the moment, so that one set aside earlier stays too. False when it cannot be moved.
bool SetAside(QString& setAsideAs)
{
    const QString file = RozmiarOkna::File();
    const QString aside = file + QStringLiteral(".nieczytelny-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QFile::rename(file, aside))
        return false;
    setAsideAs = aside;
    return true;
}

// Whether the settings can be read now: they could, or they could not and have been set aside.
bool ReadableOrSetAside(QString& setAsideAs)
{
    return QSettings(kOwner, kOwner).status() == QSettings::NoError || SetAside(setAsideAs);
}

} // namespace

QString RozmiarOkna::File() { return QSettings(kOwner, kOwner).fileName(); }

std::optional<RozmiarOkna> RozmiarOkna::Last(QString& setAsideAs)
{
    if (!ReadableOrSetAside(setAsideAs) || !setAsideAs.isEmpty())
        return std::nullopt;
    const QSettings settings(kOwner, kOwner);
    if (!settings.contains(kSize))
        return std::nullopt;
    const QSize size = settings.value(kSize).toSize();
    if (!size.isValid()) { // a value that is no size: the file is not ours to write over
        SetAside(setAsideAs);
        return std::nullopt;
    }
    return RozmiarOkna{size, settings.value(kMaximised).toBool()};
}

void RozmiarOkna::Keep() const
{
    QString setAsideAs;
    if (!ReadableOrSetAside(setAsideAs))
        return;
    QSettings settings(kOwner, kOwner);
    settings.setValue(kSize, size);
    settings.setValue(kMaximised, maximised);
}
