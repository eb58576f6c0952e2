// SPDX-License-Identifier: GPL-2.0-or-later
#include "wavecommands.h"

#include "platform/audio/wavefile.h"

#include <QStringList>

using namespace Qt::StringLiterals;

// Carries out text commands for wave audio on recordings held in memory, one Device per alias.
// send() splits a command into words, hands "open" to open(), and for the other verbs looks up the
// alias in the second word. Recording and playing start a stream whose callbacks work on the
// device's PcmBuffer, so both go on from its one position. Failures pass through fail(), which
// keeps code and detail for errorText(). The recording is declared before the stream, so that the
// stream using it is destroyed first.
struct WaveCommands::Device
{
    PcmBuffer recording;
    std::unique_ptr<AudioStream> stream;
    bool recordingNow = false;
    bool paused = false;

    // Destroying the stream stops the sound; the recording and its position stay, so a later play
    // or record goes on from there.
    void stop()
    {
        stream.reset();
        recordingNow = false;
        paused = false;
    }
    QString mode() const
    {
        // A playback that has run out keeps its stream object but counts as stopped, even if it
        // was paused. A recording ends only by a command.
        if (!stream || (!recordingNow && stream->finished()))
            return u"stopped"_s;
        if (paused)
            return u"paused"_s;
        return recordingNow ? u"recording"_s : u"playing"_s;
    }
};

