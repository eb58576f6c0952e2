// SPDX-License-Identifier: GPL-2.0-or-later
// The workstation's sound devices through Qt Multimedia.
#include "platform/audio/audiomoduleparts.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

using namespace Qt::StringLiterals;

namespace {

// Connects the AudioBackend interface to Qt Multimedia. SystemAudio picks the default device and
// builds a CaptureStream or PlayStream, which starts in its constructor; the caller gets it only
// if started() confirms this. Captured data is pushed to the callback whenever the source has
// some, while for playback the sink pulls frames through a FramePump. Destroying a stream stops
// its device.
QAudioFormat qtFormat(const AudioFormat &format)
{
    QAudioFormat result;
    result.setSampleRate(format.sampleRate);
    result.setChannelCount(format.channels);
    // A sample size other than 8 bits is treated as signed 16-bit.
    result.setSampleFormat(format.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return result;
}

// Hands the sink the frames of the recording as it asks for them.
class FramePump : public QIODevice
{
public:
    explicit FramePump(AudioBackend::NextFrames next)
        : m_next(std::move(next))
    {
        open(QIODevice::ReadOnly);
    }
    bool drained() const { return m_drained; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const QByteArray frames = m_next(maxSize);
        if (frames.isEmpty()) {
            // An empty block marks the end for good: bytesAvailable() then reports 0, and
            // finished() can become true.
            m_drained = true;
            return 0;
        }
        // Relies on the callback keeping to maxSize, since the target buffer holds no more than
        // that.
        memcpy(data, frames.constData(), size_t(frames.size()));
        return frames.size();
    }
    qint64 writeData(const char *, qint64) override { return -1; }
    bool isSequential() const override { return true; }
    // The callback cannot tell how much is left, so a fixed non-zero amount is reported until it
    // has returned an empty block.
    qint64 bytesAvailable() const override { return m_drained ? 0 : 4096; }

private:
    AudioBackend::NextFrames m_next;
    bool m_drained = false;
};

class CaptureStream : public AudioStream
{
public:
    CaptureStream(
        const QAudioDevice &device, const AudioFormat &format, AudioBackend::Captured captured)
        : m_source(device, qtFormat(format))
    {
        m_input = m_source.start();
        if (m_input) {
            // The input device is the context object, so the connection ends with it. The lambda
            // holds this, so the stream must stay at its address.
            QObject::connect(m_input, &QIODevice::readyRead, m_input,
                [this, captured = std::move(captured)] { captured(m_input->readAll()); });
        }
    }
    ~CaptureStream() override { m_source.stop(); }
    // start() can return a device and still have set an error, so both are checked.
    bool started() const { return m_input && m_source.error() == QAudio::NoError; }
    void suspend() override { m_source.suspend(); }
    void resume() override { m_source.resume(); }
    bool finished() const override { return false; }

private:
    QAudioSource m_source;
    QIODevice *m_input = nullptr; // owned by the source
};

class PlayStream : public AudioStream
{
public:
    PlayStream(const QAudioDevice &device, const AudioFormat &format, AudioBackend::NextFrames next)
        : m_sink(device, qtFormat(format))
        , m_pump(std::move(next))
    {
        m_sink.start(&m_pump);
    }
    // The pump is declared after the sink and so destroyed before it; stopping here keeps the sink
    // from reading a destroyed pump.
    ~PlayStream() override { m_sink.stop(); }
    bool started() const { return m_sink.error() == QAudio::NoError; }
    void suspend() override { m_sink.suspend(); }
    void resume() override { m_sink.resume(); }
    bool finished() const override
    {
        // Drained alone is too early, as the sink may still be playing what it has buffered. It
        // leaves the active state once that has run out.
        return m_pump.drained() && m_sink.state() != QAudio::ActiveState;
    }

private:
    QAudioSink m_sink;
    FramePump m_pump;
};

class SystemAudio : public AudioBackend
{
public:
    std::unique_ptr<AudioStream> capture(
        const AudioFormat &format, Captured captured, QString *error) override
    {
        // Looked up at each call, so a changed default device is used from the next capture on.
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            *error = u"There is no sound input device on this workstation."_s;
            return nullptr;
        }
        auto stream = std::make_unique<CaptureStream>(device, format, std::move(captured));
        if (!stream->started()) {
            *error = u"The sound input device could not be started."_s;
            return nullptr;
        }
        return stream;
    }

    std::unique_ptr<AudioStream> play(
        const AudioFormat &format, NextFrames next, QString *error) override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            *error = u"There is no sound output device on this workstation."_s;
            return nullptr;
        }
        auto stream = std::make_unique<PlayStream>(device, format, std::move(next));
        if (!stream->started()) {
            *error = u"The sound output device could not be started."_s;
            return nullptr;
        }
        return stream;
    }
};

} // namespace

std::shared_ptr<AudioBackend> qtAudioDevices()
{
    return std::make_shared<SystemAudio>();
}
