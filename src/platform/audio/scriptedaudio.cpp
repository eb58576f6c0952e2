// SPDX-License-Identifier: GPL-2.0-or-later
#include "scriptedaudio.h"

#include <QtMath>

using namespace Qt::StringLiterals;

// Simulates sound devices whose time moves only when the owner calls advance(). Each Stream enters
// itself in the owner's list when made and leaves it when destroyed, so the ScriptedAudio must
// outlive its streams. A stream has either a capture callback, which is fed a generated tone, or a
// playback callback, from which frames are taken and counted.
class ScriptedAudio::Stream : public AudioStream
{
public:
    Stream(ScriptedAudio &owner, const AudioFormat &format, Captured captured, NextFrames next)
        : m_owner(owner)
        , m_format(format)
        , m_captured(std::move(captured))
        , m_next(std::move(next))
    {
        m_owner.m_streams.append(this);
    }
    ~Stream() override { m_owner.m_streams.removeOne(this); }

    void suspend() override { m_suspended = true; }
    void resume() override { m_suspended = false; }
    bool finished() const override { return m_finished; }

    void advance(int milliseconds)
    {
        if (m_suspended || m_finished)
            return;
        // Whole frames only, the remainder being dropped: at 22050 Hz, 100 ms give 2205 frames,
        // and 1 ms gives 22.
        const qint64 frames = qint64(m_format.sampleRate) * milliseconds / 1000;
        const qint64 bytes = frames * m_format.bytesPerFrame();
        // capture() passes an empty NextFrames and play() an empty Captured, so this test tells
        // the two kinds apart.
        if (m_captured) {
            m_captured(tone(frames));
            return;
        }
        const QByteArray played = m_next(bytes);
        m_owner.m_played += played.size();
        // A short block means the end. A recording that ends exactly with a block is finished only
        // by the next advance, which gets nothing.
        if (played.size() < bytes)
            m_finished = true;
    }

private:
    QByteArray tone(qint64 frames)
    {
        QByteArray data;
        data.reserve(frames * m_format.bytesPerFrame());
        // The frame counter belongs to the owner, so the tone carries on without a jump from one
        // block to the next.
        for (qint64 i = 0; i < frames; ++i, ++m_owner.m_toneFrame) {
            const double t = double(m_owner.m_toneFrame) / m_format.sampleRate;
            const auto sample = qint16(8000 * qSin(2 * M_PI * 440 * t));
            for (int channel = 0; channel < m_format.channels; ++channel) {
                if (m_format.bitsPerSample == 8) {
                    // Scales the sample down and centres it on 128, as unsigned 8-bit PCM needs:
                    // the peaks of 8000 become 159 and 97.
                    data.append(char(quint8(128 + sample / 256)));
                } else {
                    // 16-bit samples are stored low byte first.
                    data.append(char(sample & 0xff));
                    data.append(char((sample >> 8) & 0xff));
                }
            }
        }
        return data;
    }

    ScriptedAudio &m_owner;
    AudioFormat m_format;
    Captured m_captured;
    NextFrames m_next;
    bool m_suspended = false;
    bool m_finished = false;
};

ScriptedAudio::ScriptedAudio() = default;

ScriptedAudio::~ScriptedAudio() = default;

std::unique_ptr<AudioStream> ScriptedAudio::capture(
    const AudioFormat &format, Captured captured, QString *error)
{
    if (!hasInput) {
        *error = u"There is no sound input device on this workstation."_s;
        return nullptr;
    }
    return std::make_unique<Stream>(*this, format, std::move(captured), NextFrames());
}

std::unique_ptr<AudioStream> ScriptedAudio::play(
    const AudioFormat &format, NextFrames next, QString *error)
{
    if (!hasOutput) {
        *error = u"There is no sound output device on this workstation."_s;
        return nullptr;
    }
    return std::make_unique<Stream>(*this, format, Captured(), std::move(next));
}

void ScriptedAudio::advance(int milliseconds)
{
    // A copy, because callbacks may start or destroy streams and so change the list during the
    // loop. A stream started meanwhile first moves at the next advance.
    const QList<Stream *> running = m_streams;
    for (Stream *stream : running)
        stream->advance(milliseconds);
}
