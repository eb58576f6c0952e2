// SPDX-License-Identifier: GPL-2.0-or-later
// The voice-note recorder on scripted sound devices: a recording saved as a
// wave file with its row, for the patient it was started for; personal
// notes; records kept per chart; nothing played or marked before a
// recording; no file overwritten, also by workstations saving in the same
// second (separate processes on one database); no file without its row,
// also when a save is killed; files readable by their owner only; the saved
// queries of the voice notes; and a recording not dropped without a
// question.
#include "patienttestsession.h"

#include "core/clssgdatabase.h"
#include "documents/clsmci.h"
#include "documents/clsvoicenotes.h"
#include "platform/audio/scriptedaudio.h"
#include "platform/audio/wavefile.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cstdio>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The key and the text of the patient used by most tests; the workstation processes save under the
// same two, so their rows differ by owner and file name.
const QString Chart = u"2024-00004"_s;
const QString Patient = u"Ada Lovelace 2024-00004"_s;
// File names are made from this moment: 15 December 2026, 09:30:05 gives 20261215093005.wav.
const QDateTime SavedAt(QDate(2026, 12, 15), QTime(9, 30, 5));

// The environment of a workstation process (voiceNoteWorkstation).
const char WorkstationOwner[] = "SPINOLOG_VOICE_OWNER";
const char WorkstationSettings[] = "SPINOLOG_VOICE_SETTINGS";
// Numbers travel as decimal text and are read back as integers. A missing or malformed one reads
// as 0, which for this one means that nothing is saved.
const char WorkstationSaves[] = "SPINOLOG_VOICE_SAVES";
const char WorkstationLength[] = "SPINOLOG_VOICE_LENGTH_MS";
const char WorkstationGo[] = "SPINOLOG_VOICE_GO";

// Every right of the group and of others in one mask; a file for its owner alone has none of these
// bits.
constexpr auto OthersRights = QFileDevice::ReadGroup | QFileDevice::WriteGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
    | QFileDevice::ExeOther;

// Another workstation on the same data: this test program again, running
// voiceNoteWorkstation.
std::unique_ptr<QProcess> startWorkstation(
    const QString &settings, const QString &owner, int saves, int lengthMs, const QString &go)
{
    auto process = std::make_unique<QProcess>();
    // Starts from this process's own environment, because the set given to a QProcess replaces the
    // inherited one as a whole.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(WorkstationOwner), owner);
    env.insert(QString::fromLatin1(WorkstationSettings), settings);
    env.insert(QString::fromLatin1(WorkstationSaves), QString::number(saves));
    env.insert(QString::fromLatin1(WorkstationLength), QString::number(lengthMs));
    env.insert(QString::fromLatin1(WorkstationGo), go);
    process->setProcessEnvironment(env);
    // Merges error output into standard output, so that one readAll shows all a failed workstation
    // printed.
    process->setProcessChannelMode(QProcess::MergedChannels);
    // The argument names the single test function the new process runs. The call returns before
    // that process is ready, so callers wait for its "ready" line.
    process->start(QCoreApplication::applicationFilePath(), { u"voiceNoteWorkstation"_s });
    return process;
}

bool waitForLine(QProcess &process, const QByteArray &line)
{
    // Output can arrive in pieces, such as "rea" and then "dy", so it is gathered before the
    // search. What is read here is used up: a later readAll gives just what came afterwards.
    QByteArray seen;
    while (!seen.contains(line)) {
        // The two minutes hold for each wait, not for the whole loop. The wait also fails when the
        // process ends without printing the line.
        if (!process.waitForReadyRead(120000))
            return false;
        seen += process.readAll();
    }
    return true;
}

} // namespace

