// SPDX-License-Identifier: GPL-2.0-or-later
#include "pcmbuffer.h"

// Keeps PCM data and one byte position that reading and writing share. Both cut sizes down to
// whole frames through wholeFrames(), which keeps the position on a frame boundary.
PcmBuffer::PcmBuffer(AudioFormat format, QByteArray frames)
    : m_format(format)
    , m_frames(std::move(frames))
{
    m_frames.truncate(wholeFrames(m_frames.size()));
}

qint64 PcmBuffer::frameCount() const
{
    const int frame = m_format.bytesPerFrame();
    return frame > 0 ? m_frames.size() / frame : 0;
}

qint64 PcmBuffer::durationMs() const
{
    // Multiplied before dividing to keep the milliseconds: 11025 frames at 22050 Hz give 500.
    return m_format.sampleRate > 0 ? frameCount() * 1000 / m_format.sampleRate : 0;
}

qint64 PcmBuffer::wholeFrames(qint64 bytes) const
{
    const int frame = m_format.bytesPerFrame();
    return frame > 0 ? bytes - bytes % frame : 0;
}

void PcmBuffer::write(const QByteArray &data, bool overwrite)
{
    const qint64 size = wholeFrames(data.size());
    if (size <= 0)
        return;
    const QByteArray whole = data.left(size);
    if (overwrite) {
        // Only the bytes up to the end can be replaced: with 10 bytes held and the position at 8,
        // writing 4 replaces 2 and leaves 12.
        const qint64 kept = qMin<qint64>(size, m_frames.size() - m_position);
        m_frames.replace(m_position, kept, whole);
    } else {
        m_frames.insert(m_position, whole);
    }
    m_position += size;
}

QByteArray PcmBuffer::read(qint64 maxBytes)
{
    const qint64 size = qMin(wholeFrames(maxBytes), m_frames.size() - m_position);
    if (size <= 0)
        return {};
    const QByteArray part = m_frames.mid(m_position, size);
    m_position += size;
    return part;
}
