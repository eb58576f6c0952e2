// SPDX-License-Identifier: GPL-2.0-or-later
// The wave-audio device on scripted sound devices: recording inserts or
// overwrites at the position, playing runs to the end, saved files read
// back, and every refusal has its code and a readable text.
#include "platform/audio/audiomodule.h"
#include "platform/audio/scriptedaudio.h"
#include "platform/audio/wavecommands.h"
#include "platform/audio/wavefile.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Sends WaveCommands the text commands of a program and checks the returned code, the mode and the
// frames held. The commands run on a ScriptedAudio that the test also holds, so sound time passes
// only when the test calls advance. A send returns 0 on success, otherwise a code that errorText
// turns into words. An alias has to be opened before a command can name it, and recording gives
// nullptr again once it is closed. workstationDevices leaves the script and uses real devices in
// real time; soundSupportMissing only tries to load the sound module.
class tst_WaveCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void recordSaveAndReadBack();
    void insertAndOverwrite_data();
    void insertAndOverwrite();
    void playRunsToTheEnd();
    void pauseAndResume();
    void formatOfANewRecording();
    void refusals_data();
    void refusals();
    void noInputDeviceSaysSo();
    void fileWithBlanksAndNonWaveFile();
    void workstationDevices();
    void soundSupportMissing();

private:
    // The folder is shared by all tests of the run, so each needs file names of its own, and
    // nothing may create the ones expected to be missing.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Asks through the same send as the tests do. A refused status gives "(failed)", which no
    // expected mode equals, so the caller's comparison fails and shows it.
    QString mode(const QString &alias = u"A"_s);

    QTemporaryDir m_dir;
    // Shared with m_wave: what a test advances or switches off here is what the commands meet.
    std::shared_ptr<ScriptedAudio> m_audio;
    std::unique_ptr<WaveCommands> m_wave;
};

// Runs before every test and every data row, so no alias, position or recorded sound is carried
// over. If the check fails, Qt Test leaves out the test that would follow.
void tst_WaveCommands::init()
{
    QVERIFY(m_dir.isValid());
    m_audio = std::make_shared<ScriptedAudio>();
    m_wave = std::make_unique<WaveCommands>(m_audio);
}

QString tst_WaveCommands::mode(const QString &alias)
{
    QString reply;
    if (m_wave->send(u"status "_s + alias + u" mode "_s, &reply) != 0)
        return u"(failed)"_s;
    return reply;
}

void tst_WaveCommands::recordSaveAndReadBack()
{
    QCOMPARE(m_wave->send(u"open new  type WaveAudio alias A"_s), 0);
    QCOMPARE(mode(), u"stopped"_s);
    // Seeking to the end of a recording that is still empty is no error.
    QCOMPARE(m_wave->send(u"seek A to end"_s), 0);
    QCOMPARE(m_wave->send(u"record A"_s), 0);
    QCOMPARE(mode(), u"recording"_s);
    m_audio->advance(1000);
    QCOMPARE(m_wave->send(u"stop A"_s), 0);
    QCOMPARE(mode(), u"stopped"_s);
    // 1000 ms at the 22050 frames a second of a new recording, as no set command was sent.
    QCOMPARE(m_wave->recording(u"A"_s)->frameCount(), 22050);

    const QString file = path(u"20261215083000.wav"_s);
    QCOMPARE(m_wave->send(u"save A \""_s + file + u'"'), 0);
    QString error;
    const std::optional<PcmBuffer> read = WaveFile::read(file, &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->format(), AudioFormat {});
    // Compared while A is still open, since after the close there is no recording left to compare
    // with.
    QCOMPARE(read->frames(), m_wave->recording(u"A"_s)->frames());
    QCOMPARE(m_wave->send(u"close A"_s), 0);
    QCOMPARE(m_wave->recording(u"A"_s), nullptr);
}

void tst_WaveCommands::insertAndOverwrite_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<qint64>("frames");
    // A second recorded, then 0.1 s more at the start.
    QTest::newRow("inserted before") << u"record A"_s << qint64(22050 + 2205);
    // The 2205 frames written from the start lie within the 22050 already there, so the length
    // stays as it was.
    QTest::newRow("written over") << u"record A overwrite "_s << qint64(22050);
}

void tst_WaveCommands::insertAndOverwrite()
{
    QFETCH(QString, record);
    QFETCH(qint64, frames);
    QCOMPARE(m_wave->send(u"open new  type WaveAudio alias A"_s), 0);
    QCOMPARE(m_wave->send(u"record A"_s), 0);
    m_audio->advance(1000);
    // Sent without a stop, while the recording still runs: the second recorded so far has to be
    // kept, and the next record begins at frame 0.
    QCOMPARE(m_wave->send(u"seek A to start"_s), 0);
    QCOMPARE(m_wave->send(record), 0);
    m_audio->advance(100);
    QCOMPARE(m_wave->send(u"stop A"_s), 0);
    QCOMPARE(m_wave->recording(u"A"_s)->frameCount(), frames);
}

