// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/audio/audiomoduleparts.h"

#include <QFile>

#include <sndfile.h>

using namespace Qt::StringLiterals;

namespace {

// Closes the libsndfile handle on every road out.
struct SndFileCloser
{
    void operator()(SNDFILE *file) const { sf_close(file); }
};
using SndFileHandle = std::unique_ptr<SNDFILE, SndFileCloser>;

} // namespace

namespace SndfileWave {

// Loads the whole file into memory; `error` must point to a string, as it is written without a
// check.
std::optional<PcmBuffer> read(const QString &path, QString *error)
{
    SF_INFO info {};
    SndFileHandle file(sf_open(QFile::encodeName(path).constData(), SFM_READ, &info));
    if (!file) {
        *error = u"The wave file %1 cannot be opened: %2"_s.arg(
            path, QString::fromLocal8Bit(sf_strerror(nullptr)));
        return std::nullopt;
    }
    const int major = info.format & SF_FORMAT_TYPEMASK;
    const int minor = info.format & SF_FORMAT_SUBMASK;
    if (major != SF_FORMAT_WAV || (minor != SF_FORMAT_PCM_16 && minor != SF_FORMAT_PCM_U8)) {
        *error = u"The file %1 is not a PCM wave file."_s.arg(path);
        return std::nullopt;
    }
    AudioFormat format;
    format.sampleRate = info.samplerate;
    format.channels = info.channels;
    // 8-bit files are accepted too, but sf_readf_short() converts their samples, so the buffer is
    // 16-bit in either case.
    format.bitsPerSample = 16;
    QByteArray frames(qsizetype(info.frames) * format.bytesPerFrame(), Qt::Uninitialized);
    const sf_count_t got
        = sf_readf_short(file.get(), reinterpret_cast<short *>(frames.data()), info.frames);
    // Fewer frames may arrive than the header announces: in 16-bit stereo, 80 frames read of 100
    // leave 320 bytes of 400. This also cuts off the part of the buffer that was never filled.
    frames.truncate(qsizetype(got) * format.bytesPerFrame());
    return PcmBuffer(format, frames);
}

// Writes the recording from its first frame, whatever its position.
bool write(const QString &path, const PcmBuffer &recording, QString *error)
{
    const AudioFormat &format = recording.format();
    SF_INFO info {};
    info.samplerate = format.sampleRate;
    info.channels = format.channels;
    info.format = SF_FORMAT_WAV | (format.bitsPerSample == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
    SndFileHandle file(sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info));
    if (!file) {
        *error = u"The wave file %1 cannot be written: %2"_s.arg(
            path, QString::fromLocal8Bit(sf_strerror(nullptr)));
        return false;
    }
    const sf_count_t frames = recording.frameCount();
    // 8-bit data is already in the file's own unsigned form and goes out raw. sf_write_raw()
    // counts bytes, so its result is divided to compare with frames: 200 bytes in stereo are 100
    // frames. sf_writef_short() counts frames itself.
    const sf_count_t written = format.bitsPerSample == 8
        ? sf_write_raw(file.get(), recording.frames().constData(), frames * format.bytesPerFrame())
            / format.bytesPerFrame()
        : sf_writef_short(
            file.get(), reinterpret_cast<const short *>(recording.frames().constData()), frames);
    if (written != frames) {
        *error = u"The wave file %1 was not written whole: %2"_s.arg(
            path, QString::fromLocal8Bit(sf_strerror(file.get())));
        // The message is taken first, as it needs the handle; the file is then closed before the
        // incomplete copy is removed.
        file.reset();
        QFile::remove(path);
        return false;
    }
    return true;
}

} // namespace SndfileWave
