// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsvoicenotes.h"

#include "core/clssgdatabase.h"
#include "core/datasession.h"
#include "core/modlogs.h"
#include "core/msgbox.h"
#include "documents/clsmci.h"
#include "documents/voicenotefile.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

namespace {

QString voiceNoteFolder()
{
    return DataSession::current()->gDBEnvironment->VoiceNotePath();
}

const QString ObjectName = u"clsVoiceNotes"_s;

QString ownerName()
{
    PatientSession *session = PatientSession::current();
    return session ? session->host().userName() : QString();
}

// A text column's value: empty text is stored as '', never as Null (the
// personal note's Chart, an empty title).
QVariant storedText(const QString &text)
{
    return text.isEmpty() ? QVariant(u""_s) : QVariant(text);
}

// True when at least one row holds this file name. It is handed to VoiceNoteFile both for
// reserving a new name and for finishing interrupted saves.
bool rowNamesFile(const QString &name)
{
    Db::Database &db = DataSession::publicDatabase(ObjectName);
    Db::Recordset rows
        = db.openRecordset(u"SELECT \"RecordID\" FROM \"tblVoiceNote\" WHERE \"FileName\" = ?"_s,
            Db::RecordsetType::ForwardOnly, { name });
    return !rows.eof();
}

} // namespace

clsVoiceNotes::clsVoiceNotes(QObject *parent)
    : QObject(parent)
    , m_MCI(std::make_unique<clsMCI>())
{
    // Bits and sample rate stay at zero, so the format command of a new recording names only the
    // single channel.
    m_MCI->setDeviceType(u"WaveAudio"_s);
    m_MCI->setStereo(false);
}

clsVoiceNotes::clsVoiceNotes(std::shared_ptr<AudioBackend> audio, QObject *parent)
    : QObject(parent)
    , m_MCI(std::make_unique<clsMCI>(std::move(audio)))
{
    m_MCI->setDeviceType(u"WaveAudio"_s);
    m_MCI->setStereo(false);
}

// Destroying m_MCI closes an open device; an unsaved recording is lost without a question, so
// callers ask mayDropRecording beforehand.
clsVoiceNotes::~clsVoiceNotes() = default;

// The record stays owned by m_Notes; an unknown key gives nullptr.
clsVoiceNote *clsVoiceNotes::GetVoiceNote(const QString &key) const
{
    const auto found = m_Notes.find(key);
    return found == m_Notes.end() ? nullptr : found->second.get();
}

void clsVoiceNotes::StartVoiceNote(const QString &key, const QString &patient)
{
    if (m_CurrentNote)
        EndVoiceNote();
    // A record is made only for a key not seen before; a known one keeps its first patient text,
    // whatever is passed now. Moving the unique_ptr into the map does not move the record, so the
    // raw pointer stays valid.
    clsVoiceNote *note = GetVoiceNote(key);
    if (!note) {
        auto made = std::make_unique<clsVoiceNote>();
        made->sChart = key;
        made->sPatient = patient;
        note = made.get();
        m_Notes.emplace(key, std::move(made));
    }
    m_CurrentNote = note;
}

// A recording counts only after a stop, pause or resume has gone through, since those set
// bHasNote.
bool clsVoiceNotes::hasUnsavedRecording() const
{
    return m_recordingNote && m_recordingNote->bHasNote;
}

// True at once when there is nothing to lose. Otherwise only an explicit Yes lets the recording
// go, and No is the default button.
bool clsVoiceNotes::mayDropRecording() const
{
    if (!hasUnsavedRecording())
        return true;
    const QString patient
        = m_recordingNote->sPatient.isEmpty() ? u"your personal note"_s : m_recordingNote->sPatient;
    return MsgBox(u"The voice note recorded for %1 has not been saved.\r\n\r\n"
                  "Discard it?"_s.arg(patient),
               MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2)
        == MsgBoxAnswer::Yes;
}

// The question comes before mciOpen, which closes the device and with it the old recording. The
// old owner is let go before the open, so a failed open or record leaves no note marked as being
// recorded.
void clsVoiceNotes::RecordNote()
{
    if (!m_CurrentNote || !mayDropRecording())
        return;
    if (m_recordingNote)
        m_recordingNote->bHasNote = false;
    m_recordingNote = nullptr;
    m_MCI->mciOpen(true);
    // The flag is that of the last command sent, so a refused format setting ends the attempt just
    // as a refused open does.
    if (m_MCI->ErrorFlag() != 0)
        return;
    m_MCI->mciForward();
    m_MCI->setOverwrite(false);
    m_MCI->mciRecord();
    // The recording belongs to the note that was current when it began. Stopping and saving go by
    // this pointer, so they still reach the right note when m_CurrentNote has changed.
    if (m_MCI->ErrorFlag() == 0)
        m_recordingNote = m_CurrentNote;
}