// Runs clsVoiceNotes with a scripted audio device and a clock stopped at SavedAt, then compares
// the files in the voice-note folder with the rows of tblVoiceNote. The usual path is
// StartVoiceNote to choose a record, RecordNote and StopNote to make a recording, and CloseNote to
// write file and row. Tests of concurrent and killed saves start this same program again as
// separate processes, which enter at voiceNoteWorkstation. Such a process prints "ready" and waits
// for a go file, so that the parent decides when saving begins.
class tst_clsVoiceNotes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recordingSavedWithItsRow();
    void personalNote_data();
    void personalNote();
    void recordKeptPerChart();
    void nothingBeforeARecording();
    void recordingStaysWithItsPatient();
    void twoSavesInOneSecond();
    void failedRowTakesTheFileAway();
    void folderThatTakesNoFile();
    void filesAreTheOwnersOnly();
    void workstationsSavingInOneSecond();
    void killedSaveLeavesNoFileWithoutItsRow();
    void interruptedSavesFinishedAtStart_data();
    void interruptedSavesFinishedAtStart();
    void listedNotes_data();
    void listedNotes();
    void voiceNoteWorkstation();
    void unsavedRecordingIsAskedAbout_data();
    void unsavedRecordingIsAskedAbout();

private:
    // Records a second for the current record and stops.
    void recordASecond();
    QStringList files() const;
    // Chart|Owner|Patient|Transcribe|FileName of every row, in order of insertion.
    QStringList rows();
    // Every file of the folder that no row names (a save's part file included).
    QStringList filesWithoutRow();
    // The path ends in a separator, so callers append a bare file name to it. It is asked of the
    // current session at each call.
    QString folder() const { return DataSession::current()->gDBEnvironment->VoiceNotePath(); }

    // Members are destroyed in reverse order, so the recorder goes before the clock and the
    // session even when cleanup has not run.
    std::unique_ptr<PatientTestSession> m_test;
    std::unique_ptr<Clock::Override> m_clock;
    std::shared_ptr<ScriptedAudio> m_audio;
    std::unique_ptr<clsVoiceNotes> m_notes;
};

void tst_clsVoiceNotes::init()
{
    // A workstation process brings its own session on the data of the test
    // that started it.
    if (qEnvironmentVariableIsSet(WorkstationOwner))
        return;
    m_test = std::make_unique<PatientTestSession>();
    PATIENT_REQUIRE_SESSION(*m_test);
    // Time stands still while this object lives, which makes file names predictable and lets two
    // saves fall in the same second.
    m_clock = std::make_unique<Clock::Override>(SavedAt);
    m_audio = std::make_shared<ScriptedAudio>();
    m_notes = std::make_unique<clsVoiceNotes>(m_audio);
    // The tests compare whole lists of rows, so the table has to start empty.
    m_test->db().execute(u"DELETE FROM \"tblVoiceNote\""_s);
    QDir().mkpath(DataSession::current()->gDBEnvironment->VoiceNotePath());
}

// The recorder goes while its session still exists. In a workstation process init built nothing,
// and resetting the empty pointers does nothing.
void tst_clsVoiceNotes::cleanup()
{
    m_notes.reset();
    m_clock.reset();
    m_test.reset();
}

void tst_clsVoiceNotes::recordASecond()
{
    // Callers choose a record with StartVoiceNote first. Nothing is saved here: the recording
    // stays pending until CloseNote.
    m_notes->RecordNote();
    m_audio->advance(1000);
    m_notes->StopNote();
}

QStringList tst_clsVoiceNotes::files() const
{
    // Sorting by name makes the lists comparable, with "x.wav" ahead of "x.wav.part". Part files
    // are listed too, so a leftover one fails a test that expects finished notes alone.
    return QDir(DataSession::current()->gDBEnvironment->VoiceNotePath())
        .entryList(QDir::Files, QDir::Name);
}

QStringList tst_clsVoiceNotes::rows()
{
    QStringList result;
    Db::Recordset rs = m_test->db().openRecordset(
        u"SELECT * FROM \"tblVoiceNote\" ORDER BY \"RecordID\""_s, Db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        // A Null column becomes empty text here, so these lines cannot tell the two apart;
        // personalNote looks at the columns itself for that reason.
        result.append(QStringList { rs.value(u"Chart"_s).toString(),
            rs.value(u"Owner"_s).toString(), rs.value(u"Patient"_s).toString(),
            rs.value(u"Transcribe"_s).toString(), rs.value(u"FileName"_s).toString() }
                          .join(u'|'));
    }
    return result;
}

