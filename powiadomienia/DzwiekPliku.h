#pragma once
// The sound of a WAV file through Qt Multimedia's QSoundEffect. The sound system is opened at the
// first sound, so that a player who never hears one never opens it; with no sound device the
// sound is not played.

#include "powiadomienia/Dzwiek.h"

#include <QString>

#include <memory>

class QSoundEffect;

class DzwiekPliku final : public Dzwiek {
public:
    explicit DzwiekPliku(QString file);
    ~DzwiekPliku() override;

    // False when there is no file or no sound device.
    bool Play() override;

private:
    const QString file;
    std::unique_ptr<QSoundEffect> effect;
};