bool clsVoiceNotes::commandSent(void (clsMCI::*command)())
{
    // A command on a closed device is not sent: it proves nothing.
    if (!m_MCI->isOpen())
        return false;
    (m_MCI.get()->*command)();
    return m_MCI->ErrorFlag() == 0;
}

void clsVoiceNotes::StopNote()
{
    if (commandSent(&clsMCI::mciStop) && m_recordingNote)
        m_recordingNote->bHasNote = true;
}

void clsVoiceNotes::PauseNote()
{
    if (commandSent(&clsMCI::mciPause) && m_recordingNote)
        m_recordingNote->bHasNote = true;
}

void clsVoiceNotes::ResumeNote()
{
    if (commandSent(&clsMCI::mciResume) && m_recordingNote)
        m_recordingNote->bHasNote = true;
}

void clsVoiceNotes::PlayNote()
{
    if (hasUnsavedRecording())
        m_MCI->mciPlay();
}

void clsVoiceNotes::ForwardNote()
{
    if (hasUnsavedRecording())
        m_MCI->mciForward();
}

void clsVoiceNotes::RewindNote()
{
    if (hasUnsavedRecording())
        m_MCI->mciRewind();
}

// Saves in a fixed order: reserve a name, write the sound to the writing path, add the row,
// publish the file, and only then drop the unsaved mark. An exception from the row skips
// everything after it, so the note still counts as unsaved.
void clsVoiceNotes::CloseNote()
{
    clsVoiceNote *note = m_recordingNote;
    if (!note || !note->bHasNote)
        return;
    VoiceNoteFile file
        = VoiceNoteFile::reserve(voiceNoteFolder(), Clock::nowToTheSecond(), rowNamesFile);
    m_MCI->setFileName(file.writingPath());
    m_MCI->mciSave();
    // A failed save or row gives the reservation up with its file: the
    // recording stays to be saved again.
    if (m_MCI->ErrorFlag() != 0)
        return;
    // Set before AddNewVoiceNote, which copies it into the row.
    note->sFileName = file.name();
    AddNewVoiceNote();
    file.publish();
    note->bHasNote = false;
    m_recordingNote = nullptr;
}

// Leftover files are settled by whether a row names them, and what is done is written to the
// application log. A database error is swallowed here so that it does not reach the caller.
void clsVoiceNotes::FinishInterruptedSaves()
{
    try {
        const clsSGDatabase &environment = *DataSession::current()->gDBEnvironment;
        VoiceNoteFile::finishInterruptedSaves(
            environment.VoiceNotePath(), rowNamesFile, [&](const QString &event) {
                WriteApplicationLogEvent(
                    environment.FullPublicPath(), u"Spinolog.log"_s, environment.Site(), event);
            });
    } catch (const SpinologError &) {
        // The files wait for the next start: nothing is removed unless its
        // rows could be read.
    }
}

void clsVoiceNotes::AddNewVoiceNote()
{
    // The recording's own note goes first, as another may be current by now.
    const clsVoiceNote *note = m_recordingNote ? m_recordingNote : m_CurrentNote;
    if (!note)
        return;
    Db::Database &db = DataSession::publicDatabase(ObjectName);
    const QString owner = ownerName();
    // The empty key selects the personal notes, whose query is given only the owner; the patient
    // query is given the chart as well.
    Db::QueryDef query = db.queryDef(
        note->sChart.isEmpty() ? u"qryPersonalVoiceNotes"_s : u"qryPatientVoiceNotes"_s);
    if (!note->sChart.isEmpty())
        query.setParameter(u"Chart"_s, note->sChart);
    query.setParameter(u"Owner"_s, owner);
    // Opened before the recordset so that the new row falls within it; an exception on the way
    // leaves before commit is reached.
    Db::TransactionGuard transaction(*DataSession::current()->gWorkspace);
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::Dynaset);
    // Read once, so NoteDate and ReplicationModified hold the same moment.
    const QDateTime now = Clock::now();
    rows.addNew();
    rows.setValue(u"title"_s, storedText(note->sTitle));
    rows.setValue(u"Chart"_s, storedText(note->sChart));
    rows.setValue(u"Patient"_s, storedText(note->sPatient));
    rows.setValue(u"NoteDate"_s, now);
    rows.setValue(u"Transcribe"_s, note->bTranscribe ? -1 : 0);
    rows.setValue(u"FileName"_s, note->sFileName);
    rows.setValue(u"Owner"_s, owner);
    rows.setValue(u"ReplicationModified"_s, now);
    rows.update();
    transaction.commit();
}