QStringList tst_clsVoiceNotes::filesWithoutRow()
{
    QStringList orphans;
    for (const QString &file : files()) {
        Db::Recordset named = m_test->db().openRecordset(
            u"SELECT \"RecordID\" FROM \"tblVoiceNote\" WHERE \"FileName\" = ?"_s,
            Db::RecordsetType::Snapshot, { file });
        if (named.eof())
            orphans.append(file);
    }
    return orphans;
}

void tst_clsVoiceNotes::recordingSavedWithItsRow()
{
    m_notes->StartVoiceNote(Chart, Patient);
    recordASecond();
    // The flag is set once a recording has been stopped, and the save clears it again.
    QVERIFY(m_notes->current()->bHasNote);
    m_notes->CloseNote();
    QVERIFY(!m_notes->current()->bHasNote);
    QCOMPARE(files(), QStringList { u"20261215093005.wav"_s });
    QCOMPARE(rows(), QStringList { Chart + u"|PLD|"_s + Patient + u"|-1|20261215093005.wav"_s });
    // The device stays open after the save.
    QVERIFY(m_notes->mci().isOpen());
}

void tst_clsVoiceNotes::personalNote_data()
{
    QTest::addColumn<QString>("patient");
    QTest::newRow("made at start-up") << u"[Unassigned]"_s;
    // This is a null QString, not just an empty one, to show that it does not reach the database
    // as Null.
    QTest::newRow("made by the panel with no patient") << QString();
}

void tst_clsVoiceNotes::personalNote()
{
    QFETCH(QString, patient);
    // The main window passes no key at all: the row still holds empty text.
    m_notes->StartVoiceNote(QString(), patient);
    recordASecond();
    m_notes->CloseNote();
    QCOMPARE(rows(), QStringList { u"|PLD|"_s + patient + u"|-1|20261215093005.wav"_s });
    Db::Recordset row = m_test->db().openRecordset(
        u"SELECT \"Chart\", \"title\", \"Patient\" FROM \"tblVoiceNote\""_s,
        Db::RecordsetType::Snapshot);
    for (const QString &column : { u"Chart"_s, u"title"_s, u"Patient"_s })
        QVERIFY2(!row.value(column).isNull(), qPrintable(column + u" is Null"_s));
    // Made again by the panel with no patient, it keeps its first text.
    m_notes->StartVoiceNote(Chart, Patient);
    // The empty key leads back to the personal record made at the top of the test, not to a new
    // one, so the patient text passed here is ignored.
    m_notes->StartVoiceNote(QString(), QString());
    QCOMPARE(m_notes->current()->sPatient, patient);
}

void tst_clsVoiceNotes::recordKeptPerChart()
{
    m_notes->StartVoiceNote(Chart, Patient);
    // The pointer is kept to test identity: coming back to the chart must give the same object,
    // not an equal copy. It also has to stay valid while another record is made.
    clsVoiceNote *first = m_notes->current();
    first->sTitle = u"kept"_s;
    m_notes->StartVoiceNote(u"2024-00012"_s, u"Other 2024-00012"_s);
    // The chart decides which record is found. The changed patient text does not overwrite the one
    // the record was made with.
    m_notes->StartVoiceNote(Chart, u"Renamed 2024-00004"_s);
    QCOMPARE(m_notes->current(), first);
    QCOMPARE(first->sTitle, u"kept"_s);
    QCOMPARE(first->sPatient, Patient);
}

void tst_clsVoiceNotes::nothingBeforeARecording()
{
    m_notes->StartVoiceNote(Chart, Patient);
    QSignalSpy sent(&m_notes->mci(), &clsMCI::commandSent);
    m_notes->PlayNote();
    m_notes->RewindNote();
    m_notes->ForwardNote();
    // A stop that reached no device marks nothing to save.
    m_notes->StopNote();
    QCOMPARE(sent.count(), 0);
    QVERIFY(!m_notes->current()->bHasNote);
    // With no recording to save, closing writes neither a file nor a row.
    m_notes->CloseNote();
    QVERIFY(files().isEmpty());
    QVERIFY(rows().isEmpty());
}

