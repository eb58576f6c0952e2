// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class AudioBackend;
class WaveCommands;

// One wave-audio device, driven by command strings: it keeps one alias for
// its whole life and opens either a new, empty recording or a wave file
// under it. Every command but the open does nothing while the device is not
// open; callers read ErrorFlag afterwards. A failed command shows the
// device's error text (OK only, application title) and raises OnError.
class clsMCI : public QObject
{
    Q_OBJECT

public:
    // On the core session's sound devices of the moment.
    explicit clsMCI(QObject *parent = nullptr);
    explicit clsMCI(std::shared_ptr<AudioBackend> audio, QObject *parent = nullptr);
    // Closes an open device: any playing, recording or pause is stopped and
    // an unsaved recording discarded.
    ~clsMCI() override;

    // The result of the last command that was sent; 0 is success.
    qint32 ErrorFlag() const { return m_errorFlag; }
    // 0 not open (or an unknown reply), 1 open, 2 playing, 3 recording,
    // 4 stopped, 5 paused.
    qint16 mciMode();

    void mciOpen(bool bNew);
    void mciClose();
    void mciSetDeviceSetting();
    void mciRecord();
    void mciPlay();
    void mciPause();
    void mciResume();
    void mciStop();
    void mciForward();
    void mciRewind();
    void mciSave();

    QString DeviceType() const { return m_deviceType; }
    void setDeviceType(const QString &type) { m_deviceType = type; }
    // Stored and returned with double quotes around it.
    QString FileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = u'"' + name + u'"'; }
    // Widened to 32 bits: 44,100 samples a second must fit.
    qint32 SamplesPerSec() const { return m_samplesPerSec; }
    void setSamplesPerSec(qint32 rate) { m_samplesPerSec = rate; }
    quint8 BitsPerSample() const { return m_bitsPerSample; }
    void setBitsPerSample(quint8 bits) { m_bitsPerSample = bits; }
    bool Stereo() const { return m_stereo; }
    void setStereo(bool stereo) { m_stereo = stereo; }
    bool Overwrite() const { return m_overwrite; }
    void setOverwrite(bool overwrite) { m_overwrite = overwrite; }
    bool Wait() const { return m_wait; }
    void setWait(bool wait) { m_wait = wait; }
    bool Notify() const { return m_notify; }
    void setNotify(bool notify) { m_notify = notify; }
    bool DisplayError() const { return true; }

    bool isOpen() const { return m_open; }
    QString alias() const { return m_alias; }
    // The device's recording or file as it stands (tests, benchmarks).
    const WaveCommands &device() const { return *m_device; }

Q_SIGNALS:
    void OnError();
    void OnDone();
    // Every command text as it is sent, for the record of a session.
    void commandSent(const QString &command);

private:
    bool SendCommand(QString command, QString *reply = nullptr);
    void sendWhileOpen(const QString &command);

    std::unique_ptr<WaveCommands> m_device;
    QString m_alias;
    QString m_deviceType = QStringLiteral("WaveAudio");
    QString m_fileName;
    qint32 m_samplesPerSec = 0;
    quint8 m_bitsPerSample = 0;
    bool m_stereo = false;
    bool m_overwrite = false;
    bool m_wait = false;
    bool m_notify = false;
    bool m_open = false;
    qint32 m_errorFlag = 0;
};
