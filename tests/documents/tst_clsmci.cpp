// SPDX-License-Identifier: GPL-2.0-or-later
// The wave-audio wrapper: the exact command texts it sends, nothing sent
// while the device is closed, the mode words, the stops before a close, and
// a failure shown with the device's text.
#include "documents/clsmci.h"

#include "platform/audio/scriptedaudio.h"
#include "platform/audio/wavecommands.h"
#include "support/scriptedmsgbox.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Drives one clsMCI on a scripted audio device and compares, character for character, the command
// texts it announces through commandSent. A new device, wrapper and spy are built before each test
// function and each data row, so no open device or error code carries over. The spy collects the
// commands and sent() empties it, so a comparison covers what was sent since the last emptying.
// Tests that need sound to pass move the device on with advance.
class tst_clsMCI : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandTexts_data();
    void commandTexts();
    void closedDeviceSendsNothing();
    void modes();
    void closeWhileRecordingStopsFirst();
    void fileNameWithBlanks();
    void failureIsShown();
    void aliasIsOneWordAndUnique();

private:
    // The commands the wrapper sent since the last call, the alias shown as "A".
    QStringList sent();

    // Shared, because a test still changes the device after the wrapper has it, and a second
    // wrapper can be built on it.
    std::shared_ptr<ScriptedAudio> m_audio;
    std::unique_ptr<ScriptedMsgBox> m_boxes;
    std::unique_ptr<clsMCI> m_mci;
    std::unique_ptr<QSignalSpy> m_spy;
};

void tst_clsMCI::init()
{
    m_boxes = std::make_unique<ScriptedMsgBox>();
    m_audio = std::make_shared<ScriptedAudio>();
    m_mci = std::make_unique<clsMCI>(m_audio);
    // The spy is bound to this one wrapper object, so it has to be made anew with it.
    m_spy = std::make_unique<QSignalSpy>(m_mci.get(), &clsMCI::commandSent);
}

// Takes things down in the reverse order of init: the spy before the wrapper it watches, and the
// message boxes last. The device stays until the next init replaces it.
void tst_clsMCI::cleanup()
{
    m_spy.reset();
    m_mci.reset();
    m_boxes.reset();
}

QStringList tst_clsMCI::sent()
{
    QStringList commands;
    // Each spy entry is the argument list of one signal, with the command text first. The alias
    // differs from wrapper to wrapper, so it is replaced by a fixed letter: "play" plus the alias
    // becomes "play A".
    for (const QList<QVariant> &call : std::as_const(*m_spy))
        commands.append(call.at(0).toString().replace(m_mci->alias(), u"A"_s));
    m_spy->clear();
    return commands;
}

void tst_clsMCI::commandTexts_data()
{
    // The operation is a key for the branches in commandTexts, and the text must match to the last
    // blank. Several texts end in a blank or hold two in a row, and trimming them would fail the
    // row.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("text");
    QTest::newRow("record") << u"record"_s << u"record A"_s;
    QTest::newRow("record over") << u"record overwrite"_s << u"record A overwrite "_s;
    QTest::newRow("play") << u"play"_s << u"play A"_s;
    QTest::newRow("pause") << u"pause"_s << u"pause A"_s;
    QTest::newRow("resume") << u"resume"_s << u"resume A"_s;
    QTest::newRow("stop") << u"stop"_s << u"stop A"_s;
    QTest::newRow("forward") << u"forward"_s << u"seek A to end"_s;
    QTest::newRow("rewind") << u"rewind"_s << u"seek A to start"_s;
    QTest::newRow("status") << u"mode"_s << u"status A mode "_s;
    QTest::newRow("wait and notify") << u"play wait notify"_s << u"play A wait  notify "_s;
    QTest::newRow("settings") << u"settings"_s
                              << u"set A format tag pcm bitspersample 16 channels 2 "
                                 "samplespersec 44100 "_s;
}

void tst_clsMCI::commandTexts()
{
    QFETCH(QString, operation);
    QFETCH(QString, text);
    m_mci->mciOpen(true);
    // A new recording: two blanks after "new", and the format applied at once.
    QCOMPARE(sent(),
        QStringList(
            { u"open new  type WaveAudio alias A"_s, u"set A format tag pcm channels 1 "_s }));
    // An operation without a branch here sends nothing, so a mistyped row fails at the comparison
    // below instead of passing.
    if (operation == u"record")
        m_mci->mciRecord();
    else if (operation == u"record overwrite") {
        m_mci->setOverwrite(true);
        m_mci->mciRecord();
    } else if (operation == u"play")
        m_mci->mciPlay();
    else if (operation == u"pause")
        m_mci->mciPause();
    else if (operation == u"resume")
        m_mci->mciResume();
    else if (operation == u"stop")
        m_mci->mciStop();
    else if (operation == u"forward")
        m_mci->mciForward();
    else if (operation == u"rewind")
        m_mci->mciRewind();
    else if (operation == u"mode")
        m_mci->mciMode();
    else if (operation == u"play wait notify") {
        m_mci->setWait(true);
        m_mci->setNotify(true);
        m_mci->mciPlay();
    } else if (operation == u"settings") {
        // The setters must send nothing themselves, as the comparison expects a single command.
        // Stereo turns the "channels 1" of the open into "channels 2".
        m_mci->setBitsPerSample(16);
        m_mci->setStereo(true);
        m_mci->setSamplesPerSec(44100);
        m_mci->mciSetDeviceSetting();
    }
    QCOMPARE(sent(), QStringList { text });
    QCOMPARE(m_mci->ErrorFlag(), 0);
}

