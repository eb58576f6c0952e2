// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/audio/audiobackend.h"

#include <QList>

// Sound devices for tests and workstations without sound hardware: a
// capture records a tone and a playback takes frames, both only as far as
// the owner advances them. Without an input or output it fails as a
// workstation without that device does.
class ScriptedAudio : public AudioBackend
{
public:
    ScriptedAudio();
    ~ScriptedAudio() override;

    bool hasInput = true;
    bool hasOutput = true;

    std::unique_ptr<AudioStream> capture(
        const AudioFormat &format, Captured captured, QString *error) override;
    std::unique_ptr<AudioStream> play(
        const AudioFormat &format, NextFrames next, QString *error) override;

    // Moves every running stream on: captures get that much of a 440 Hz
    // tone, playbacks take that much of their frames.
    void advance(int milliseconds);
    // The bytes played so far, over every playback.
    qint64 playedBytes() const { return m_played; }
    int runningStreams() const { return int(m_streams.size()); }

private:
    class Stream;
    friend class Stream;

    QList<Stream *> m_streams; // not owned: each removes itself
    qint64 m_played = 0;
    qint64 m_toneFrame = 0;
};
