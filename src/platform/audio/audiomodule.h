// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/audio/audiobackend.h"
#include "platform/audio/pcmbuffer.h"

#include <QString>

#include <memory>
#include <optional>

// What needs the sound libraries (Qt Multimedia and PulseAudio, libsndfile
// and its codecs): a module of its own, loaded the first time a sound is
// played, recorded or read, so that starting the program does not load them.
// The module stays loaded until the program ends.
class AudioModule
{
public:
    // A sound played again and again (the alarm); silent without a device.
    class Effect
    {
    public:
        virtual ~Effect() = default;
        // Plays the sound from its start, stopping it first if it plays.
        virtual void play() = 0;
    };

    virtual ~AudioModule() = default;

    virtual std::shared_ptr<AudioBackend> devices() const = 0;
    virtual std::optional<PcmBuffer> readWave(const QString &path, QString *error) const = 0;
    virtual bool writeWave(
        const QString &path, const PcmBuffer &recording, QString *error) const = 0;
    // Plays the wave file through and returns when it has been played (at
    // most ten seconds later); silent without a device.
    virtual void playAndWait(const QString &file) const = 0;
    virtual std::unique_ptr<Effect> effect(const QString &file) const = 0;

    // The module, loaded at the first call (from the program's folder, or
    // the build's); null, with the reason in `error`, when it cannot be.
    static const AudioModule *load(QString *error);
    // The module in that file; null, with the reason, when it cannot be loaded.
    static const AudioModule *loadFrom(const QString &file, QString *error);
};

// The module's entry point, resolved by name.
#define SPINOLOG_AUDIO_MODULE_ENTRY "spinologAudioModule"