void tst_clsVoiceNotes::recordingStaysWithItsPatient()
{
    m_notes->StartVoiceNote(Chart, Patient);
    m_notes->RecordNote();
    m_audio->advance(1000);
    // Another patient is opened before the user stops.
    m_notes->StartVoiceNote(u"2024-00012"_s, u"Other 2024-00012"_s);
    // The stop and the save belong to the record the recording was started for, not to the current
    // one. The row therefore carries Chart and Patient, not 2024-00012.
    m_notes->StopNote();
    m_notes->CloseNote();
    QCOMPARE(rows(), QStringList { Chart + u"|PLD|"_s + Patient + u"|-1|20261215093005.wav"_s });
}

void tst_clsVoiceNotes::twoSavesInOneSecond()
{
    m_notes->StartVoiceNote(Chart, Patient);
    recordASecond();
    m_notes->CloseNote();
    // The clock has not moved, so the second save finds 20261215093005.wav taken and goes one
    // second on, to 20261215093006.wav. The first file must not be replaced.
    recordASecond();
    m_notes->CloseNote();
    QCOMPARE(files(), QStringList({ u"20261215093005.wav"_s, u"20261215093006.wav"_s }));
    QCOMPARE(rows().size(), 2);
}

void tst_clsVoiceNotes::failedRowTakesTheFileAway()
{
    // A patient text longer than its column: the row cannot go in.
    m_notes->StartVoiceNote(Chart, QString(120, u'x'));
    recordASecond();
    // The save throws after the insert fails, and by then it must have taken its file away again;
    // otherwise a recording would lie in the folder with no row to name it.
    QVERIFY_THROWS_EXCEPTION(SpinologError, m_notes->CloseNote());
    QVERIFY(files().isEmpty());
    QVERIFY(rows().isEmpty());
    QVERIFY2(m_notes->hasUnsavedRecording(), "the recording stays to be saved again");

    // Mending the record is enough: the same recording is saved by a second CloseNote, without
    // recording again.
    m_notes->current()->sPatient = Patient;
    m_notes->CloseNote();
    QCOMPARE(files().size(), 1);
    QCOMPARE(rows().size(), 1);
    QVERIFY(!m_notes->hasUnsavedRecording());
}

void tst_clsVoiceNotes::folderThatTakesNoFile()
{
    QVERIFY(QDir(folder()).removeRecursively());
    m_notes->StartVoiceNote(Chart, Patient);
    recordASecond();
    // Caught by hand, because the error number is checked as well as the type. QFAIL leaves the
    // function when nothing is thrown.
    try {
        m_notes->CloseNote();
        QFAIL("a folder that is gone took the recording");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), int(ErrorNumber::PathNotFound));
    }
    QVERIFY(rows().isEmpty());
    QVERIFY2(m_notes->hasUnsavedRecording(), "the recording stays to be saved again");
    QVERIFY(QDir().mkpath(folder()));
    m_notes->CloseNote();
    // The failed attempt used up no name: the retry still gets the one for 09:30:05.
    QCOMPARE(files(), QStringList { u"20261215093005.wav"_s });
}

void tst_clsVoiceNotes::filesAreTheOwnersOnly()
{
    m_notes->StartVoiceNote(Chart, Patient);
    recordASecond();
    m_notes->CloseNote();
    const QFileInfo saved(folder() + u"20261215093005.wav"_s);
    QVERIFY(saved.exists());
    // The mask keeps the bits of group and others, and the result must be empty. The owner's own
    // rights are checked separately, as a file without any rights would pass this line.
    QCOMPARE(saved.permissions() & OthersRights, QFileDevice::Permissions());
    QVERIFY(saved.permissions() & QFileDevice::ReadOwner);
    QVERIFY(saved.permissions() & QFileDevice::WriteOwner);
}

