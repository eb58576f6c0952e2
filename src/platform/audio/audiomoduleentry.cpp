// SPDX-License-Identifier: GPL-2.0-or-later
// The audio module's entry point and its sound effects through Qt Multimedia.
#include "platform/audio/audiomodule.h"
#include "platform/audio/audiomoduleparts.h"

#include <QEventLoop>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {

// Implements the audio module: sound effects through QSoundEffect, with devices and wave files
// passed on to the module's other parts. The program reaches it through the exported function at
// the end, which hands out one shared Module, and calls it through the AudioModule interface from
// there.
class SoundEffect : public AudioModule::Effect
{
public:
    explicit SoundEffect(const QString &file) { m_effect.setSource(QUrl::fromLocalFile(file)); }
    void play() override
    {
        m_effect.stop();
        m_effect.play();
    }

private:
    QSoundEffect m_effect;
};

class Module : public AudioModule
{
public:
    std::shared_ptr<AudioBackend> devices() const override { return qtAudioDevices(); }

    std::optional<PcmBuffer> readWave(const QString &path, QString *error) const override
    {
        return SndfileWave::read(path, error);
    }

    bool writeWave(const QString &path, const PcmBuffer &recording, QString *error) const override
    {
        return SndfileWave::write(path, recording, error);
    }

    void playAndWait(const QString &file) const override
    {
        QSoundEffect effect;
        QEventLoop loop;
        // Connected before setSource(), so that no status change is missed. The loop is the
        // context of both connections and is destroyed before the effect, which ends them first.
        QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
            if (effect.status() == QSoundEffect::Ready && !effect.isPlaying())
                effect.play();
            else if (effect.status() == QSoundEffect::Error)
                loop.quit();
        });
        QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
            // The signal also comes when playing starts; only the change to not playing ends the
            // wait.
            if (!effect.isPlaying())
                loop.quit();
        });
        // A device that never answers does not hold the program.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        effect.setSource(QUrl::fromLocalFile(file));
        loop.exec();
    }

    std::unique_ptr<Effect> effect(const QString &file) const override
    {
        return std::make_unique<SoundEffect>(file);
    }
};

} // namespace

// C linkage keeps the name unmangled, so that QLibrary can resolve it by the text of
// SPINOLOG_AUDIO_MODULE_ENTRY.
extern "C" __attribute__((visibility("default"))) const AudioModule *spinologAudioModule()
{
    // Made at the first call and kept by the module; callers must not delete it.
    static const Module module;
    return &module;
}
