#include "ui/RozmiarOkna.h"

#include "okno/Ustawienia.h"

#include <QSettings>

namespace {

const QString kSize = QStringLiteral("okno/rozmiar");
const QString kMaximised = QStringLiteral("okno/zmaksymalizowane");

} // namespace

QString RozmiarOkna::File() { return Ustawienia::File(); }

std::optional<RozmiarOkna> RozmiarOkna::Last(QString& setAsideAs)
{
    if (!Ustawienia::ReadableOrSetAside(setAsideAs) || !setAsideAs.isEmpty())
        return std::nullopt;
    const QSettings settings(Ustawienia::Owner(), Ustawienia::Owner());
    if (!settings.contains(kSize))
        return std::nullopt;
    const QSize size = settings.value(kSize).toSize();
    if (!size.isValid()) { // a value that is no size: the file is not ours to write over
        Ustawienia::SetAside(setAsideAs);
        return std::nullopt;
    }
    return RozmiarOkna{size, settings.value(kMaximised).toBool()};
}

void RozmiarOkna::Keep() const
{
    QString setAsideAs;
    if (!Ustawienia::ReadableOrSetAside(setAsideAs))
        return;
    QSettings settings(Ustawienia::Owner(), Ustawienia::Owner());
    settings.setValue(kSize, size);
    settings.setValue(kMaximised, maximised);
}