void tst_clsVoiceNotes::workstationsSavingInOneSecond()
{
    // Four workstations, each a process of its own on this test's data,
    // save five recordings each at one and the same moment. Each records
    // a length of its own, so every file tells whose recording it holds.
    const QString go = m_test->folder().folder() + u"/go"_s;
    const QStringList owners { u"WS1"_s, u"WS2"_s, u"WS3"_s, u"WS4"_s };
    const int saves = 5;
    std::vector<std::unique_ptr<QProcess>> workstations;
    // Lengths go up by 200 ms: WS1 records 200, WS2 400, WS3 600 and WS4 800. If one workstation
    // wrote over another's file, the length would no longer fit the owner in the row.
    for (qsizetype i = 0; i < owners.size(); ++i)
        workstations.push_back(startWorkstation(
            m_test->folder().settingsFolder(), owners.at(i), saves, 200 * int(i + 1), go));
    // All four must be waiting before the go file is made; otherwise the differing start-up times
    // would spread the saves out. If one fails, the test returns and destroying the QProcess
    // objects ends the others.
    for (const auto &workstation : workstations)
        QVERIFY2(waitForLine(*workstation, "ready"), workstation->readAll().constData());
    // The file's existence is the signal, so it stays empty.
    QFile started(go);
    QVERIFY(started.open(QIODevice::WriteOnly));
    started.close();
    for (const auto &workstation : workstations) {
        QVERIFY(workstation->waitForFinished(120000));
        // A Qt Test program returns its number of failed tests, so exit code 0 means that the
        // checks inside the workstation passed as well.
        QVERIFY2(workstation->exitStatus() == QProcess::NormalExit && workstation->exitCode() == 0,
            workstation->readAll().constData());
    }

    Db::Recordset rs = m_test->db().openRecordset(
        u"SELECT \"Owner\", \"FileName\" FROM \"tblVoiceNote\""_s, Db::RecordsetType::Snapshot);
    QSet<QString> names;
    int count = 0;
    for (; !rs.eof(); rs.moveNext(), ++count) {
        const QString owner = rs.value(u"Owner"_s).toString();
        const QString name = rs.value(u"FileName"_s).toString();
        names.insert(name);
        QString error;
        const std::optional<PcmBuffer> sound = WaveFile::read(folder() + name, &error);
        QVERIFY2(sound, qPrintable(error));
        // The owner's place in the list gives the length: WS3 has index 2, so 200 * (2 + 1) = 600
        // ms.
        QCOMPARE(sound->durationMs(), 200 * (owners.indexOf(owner) + 1));
    }
    // Four owners with five saves make 20 rows. Equal counts of distinct names and of files then
    // show that no two rows share a file and that no part file was left over.
    QCOMPARE(count, int(owners.size()) * saves);
    QCOMPARE(names.size(), count);
    QCOMPARE(files().size(), count);
}