namespace {

// The words of a command; a double-quoted part is one word, without its quotes.
QStringList wordsOf(const QString &command)
{
    // Example: open "my file.wav" type waveaudio alias A gives six words, the second being my
    // file.wav.
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (const QChar c : command) {
        if (c == u'"') {
            quoted = !quoted;
            // Set at the quote itself, so that an empty pair of quotes still counts as a word.
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    // "wait" and "notify" change nothing for this device.
    while (!words.isEmpty()
        && (words.last().compare(u"wait", Qt::CaseInsensitive) == 0
            || words.last().compare(u"notify", Qt::CaseInsensitive) == 0))
        words.removeLast();
    return words;
}

bool is(const QString &word, QLatin1StringView expected)
{
    return word.compare(expected, Qt::CaseInsensitive) == 0;
}

} // namespace

WaveCommands::WaveCommands(Devices devices)
    : m_devices(std::move(devices))
{ }

// Wraps a ready backend in a function, so that both constructors leave the same kind of source. It
// is called at each record or play, not before.
WaveCommands::WaveCommands(std::shared_ptr<AudioBackend> backend)
    : m_devices([backend = std::move(backend)] { return backend; })
{ }

WaveCommands::~WaveCommands() = default;

// Returns the code it is given, so that callers can note the failure and leave in one statement.
// Successful commands do not come here, so the last failure stays noted.
int WaveCommands::fail(int code, const QString &detail)
{
    m_lastCode = code;
    m_lastDetail = detail;
    return code;
}

QString WaveCommands::errorText(int code) const
{
    // The detail belongs to the latest failure only; another code gets its general text.
    if (code == m_lastCode && !m_lastDetail.isEmpty())
        return m_lastDetail;
    switch (code) {
    case NoError:
        return u"The command succeeded."_s;
    case UnknownCommand:
        return u"The wave-audio device does not know this command."_s;
    case UnknownAlias:
        return u"No wave-audio device is open under this alias."_s;
    case AliasInUse:
        return u"A wave-audio device is already open under this alias."_s;
    case NoInput:
        return u"There is no sound input device on this workstation."_s;
    case NoOutput:
        return u"There is no sound output device on this workstation."_s;
    case FileUnreadable:
        return u"The wave file cannot be opened."_s;
    case FileUnwritable:
        return u"The wave file cannot be written."_s;
    case BadValue:
        return u"The wave-audio device cannot take this value."_s;
    case UnknownDevice:
        return u"This device type is not known here; use WaveAudio."_s;
    }
    return u"Unknown wave-audio error %1."_s.arg(code);
}

// Null for an unknown alias. The pointer is good only until the alias is closed.
const PcmBuffer *WaveCommands::recording(const QString &alias) const
{
    const auto found = m_open.find(alias);
    return found == m_open.end() ? nullptr : &found->second->recording;
}

// Checks the form, the device type and the alias before it touches a file. The device is entered
// in m_open last, so a failed open leaves the alias free.
int WaveCommands::open(const QStringList &words)
{
    // open <new|file> type <device> alias <alias>
    if (words.size() != 6 || !is(words.at(2), QLatin1StringView("type"))
        || !is(words.at(4), QLatin1StringView("alias")))
        return fail(UnknownCommand);
    if (!is(words.at(3), QLatin1StringView("waveaudio")))
        return fail(UnknownDevice);
    const QString &alias = words.at(5);
    if (m_open.count(alias))
        return fail(AliasInUse);
    auto device = std::make_unique<Device>();
    if (is(words.at(1), QLatin1StringView("new"))) {
        // A new recording starts empty in the default format: 22050 Hz, mono, 16 bits.
        device->recording = PcmBuffer(AudioFormat {});
    } else {
        QString error;
        std::optional<PcmBuffer> read = WaveFile::read(words.at(1), &error);
        if (!read)
            return fail(FileUnreadable, error);
        device->recording = std::move(*read);
    }
    m_open.emplace(alias, std::move(device));
    return NoError;
}

// Returns NoError or the code of the failure. `reply` is written by "status" alone and may be
// null.
int WaveCommands::send(const QString &command, QString *reply)
{
    const QStringList words = wordsOf(command);
    if (words.isEmpty())
        return fail(UnknownCommand);
    const QString verb = words.first().toLower();
    // Handled before the alias lookup, because its second word is a file or "new" and its alias
    // does not exist yet.
    if (verb == u"open")
        return open(words);
    if (words.size() < 2)
        return fail(UnknownCommand);
    const auto found = m_open.find(words.at(1));
    if (found == m_open.end())
        return fail(UnknownAlias);
    Device &device = *found->second;
    PcmBuffer &recording = device.recording;

    if (verb == u"close") {
        // Stopped while the recording still exists; after the erase, the references `device` and
        // `recording` are no longer valid.
        device.stop();
        m_open.erase(found);
        return NoError;
    }
    if (verb == u"status") {
        if (words.size() != 3 || !is(words.at(2), QLatin1StringView("mode")))
            return fail(UnknownCommand);
        if (reply)
            *reply = device.mode();
        return NoError;
    }
    if (verb == u"set") {
        // set A format tag pcm [bitspersample n] [channels n] [samplespersec n]
        if (words.size() < 5 || !is(words.at(2), QLatin1StringView("format"))
            || !is(words.at(3), QLatin1StringView("tag"))
            || !is(words.at(4), QLatin1StringView("pcm")))
            return fail(UnknownCommand);
        // The settings are collected in a copy, so a command refused halfway leaves the recording
        // as it was.
        AudioFormat format = recording.format();
        // Takes name and value in pairs from the sixth word on: "bitspersample 8 channels 2" is
        // read at 5 and 7.
        for (qsizetype i = 5; i + 1 < words.size(); i += 2) {
            bool ok = false;
            const int value = words.at(i + 1).toInt(&ok);
            if (!ok || value <= 0)
                return fail(BadValue);
            // An unknown name and a value out of range both end in BadValue. Allowed are 8 or 16
            // bits, 1 or 2 channels and 1 to 192000 samples per second.
            if (is(words.at(i), QLatin1StringView("bitspersample")) && (value == 8 || value == 16))
                format.bitsPerSample = value;
            else if (is(words.at(i), QLatin1StringView("channels")) && value <= 2)
                format.channels = value;
            else if (is(words.at(i), QLatin1StringView("samplespersec")) && value <= 192000)
                format.sampleRate = value;
            else
                return fail(BadValue);
        }
        // A name left without a value is skipped by the loop and caught here.
        if ((words.size() - 5) % 2 != 0)
            return fail(UnknownCommand);
        // The format belongs to the whole recording: it changes only while empty.
        if (format != recording.format() && recording.frameCount() > 0)
            return fail(BadValue);
        recording = PcmBuffer(format);
        return NoError;
    }
    if (verb == u"record") {
        const bool overwrite = words.size() == 3 && is(words.at(2), QLatin1StringView("overwrite"));
        if (words.size() > 3 || (words.size() == 3 && !overwrite))
            return fail(UnknownCommand);
        // The old stream goes first, so that it cannot move the position while the new one writes.
        // If the device then refuses, the alias is left stopped.
        device.stop();
        QString error;
        // The callback keeps a reference to the recording. This holds because the Device is
        // allocated on its own and does not move when m_open changes.
        device.stream = m_devices()->capture(
            recording.format(),
            [&recording, overwrite](
                const QByteArray &frames) { recording.write(frames, overwrite); },
            &error);
        if (!device.stream)
            return fail(NoInput, error);
        device.recordingNow = true;
        return NoError;
    }
    if (verb == u"play") {
        device.stop();
        QString error;
        // Plays from the current position. Recording leaves it behind the last frame written, so
        // "seek A to start" is needed to hear a recording from its beginning.
        device.stream = m_devices()->play(
            recording.format(), [&recording](qint64 maxBytes) { return recording.read(maxBytes); },
            &error);
        if (!device.stream)
            return fail(NoOutput, error);
        return NoError;
    }
    if (verb == u"pause" || verb == u"resume") {
        if (words.size() != 2)
            return fail(UnknownCommand);
        // Without a stream there is nothing to pause or resume, and the command still succeeds.
        if (device.stream) {
            device.paused = verb == u"pause";
            if (device.paused)
                device.stream->suspend();
            else
                device.stream->resume();
        }
        return NoError;
    }
    if (verb == u"stop") {
        device.stop();
        return NoError;
    }
    if (verb == u"seek") {
        if (words.size() != 4 || !is(words.at(2), QLatin1StringView("to")))
            return fail(UnknownCommand);
        // A running stream reads or writes at the position, so it is stopped before the position
        // moves.
        device.stop();
        if (is(words.at(3), QLatin1StringView("start")))
            recording.seekToStart();
        else if (is(words.at(3), QLatin1StringView("end")))
            recording.seekToEnd();
        else
            return fail(BadValue);
        return NoError;
    }
    if (verb == u"save") {
        if (words.size() != 3)
            return fail(UnknownCommand);
        QString error;
        // Neither stops a stream nor moves the position; during a recording, the frames captured
        // so far are saved.
        if (!WaveFile::write(words.at(2), recording, &error))
            return fail(FileUnwritable, error);
        return NoError;
    }
    return fail(UnknownCommand);
}
