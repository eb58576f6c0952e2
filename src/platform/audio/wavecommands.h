// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/audio/audiobackend.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

// The wave-audio device, driven by command strings as the voice-note code
// speaks to it. Each open device has an alias; the commands, with blanks
// between words and file names in double quotes:
//   open new type WaveAudio alias A        a new, empty recording
//   open "file" type WaveAudio alias A     a wave file
//   set A format tag pcm [bitspersample n] [channels n] [samplespersec n]
//   record A [overwrite]   play A   pause A   resume A   stop A
//   seek A to start|end    save A "file"    status A mode    close A
// "wait" and "notify" may follow any command; they change nothing here.
// A recording inserts at the position (or overwrites with "overwrite"),
// playing starts at the position. Mode replies are "stopped", "playing",
// "recording" and "paused".
class WaveCommands
{
public:
    enum Error {
        NoError = 0,
        UnknownCommand = 1,
        UnknownAlias = 2,
        AliasInUse = 3,
        NoInput = 4,
        NoOutput = 5,
        FileUnreadable = 6,
        FileUnwritable = 7,
        BadValue = 8,
        UnknownDevice = 9,
    };

    // The sound devices, asked for at every record or play: the ones of
    // the moment (a test may put others in meanwhile).
    using Devices = std::function<std::shared_ptr<AudioBackend>()>;
    explicit WaveCommands(Devices devices);
    explicit WaveCommands(std::shared_ptr<AudioBackend> backend);
    ~WaveCommands();
    WaveCommands(const WaveCommands &) = delete;
    WaveCommands &operator=(const WaveCommands &) = delete;

    // Runs one command: 0 on success, an Error otherwise; the reply of a
    // status command goes to `reply`.
    int send(const QString &command, QString *reply = nullptr);
    // The readable text of an error code; for the last error, with what the
    // device or the file said.
    QString errorText(int code) const;

    // The recording of an open alias (tests, the voice-note benchmarks).
    const PcmBuffer *recording(const QString &alias) const;

private:
    struct Device;
    int fail(int code, const QString &detail = QString());
    int open(const QStringList &words);

    Devices m_devices;
    std::map<QString, std::unique_ptr<Device>> m_open;
    int m_lastCode = NoError;
    QString m_lastDetail;
};
