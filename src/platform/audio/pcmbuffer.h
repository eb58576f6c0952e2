// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>

// The layout of PCM samples: rate, channels and bits per sample.
struct AudioFormat
{
    int sampleRate = 22050;
    int channels = 1;
    int bitsPerSample = 16;

    int bytesPerFrame() const { return channels * bitsPerSample / 8; }
    bool operator==(const AudioFormat &) const = default;
};

// A recording held in memory: PCM frames and a position between them.
// Recording inserts at the position (or overwrites what follows it), playing
// reads from it; both move it on.
class PcmBuffer
{
public:
    PcmBuffer() = default;
    explicit PcmBuffer(AudioFormat format, QByteArray frames = {});

    const AudioFormat &format() const { return m_format; }
    const QByteArray &frames() const { return m_frames; }
    qint64 frameCount() const;
    qint64 durationMs() const;

    // The position, in bytes from the start, always on a frame boundary.
    qint64 position() const { return m_position; }
    void seekToStart() { m_position = 0; }
    void seekToEnd() { m_position = m_frames.size(); }
    bool atEnd() const { return m_position >= m_frames.size(); }

    // Writes whole frames at the position: inserted, or over the frames that
    // follow (growing the recording where it runs past its end).
    void write(const QByteArray &data, bool overwrite);
    // The frames from the position, at most maxBytes (whole frames).
    QByteArray read(qint64 maxBytes);

private:
    qint64 wholeFrames(qint64 bytes) const;

    AudioFormat m_format;
    QByteArray m_frames;
    qint64 m_position = 0;
};