void tst_WaveCommands::playRunsToTheEnd()
{
    QCOMPARE(m_wave->send(u"open new  type WaveAudio alias A"_s), 0);
    QCOMPARE(m_wave->send(u"record A"_s), 0);
    m_audio->advance(500);
    QCOMPARE(m_wave->send(u"stop A"_s), 0);
    // Playing starts at the position: at the end nothing is left to play.
    QCOMPARE(m_wave->send(u"play A"_s), 0);
    m_audio->advance(10);
    QCOMPARE(mode(), u"stopped"_s);
    // The count has to be 0 here, as the comparison at the end takes playedBytes for the second
    // playing alone.
    QCOMPARE(m_audio->playedBytes(), 0);

    QCOMPARE(m_wave->send(u"seek A to start wait "_s), 0);
    QCOMPARE(m_wave->send(u"play A notify "_s), 0);
    // 300 of the 500 ms recorded, so the sound is still playing. The next 300 ms pass the end, and
    // the mode becomes stopped without a stop command.
    m_audio->advance(300);
    QCOMPARE(mode(), u"playing"_s);
    m_audio->advance(300);
    QCOMPARE(mode(), u"stopped"_s);
    // The whole recording and no more: the 100 ms advanced past the end add no bytes.
    QCOMPARE(m_audio->playedBytes(), m_wave->recording(u"A"_s)->frames().size());
}

void tst_WaveCommands::pauseAndResume()
{
    QCOMPARE(m_wave->send(u"open new  type WaveAudio alias A"_s), 0);
    QCOMPARE(m_wave->send(u"record A"_s), 0);
    m_audio->advance(200);
    QCOMPARE(m_wave->send(u"pause A"_s), 0);
    QCOMPARE(mode(), u"paused"_s);
    // Time passing during the pause must add nothing: 200 ms before and 200 ms after make 400,
    // where a pause that went on recording would give 900.
    m_audio->advance(500);
    QCOMPARE(m_wave->send(u"resume A"_s), 0);
    QCOMPARE(mode(), u"recording"_s);
    m_audio->advance(200);
    QCOMPARE(m_wave->send(u"stop A"_s), 0);
    QCOMPARE(m_wave->recording(u"A"_s)->durationMs(), 400);
}

void tst_WaveCommands::formatOfANewRecording()
{
    QCOMPARE(m_wave->send(u"open new  type WaveAudio alias A"_s), 0);
    // Accepted because the recording is still empty; the same command is refused further down,
    // once there is sound in it.
    QCOMPARE(
        m_wave->send(u"set A format tag pcm bitspersample 8 channels 2 samplespersec 11025 "_s), 0);
    const AudioFormat format { 11025, 2, 8 };
    QCOMPARE(m_wave->recording(u"A"_s)->format(), format);
    QCOMPARE(m_wave->send(u"record A"_s), 0);
    m_audio->advance(1000);
    QCOMPARE(m_wave->send(u"stop A"_s), 0);
    // 11025 frames of two channels with one byte each, 22050 bytes. frames() holds bytes, while
    // frameCount() counts frames.
    QCOMPARE(m_wave->recording(u"A"_s)->frames().size(), 11025 * 2);
    // The format belongs to the recording once it holds sound.
    QCOMPARE(m_wave->send(u"set A format tag pcm channels 1 "_s), int(WaveCommands::BadValue));
    // A refused set changes nothing, not even the channel count, which was valid in itself.
    QCOMPARE(m_wave->recording(u"A"_s)->format(), format);
}

void tst_WaveCommands::refusals_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("code");
    QTest::newRow("unknown verb") << u"rewind A"_s << int(WaveCommands::UnknownCommand);
    // Blanks alone hold no verb, and get the same code as a verb that is not known.
    QTest::newRow("empty") << u"   "_s << int(WaveCommands::UnknownCommand);
    QTest::newRow("alias not open") << u"play B"_s << int(WaveCommands::UnknownAlias);
    QTest::newRow("alias in use") << u"open new type WaveAudio alias A"_s
                                  << int(WaveCommands::AliasInUse);
    QTest::newRow("other device") << u"open new type CDAudio alias C"_s
                                  << int(WaveCommands::UnknownDevice);
    QTest::newRow("seek nowhere") << u"seek A to middle"_s << int(WaveCommands::BadValue);
    QTest::newRow("bad rate") << u"set A format tag pcm samplespersec x"_s
                              << int(WaveCommands::BadValue);
    // A status item that is not known counts as an unknown command, unlike a bad seek target or
    // rate, which is a bad value.
    QTest::newRow("status of what") << u"status A position"_s << int(WaveCommands::UnknownCommand);
    QTest::newRow("save nowhere") << u"save A \"/no/such/folder/x.wav\""_s
                                  << int(WaveCommands::FileUnwritable);
}