void tst_clsMCI::closedDeviceSendsNothing()
{
    m_mci->mciPlay();
    m_mci->mciStop();
    m_mci->mciSave();
    m_mci->mciClose();
    // A closed device reports mode 0, and the empty list below shows that it was not asked.
    QCOMPARE(m_mci->mciMode(), 0);
    QVERIFY(sent().isEmpty());
    QCOMPARE(m_mci->ErrorFlag(), 0);

    // After a failed command the code stays through the skipped ones.
    m_mci->setFileName(u"/no/such/file.wav"_s);
    m_mci->mciOpen(false);
    const qint32 failed = m_mci->ErrorFlag();
    QVERIFY(failed != 0);
    QVERIFY(!m_mci->isOpen());
    // Drops whatever the failed open sent, so that the next check sees the stop alone.
    m_spy->clear();
    m_mci->mciStop();
    QVERIFY(sent().isEmpty());
    QCOMPARE(m_mci->ErrorFlag(), failed);
}

void tst_clsMCI::modes()
{
    m_mci->mciOpen(true);
    QCOMPARE(m_mci->mciMode(), qint16(4));
    m_mci->mciRecord();
    QCOMPARE(m_mci->mciMode(), qint16(3));
    m_mci->mciPause();
    QCOMPARE(m_mci->mciMode(), qint16(5));
    m_mci->mciResume();
    // The recording is 200 ms long, so the 300 ms let pass during playback run beyond its end, and
    // the mode falls from 2 back to 4 without a stop.
    m_audio->advance(200);
    m_mci->mciRewind();
    m_mci->mciPlay();
    QCOMPARE(m_mci->mciMode(), qint16(2));
    m_audio->advance(300);
    QCOMPARE(m_mci->mciMode(), qint16(4));
}

void tst_clsMCI::closeWhileRecordingStopsFirst()
{
    m_mci->mciOpen(true);
    m_mci->mciRecord();
    // Leaves out the commands of the open and the record; the list below is the close alone, with
    // the stop ahead of it.
    m_spy->clear();
    m_mci->mciClose();
    QCOMPARE(sent(),
        QStringList({ u"status A mode "_s, u"status A mode "_s, u"stop A"_s, u"status A mode "_s,
            u"close A"_s }));
    QVERIFY(!m_mci->isOpen());
}

void tst_clsMCI::fileNameWithBlanks()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"voice note.wav"_s);
    m_mci->setFileName(file);
    // The name is kept in quotes, since a blank in a bare path would split it into two words of
    // the command.
    QCOMPARE(m_mci->FileName(), u'"' + file + u'"');
    m_mci->mciOpen(true);
    m_mci->mciRecord();
    m_audio->advance(100);
    m_mci->mciStop();
    m_spy->clear();
    m_mci->mciSave();
    QCOMPARE(sent(), QStringList { u"save A \""_s + file + u'"' });
    QCOMPARE(m_mci->ErrorFlag(), 0);
    // Opening the file closes the new recording first.
    m_mci->mciOpen(false);
    // Just the last two commands are compared; the status queries ahead of the close belong to
    // another test.
    const QStringList reopened = sent();
    QCOMPARE(reopened.mid(reopened.size() - 2),
        QStringList({ u"close A"_s, u"open \""_s + file + u"\" type WaveAudio alias A"_s }));
    QCOMPARE(m_mci->ErrorFlag(), 0);
    // 100 ms of sound in 2205 frames is 22050 frames a second, so the saved file came back at full
    // length.
    QCOMPARE(m_mci->device().recording(m_mci->alias())->frameCount(), 2205);
}

void tst_clsMCI::failureIsShown()
{
    m_audio->hasInput = false;
    QSignalSpy errors(m_mci.get(), &clsMCI::OnError);
    m_mci->mciOpen(true);
    m_mci->mciRecord();
    QCOMPARE(m_mci->ErrorFlag(), qint32(WaveCommands::NoInput));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(m_boxes->prompts(),
        QStringList { u"There is no sound input device on this workstation."_s });
}

void tst_clsMCI::aliasIsOneWordAndUnique()
{
    // Both wrappers use the same device, where equal aliases would mix up their commands.
    clsMCI other(m_audio);
    QVERIFY(!m_mci->alias().contains(u' '));
    QVERIFY(m_mci->alias() != other.alias());
    QVERIFY(m_mci->alias().size() > 14);
}

QTEST_MAIN(tst_clsMCI)
#include "tst_clsmci.moc"
