#include "powiadomienia/DzwiekPliku.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

DzwiekPliku::DzwiekPliku(QString file) : file(std::move(file)) {}

DzwiekPliku::~DzwiekPliku() = default;

bool DzwiekPliku::Play()
{
    if (file.isEmpty() || QMediaDevices::audioOutputs().isEmpty())
        return false;
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(file));
    }
    effect->play(); // a sound still loading plays once it has loaded
    return true;
}