void tst_clsVoiceNotes::killedSaveLeavesNoFileWithoutItsRow()
{
    // This workstation holds the voice-note table, so that the other one's
    // row waits; the other is killed while it waits, after its recording
    // was written.
    const QString go = m_test->folder().folder() + u"/go"_s;
    std::unique_ptr<QProcess> workstation
        = startWorkstation(m_test->folder().settingsFolder(), u"WS1"_s, 1, 1000, go);
    QVERIFY2(waitForLine(*workstation, "ready"), workstation->readAll().constData());
    Db::Database &db = m_test->db();
    // Held by pointer so that the lock can be let go at a chosen point below. It is taken after
    // "ready", when the workstation has already opened its data and cannot be held up in doing so.
    auto holding = std::make_unique<Db::Transaction>(db);
    // PostgreSQL can lock the table outright, in a mode that still allows plain reads. The other
    // engine is held by an uncommitted insert, whose row must be gone again before the rows are
    // checked.
    if (TestEngine::isPostgres())
        db.execute(u"LOCK TABLE \"tblVoiceNote\" IN EXCLUSIVE MODE"_s);
    else
        db.execute(u"INSERT INTO \"tblVoiceNote\" (\"Owner\") VALUES ('held')"_s);
    QFile started(go);
    QVERIFY(started.open(QIODevice::WriteOnly));
    started.close();
    const QDir voiceNotes(folder());
    QDeadlineTimer deadline(120000);
    // A file by itself is not enough, since a save can first reserve its name with an empty one.
    // More than 1000 bytes means that sound has been written.
    const auto written = [&] {
        const QFileInfoList found = voiceNotes.entryInfoList(QDir::Files);
        return !found.isEmpty() && found.constFirst().size() > 1000;
    };
    // Ends on success, after two minutes, or when the workstation has stopped by itself; the check
    // after the loop tells which it was and prints the output.
    while (!written() && !deadline.hasExpired() && workstation->state() != QProcess::NotRunning)
        QTest::qWait(5);
    QVERIFY2(written(), workstation->readAll().constData());
    // Well within the two seconds its row waits for the lock.
    QTest::qWait(50);
    // Killed outright, the process gets no chance to tidy up after itself, so the folder shows
    // what an interrupted save leaves.
    workstation->kill();
    QVERIFY(workstation->waitForFinished(30000));
    // Ends the transaction without a commit. This frees the table and takes back the 'held' row,
    // which would otherwise fail the check for no rows.
    holding.reset();

    QVERIFY(rows().isEmpty());
    const QStringList left = files();
    // One file is expected, not none: the sound survives the kill, but under a name that does not
    // end in .wav.
    QCOMPARE(left.size(), 1);
    QVERIFY2(!left.constFirst().endsWith(u".wav"_s), qPrintable(left.constFirst()));
    // Listed notes name their files: the recording left behind is none.
    QVERIFY(voiceNotes.entryList({ u"*.wav"_s }, QDir::Files).isEmpty());
}

void tst_clsVoiceNotes::interruptedSavesFinishedAtStart_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("row"); // a row names 20261215093005.wav
    QTest::addColumn<bool>("noteFile"); // 20261215093005.wav is there as well
    // How long ago the leftover file was last written. The rows use an hour for an abandoned save
    // and 5 seconds for one that may still be running.
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<QStringList>("after");
    // Text the log must contain; empty means that no log file may be written at all.
    QTest::addColumn<QString>("logged");

    const QString part = u"20261215093005.wav.part"_s;
    const QString wav = u"20261215093005.wav"_s;
    const QByteArray sound = "RIFF";
    QTest::newRow("killed before its row: removed")
        << part << sound << false << false << 3600 << QStringList()
        << u"20261215093005.wav.part removed"_s;
    // The row went in, so the note counts as saved and lacks just its final file name. Removing
    // the part file here would lose the recording.
    QTest::newRow("killed after its row: takes its name")
        << part << sound << true << false << 3600 << QStringList { wav }
        << u"20261215093005.wav given its name"_s;
    QTest::newRow("a save in progress elsewhere: left")
        << part << sound << false << false << 5 << QStringList { part } << QString();
    QTest::newRow("a note's file is never touched")
        << wav << sound << true << false << 3600 << QStringList { wav } << QString();
    QTest::newRow("an empty reservation beside the note's file: removed")
        << part << QByteArray() << true << true << 3600 << QStringList { wav }
        << u"20261215093005.wav.part removed"_s;
    // With sound in both files neither can be taken for a leftover, so nothing is deleted or
    // renamed. Only an empty part file may go in this position, as in the row above.
    QTest::newRow("sound beside the note's file: both kept")
        << part << sound << true << true << 3600 << QStringList { wav, part } << QString();
}