void tst_WaveCommands::refusals()
{
    QFETCH(QString, command);
    QFETCH(int, code);
    // A has to be open for the rows about a bad value or a taken alias to get as far as their own
    // refusal. B is left unopened for its row.
    QCOMPARE(m_wave->send(u"open new  type WaveAudio alias A"_s), 0);
    QCOMPARE(m_wave->send(command), code);
    QVERIFY(!m_wave->errorText(code).isEmpty());
    // The device is still there as it was.
    QCOMPARE(mode(), u"stopped"_s);
}

void tst_WaveCommands::noInputDeviceSaysSo()
{
    m_audio->hasInput = false;
    m_audio->hasOutput = false;
    // Opening needs no sound device; only record and play are refused when there is none.
    QCOMPARE(m_wave->send(u"open new  type WaveAudio alias A"_s), 0);
    const int recorded = m_wave->send(u"record A"_s);
    QCOMPARE(recorded, int(WaveCommands::NoInput));
    QCOMPARE(m_wave->errorText(recorded), u"There is no sound input device on this workstation."_s);
    QCOMPARE(m_wave->send(u"play A"_s), int(WaveCommands::NoOutput));
    QCOMPARE(mode(), u"stopped"_s);
}

void tst_WaveCommands::fileWithBlanksAndNonWaveFile()
{
    QCOMPARE(m_wave->send(u"open new  type WaveAudio alias A"_s), 0);
    QCOMPARE(m_wave->send(u"record A"_s), 0);
    m_audio->advance(100);
    const QString blanks = path(u"my note 1.wav"_s);
    // Saved without a stop. The 100 ms recorded so far are in the file, as the 2205 frames read
    // back as B show.
    QCOMPARE(m_wave->send(u"save A \""_s + blanks + u'"'), 0);
    QCOMPARE(m_wave->send(u"open \""_s + blanks + u"\" type WaveAudio alias B"_s), 0);
    QCOMPARE(m_wave->recording(u"B"_s)->frameCount(), 2205);

    QFile text(path(u"text.wav"_s));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a wave file");
    // Closed first, so that the text is on disk and not still in the buffer when the command opens
    // the file.
    text.close();
    const int code = m_wave->send(u"open \""_s + text.fileName() + u"\" type WaveAudio alias C"_s);
    QCOMPARE(code, int(WaveCommands::FileUnreadable));
    // The code alone cannot name a file, so the text draws on the send that failed and is checked
    // before another one is made.
    QVERIFY(m_wave->errorText(code).contains(u"text.wav"_s));
    QCOMPARE(m_wave->send(u"open \""_s + path(u"missing.wav"_s) + u"\" type WaveAudio alias D"_s),
        int(WaveCommands::FileUnreadable));
}

void tst_WaveCommands::workstationDevices()
{
    // Only where the workstation has sound: a second recorded, saved and read back.
    if (QMediaDevices::audioInputs().isEmpty() || QMediaDevices::audioOutputs().isEmpty())
        QSKIP("this workstation has no sound input and output");
    // A device of its own, as m_wave from init is on the scripted sound, where waiting records
    // nothing.
    WaveCommands wave(systemAudio());
    QCOMPARE(wave.send(u"open new  type WaveAudio alias R"_s), 0);
    QCOMPARE(wave.send(u"record R"_s), 0);
    // Waits with the event loop running, so that Qt can deliver the sound meanwhile.
    QTest::qWait(1000);
    QCOMPARE(wave.send(u"stop R"_s), 0);
    // Real devices take a varying time to start, so only some sound is asked for and no exact
    // count.
    QVERIFY(wave.recording(u"R"_s)->frameCount() > 0);
    const QString file = path(u"real.wav"_s);
    QCOMPARE(wave.send(u"save R \""_s + file + u'"'), 0);
    QString error;
    QVERIFY2(WaveFile::read(file, &error), qPrintable(error));
}

void tst_WaveCommands::soundSupportMissing()
{
    // The sound libraries are loaded when first used: a module that cannot be
    // loaded is a refusal naming the file, never a crash.
    QString error;
    const QString missing = path(u"libspinolog_audio.so"_s);
    QCOMPARE(AudioModule::loadFrom(missing, &error), nullptr);
    QVERIFY2(error.contains(missing), qPrintable(error));
    // This file does exist, so the load fails on its content and not on a missing path.
    QFile notAModule(path(u"text.so"_s));
    QVERIFY(notAModule.open(QIODevice::WriteOnly));
    notAModule.write("not a shared library");
    notAModule.close();
    QCOMPARE(AudioModule::loadFrom(notAModule.fileName(), &error), nullptr);
    // The error still held the first path before this call, so finding the second one shows that
    // the text was written anew.
    QVERIFY2(error.contains(notAModule.fileName()), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_WaveCommands)
#include "tst_audio_wavecommands.moc"
