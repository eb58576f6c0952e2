// SPDX-License-Identifier: GPL-2.0-or-later
// The voice-note recorder on scripted sound devices: a recording saved as a
// wave file with its row, for the patient it was started for; personal
// notes; records kept per chart; nothing played or marked before a
// recording; no file overwritten; no file without its row; and a recording
// not dropped without a question.
#include "patienttestsession.h"

#include "core/clssgdatabase.h"
#include "documents/clsmci.h"
#include "documents/clsvoicenotes.h"
#include "platform/audio/scriptedaudio.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString Chart = u"2024-00004"_s;
const QString Patient = u"Ada Lovelace 2024-00004"_s;

} // namespace

class tst_clsVoiceNotes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recordingSavedWithItsRow();
    void personalNote();
    void recordKeptPerChart();
    void nothingBeforeARecording();
    void recordingStaysWithItsPatient();
    void twoSavesInOneSecond();
    void failedRowTakesTheFileAway();
    void unsavedRecordingIsAskedAbout_data();
    void unsavedRecordingIsAskedAbout();

private:
    // Records a second for the current record and stops.
    void recordASecond();
    QStringList files() const;
    // Chart|Owner|Patient|Transcribe|FileName of every row, in order of insertion.
    QStringList rows();

    std::unique_ptr<PatientTestSession> m_test;
    std::unique_ptr<Clock::Override> m_clock;
    std::shared_ptr<ScriptedAudio> m_audio;
    std::unique_ptr<clsVoiceNotes> m_notes;
};

void tst_clsVoiceNotes::init()
{
    m_test = std::make_unique<PatientTestSession>();
    PATIENT_REQUIRE_SESSION(*m_test);
    m_clock = std::make_unique<Clock::Override>(QDateTime(QDate(2026, 12, 15), QTime(9, 30, 5)));
    m_audio = std::make_shared<ScriptedAudio>();
    m_notes = std::make_unique<clsVoiceNotes>(m_audio);
    m_test->db().execute(u"DELETE FROM \"tblVoiceNote\""_s);
    QDir().mkpath(DataSession::current()->gDBEnvironment->VoiceNotePath());
}

void tst_clsVoiceNotes::cleanup()
{
    m_notes.reset();
    m_clock.reset();
    m_test.reset();
}

void tst_clsVoiceNotes::recordASecond()
{
    m_notes->RecordNote();
    m_audio->advance(1000);
    m_notes->StopNote();
}

QStringList tst_clsVoiceNotes::files() const
{
    return QDir(DataSession::current()->gDBEnvironment->VoiceNotePath())
        .entryList(QDir::Files, QDir::Name);
}

QStringList tst_clsVoiceNotes::rows()
{
    QStringList result;
    Db::Recordset rs = m_test->db().openRecordset(
        u"SELECT * FROM \"tblVoiceNote\" ORDER BY \"RecordID\""_s, Db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        result.append(QStringList { rs.value(u"Chart"_s).toString(),
            rs.value(u"Owner"_s).toString(), rs.value(u"Patient"_s).toString(),
            rs.value(u"Transcribe"_s).toString(), rs.value(u"FileName"_s).toString() }
                          .join(u'|'));
    }
    return result;
}

void tst_clsVoiceNotes::recordingSavedWithItsRow()
{
    m_notes->StartVoiceNote(Chart, Patient);
    recordASecond();
    QVERIFY(m_notes->current()->bHasNote);
    m_notes->CloseNote();
    QVERIFY(!m_notes->current()->bHasNote);
    QCOMPARE(files(), QStringList { u"20261215093005.wav"_s });
    QCOMPARE(
        rows(), QStringList { Chart + u"|PLD|"_s + Patient + u"|-1|20261215093005.wav"_s });
    // The device stays open after the save.
    QVERIFY(m_notes->mci().isOpen());
}

void tst_clsVoiceNotes::personalNote()
{
    m_notes->StartVoiceNote(QString(), u"[Unassigned]"_s);
    recordASecond();
    m_notes->CloseNote();
    QCOMPARE(rows(), QStringList { u"|PLD|[Unassigned]|-1|20261215093005.wav"_s });
    // Made again by the panel with no patient, it keeps its first text.
    m_notes->StartVoiceNote(Chart, Patient);
    m_notes->StartVoiceNote(QString(), QString());
    QCOMPARE(m_notes->current()->sPatient, u"[Unassigned]"_s);
}

void tst_clsVoiceNotes::recordKeptPerChart()
{
    m_notes->StartVoiceNote(Chart, Patient);
    clsVoiceNote *first = m_notes->current();
    first->sTitle = u"kept"_s;
    m_notes->StartVoiceNote(u"2024-00012"_s, u"Other 2024-00012"_s);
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
    m_notes->StopNote();
    m_notes->CloseNote();
    QCOMPARE(
        rows(), QStringList { Chart + u"|PLD|"_s + Patient + u"|-1|20261215093005.wav"_s });
}

void tst_clsVoiceNotes::twoSavesInOneSecond()
{
    m_notes->StartVoiceNote(Chart, Patient);
    recordASecond();
    m_notes->CloseNote();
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
    QVERIFY_THROWS_EXCEPTION(SpinologError, m_notes->CloseNote());
    QVERIFY(files().isEmpty());
    QVERIFY(rows().isEmpty());
    QVERIFY2(m_notes->hasUnsavedRecording(), "the recording stays to be saved again");

    m_notes->current()->sPatient = Patient;
    m_notes->CloseNote();
    QCOMPARE(files().size(), 1);
    QCOMPARE(rows().size(), 1);
    QVERIFY(!m_notes->hasUnsavedRecording());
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
    m_test->boxes().answer(answer);
    m_notes->RecordNote();
    QCOMPARE(m_test->prompts().size(), 1);
    QVERIFY(m_test->prompts().constFirst().contains(Patient));
    QCOMPARE(m_notes->hasUnsavedRecording(), kept);
    QCOMPARE(m_notes->mci().mciMode(), kept ? qint16(4) : qint16(3));
}

QTEST_MAIN(tst_clsVoiceNotes)
#include "tst_clsvoicenotes.moc"