void tst_clsVoiceNotes::interruptedSavesFinishedAtStart()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, row);
    QFETCH(bool, noteFile);
    QFETCH(int, ageSeconds);
    QFETCH(QStringList, after);
    QFETCH(QString, logged);
    if (noteFile) {
        QFile note(folder() + u"20261215093005.wav"_s);
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.write("RIFF note");
    }
    QFile left(folder() + file);
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.write(bytes);
    // The bytes must be on their way before the time is set: a buffer written out at close would
    // make the file new again, and an hour-old save would look like one in progress.
    QVERIFY(left.flush());
    // Counted from the system's time, not from SavedAt: 3600 puts the file an hour back.
    const QDateTime age = QDateTime::currentDateTime().addSecs(-ageSeconds);
    QVERIFY(left.setFileTime(age, QFileDevice::FileModificationTime));
    left.close();
    if (row) {
        m_test->db().execute(u"INSERT INTO \"tblVoiceNote\" (\"Chart\", \"Owner\", "
                             "\"FileName\") VALUES (?, 'PLD', '20261215093005.wav')"_s,
            { Chart });
    }
    const QString logPath
        = DataSession::current()->gDBEnvironment->FullPublicPath() + u"Spinolog.log"_s;
    // An older log could hold the expected text already, or make the check for no log fail.
    QFile::remove(logPath);

    m_notes->FinishInterruptedSaves();
    QCOMPARE(files(), after);
    QFile log(logPath);
    if (logged.isEmpty()) {
        QVERIFY(!log.exists());
    } else {
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY2(text.contains(logged), qPrintable(text));
    }
}

void tst_clsVoiceNotes::listedNotes_data()
{
    QTest::addColumn<QString>("owner");
    // A QVariant, because an invalid one stands for a viewer that is not passed to the query at
    // all, which is a different case from an empty name.
    QTest::addColumn<QVariant>("viewer");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("one owner's, private ones too")
        << u"PLD"_s << QVariant(u"PLD"_s) << QStringList { u"PLD private"_s, u"PLD"_s };
    // The lists are in the order expected, latest note first: Other at 9:04, PLD private at 9:02,
    // PLD at 9:01. "Other private" at 9:03 is left out, as PLD is not its owner.
    QTest::newRow("\"*\": every owner's, but others' private ones")
        << u"*"_s << QVariant(u"PLD"_s) << QStringList { u"Other"_s, u"PLD private"_s, u"PLD"_s };
    QTest::newRow("\"*\" with no viewer: every owner's public ones")
        << u"*"_s << QVariant() << QStringList { u"Other"_s, u"PLD"_s };
    QTest::newRow("an owner without notes")
        << u"Nobody"_s << QVariant(u"Nobody"_s) << QStringList();
}

void tst_clsVoiceNotes::listedNotes()
{
    QFETCH(QString, owner);
    QFETCH(QVariant, viewer);
    QFETCH(QStringList, listed);
    // The minute gives each note a time of its own, so that the order of the result is fixed. True
    // is stored as -1 in the Private column.
    const auto add = [&](const QString &by, const QString &patient, bool isPrivate, int minute) {
        m_test->db().execute(u"INSERT INTO \"tblVoiceNote\" (\"Chart\", \"Owner\", "
                             "\"Patient\", \"NoteDate\", \"Private\") VALUES ('', ?, ?, ?, ?)"_s,
            { by, patient, QDateTime(QDate(2026, 12, 14), QTime(9, minute)), isPrivate ? -1 : 0 });
    };
    add(u"PLD"_s, u"PLD"_s, false, 1);
    add(u"PLD"_s, u"PLD private"_s, true, 2);
    add(u"Dr Other"_s, u"Other private"_s, true, 3);
    add(u"Dr Other"_s, u"Other"_s, false, 4);

    Db::QueryDef query = m_test->db().queryDef(u"qryGetVoiceNotes"_s);
    query.setParameter(u"Owner"_s, owner);
    // Left unset when invalid, so the query runs with its own handling of a missing viewer.
    if (viewer.isValid())
        query.setParameter(u"Viewer"_s, viewer);
    QStringList patients;
    for (Db::Recordset rs = query.openRecordset(Db::RecordsetType::Snapshot); !rs.eof();
         rs.moveNext())
        patients.append(rs.value(u"Patient"_s).toString());
    QCOMPARE(patients, listed);
}

