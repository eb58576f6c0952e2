// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/audio/pcmbuffer.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// A capture or playback under way; destroying it stops it.
class AudioStream
{
public:
    virtual ~AudioStream();
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Playback: every frame handed out has been played.
    virtual bool finished() const = 0;
};

// What the wave-audio device needs of the sound hardware.
class AudioBackend
{
public:
    using Captured = std::function<void(const QByteArray &frames)>;
    // The next frames to play, at most maxBytes; empty at the end.
    using NextFrames = std::function<QByteArray(qint64 maxBytes)>;

    virtual ~AudioBackend();

    // Starts capturing frames of the format; every block captured goes to
    // `captured`. Null, with the reason in `error`, when the workstation has
    // no input device or the device refuses.
    virtual std::unique_ptr<AudioStream> capture(
        const AudioFormat &format, Captured captured, QString *error)
        = 0;
    // Starts playing the frames `next` hands out. Null, with the reason,
    // when there is no output device or it refuses.
    virtual std::unique_ptr<AudioStream> play(
        const AudioFormat &format, NextFrames next, QString *error)
        = 0;
};

// The workstation's sound devices through Qt Multimedia (the default ones),
// from the audio module; without a device, or without the module, it says so
// as its error.
std::shared_ptr<AudioBackend> systemAudio();