// One workstation of workstationsSavingInOneSecond and
// killedSaveLeavesNoFileWithoutItsRow, run in a process of its own: it
// opens the data of the test's settings, records and saves its recordings
// for a patient at the one moment SavedAt, after the file named by
// SPINOLOG_VOICE_GO appears (when one is named). Skipped in an ordinary run.
void tst_clsVoiceNotes::voiceNoteWorkstation()
{
    const QString owner = qEnvironmentVariable(WorkstationOwner);
    if (owner.isEmpty())
        QSKIP("runs only as a workstation process of the concurrency tests");
    // Comes before the sessions are built, so that the data opened below is that of the test which
    // started this process.
    Settings::setFolder(qEnvironmentVariable(WorkstationSettings));
    CoreSession core;
    core.gComputerName = owner;
    DataSession data;
    data.gDBEnvironment->setSite(u"Main"_s);
    ScriptedMsgBox boxes;
    QVERIFY(OpenPublicData(true));
    FakeShell shell;
    // The owner is set as computer name and as shell name. The parent test looks up the expected
    // length by the Owner in each row, so the name must arrive there unchanged.
    shell.name = owner;
    PatientSession patients;
    patients.setHost(&shell);
    // Every workstation stops its clock at the same moment, so they all begin with the same file
    // name and have to settle between them who gets it.
    Clock::Override clock(SavedAt);
    auto audio = std::make_shared<ScriptedAudio>();
    clsVoiceNotes notes(audio);
    notes.StartVoiceNote(Chart, Patient);
    const int saves = qEnvironmentVariableIntValue(WorkstationSaves);
    const int lengthMs = qEnvironmentVariableIntValue(WorkstationLength);
    const QString go = qEnvironmentVariable(WorkstationGo);
    std::puts("ready");
    // Standard output to a pipe is normally buffered, so without the flush "ready" could stay in
    // this process while the parent waits in vain.
    std::fflush(stdout);
    // A short sleep between looks lets the workstations start within a fraction of a millisecond
    // or so of the signal. With no go file named, saving begins at once.
    while (!go.isEmpty() && !QFile::exists(go))
        QThread::usleep(200);
    for (int i = 0; i < saves; ++i) {
        notes.RecordNote();
        audio->advance(lengthMs);
        notes.StopNote();
        notes.CloseNote();
        QVERIFY(!notes.hasUnsavedRecording());
    }
    // A save that lost the race for a name must try again quietly, not bother the user with a
    // message.
    QVERIFY(boxes.shown().isEmpty());
}

void tst_clsVoiceNotes::unsavedRecordingIsAskedAbout_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("kept");
    QTest::newRow("No keeps it") << int(MsgBoxAnswer::No) << true;
    QTest::newRow("Yes records anew") << int(MsgBoxAnswer::Yes) << false;
}

void tst_clsVoiceNotes::unsavedRecordingIsAskedAbout()
{
    QFETCH(int, answer);
    QFETCH(bool, kept);
    m_notes->StartVoiceNote(Chart, Patient);
    recordASecond();
    // The answer is lined up beforehand, because the question comes up inside RecordNote.
    m_test->boxes().answer(answer);
    m_notes->RecordNote();
    QCOMPARE(m_test->prompts().size(), 1);
    // The question names the patient, so the user can tell whose recording would be dropped.
    QVERIFY(m_test->prompts().constFirst().contains(Patient));
    QCOMPARE(m_notes->hasUnsavedRecording(), kept);
    // After No the device is still stopped, mode 4, with the old recording pending. After Yes it
    // is recording again, mode 3, and nothing finished is waiting to be saved.
    QCOMPARE(m_notes->mci().mciMode(), kept ? qint16(4) : qint16(3));
}

// The generated main creates the application object, which startWorkstation needs to find this
// program's path, and takes test function names as arguments, which is how a workstation process
// runs its one function.
QTEST_MAIN(tst_clsVoiceNotes)
#include "tst_clsvoicenotes.moc"
