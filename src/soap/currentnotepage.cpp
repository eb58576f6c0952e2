// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/currentnotepage.h"
#include "ui_frmpatientsoapnotes.h"

#include "soap/noteeditor.h"
#include "soap/notegenerator.h"
#include "soap/richtexthelpers.h"
#include "soap/soapnotehost.h"
#include "soap/storednotes.h"

#include "controls/editedrecord.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/richtext/notebytes.h"
#include "platform/richtext/rtfwriter.h"

using namespace Qt::StringLiterals;

namespace {

const QString ObjectName = u"frmPatientSOAPNotes"_s;

bool isChecked(const QCheckBox *box)
{
    // A grey box counts as clear.
    return box->checkState() == Qt::Checked;
}

} // namespace

CurrentNotePage::CurrentNotePage(Ui::frmPatientSOAPNotes &form, EditedRecord &record,
    SoapNoteHost &host, SoapPageFrame frame, QWidget *window)
    : QObject(window)
    , m_form(form)
    , m_record(record)
    , m_host(host)
    , m_frame(std::move(frame))
{
    // A note always has a date and a time.
    m_form.cNoteDate->setNullable(false);
    m_form.cNoteTime->setNullable(false);
    m_record.setSteps({
        .show = [this] { ResetCurrentNote(); },
        .write = {},
        .commitPendingEdits = {},
        .save = [this] { return storeCurrentNote(); },
    });
    // Forcing and suppressing the diagnoses exclude each other.
    connect(m_form.cForceDX, &QCheckBox::clicked, this, [this] {
        if (isChecked(m_form.cForceDX))
            m_form.cSuppressDx->setChecked(false);
    });
    connect(m_form.cSuppressDx, &QCheckBox::clicked, this, [this] {
        if (isChecked(m_form.cSuppressDx))
            m_form.cForceDX->setChecked(false);
    });
}

void CurrentNotePage::fillLists()
{
    m_form.cCategory->addItems(StoredNotes::Categories(DataSession::current()));
    LoadInitialsList(m_form.cInitial);
}

void CurrentNotePage::ResetCurrentNote()
{
    // Each step on its own: an empty category list or a missing option must
    // not keep the editor from being emptied.
    ignoringErrors([&] { m_form.cNoteDate->setDate(Clock::today()); });
    ignoringErrors([&] {
        if (m_form.cCategory->count() > 0)
            m_form.cCategory->setCurrentText(QString::fromUtf16(StoredNotes::DefaultCategory));
    });
    ignoringErrors([&] { m_form.cSuppressVisit->setChecked(false); });
    ignoringErrors([&] {
        m_form.cInitial->setCurrentText(m_host.GetOption(SoapNoteHost::INITIAL).toString());
    });
    ignoringErrors([&] { TerClearText(*m_form.TocCurrent); });
}

QString CurrentNotePage::initialsSuffix() const
{
    const QString initials = m_form.cInitial->currentText();
    return initials.isEmpty() ? QString() : u"\r\n\r\n"_s + initials;
}

void CurrentNotePage::GenerateSOAPNote()
{
    if (m_record.isModified() && !currentNoteIsBlank()
        && MsgBox(u"The current note has not been saved.  Replace it with a new note?"_s,
               MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2)
            != MsgBoxAnswer::Yes)
        return;

    WaitCursor busy;
    ErrorTrap trap(ObjectName, u"GenerateSOAPNote"_s);
    trap.setMessage(u"Unable to generate SOAP Note."_s);
    const QString chart = m_frame.chart();
    bool othersSaved = true;
    if (!trap.run(2, [&] { othersSaved = m_host.SaveAndCloseOtherPatientForms(chart); }))
        return;
    // A window whose edits could not be saved stays open: no note is written
    // as if they were stored.
    if (!othersSaved)
        return;
    m_frame.maximize();
    const QString suffix = initialsSuffix();

    NoteRequest request;
    request.patientKey = chart;
    request.suppressExams = isChecked(m_form.cSuppressON);
    request.suppressROM = isChecked(m_form.cSuppressROM);
    request.suppressDx = isChecked(m_form.cSuppressDx);
    request.forceDx = isChecked(m_form.cForceDX);
    request.toneLRB = m_host.GetOption(SoapNoteHost::TONELRB);
    request.toneDirection = m_host.GetOption(SoapNoteHost::TONEDIR);
    request.toneType = m_host.GetOption(SoapNoteHost::TONETYPE);
    request.romOrder = m_host.GetOption(SoapNoteHost::ROMORDER);
    request.customDx = m_host.GetOption(SoapNoteHost::CUSTOMDX);
    request.npsInteger = m_host.GetOption(SoapNoteHost::SUBNPSINT);
    request.suppressGPHY = isChecked(m_form.cSuppressGPHY);

    trap.run(6, [&] { m_frame.initSpelling(); });
    QString note;
    if (!trap.run(7, [&] {
            NoteGenerator generator(*dataSession().gPublicDB, m_host.noteWriters());
            note = generator.GenerateNote(request) + suffix;
        }))
        return;
    NoteEditor &editor = *m_form.TocCurrent;
    // Nothing is drawn before the handler returns: the editor is drawn once
    // with the note in. Hiding it meanwhile would move the focus away and
    // have the whole page drawn again around it.
    trap.run(10, [&] {
        const QByteArray rtf = RtfWriter::fromPlainText(note, u"Tahoma"_s, 10);
        TerLoadNote(editor, rtf, u"Spinolog"_s);
        editor.MoveCaret(NoteEditor::CaretToStart);
        editor.EngageCaret();
        m_record.markModified();
    });
}

bool CurrentNotePage::currentNoteIsBlank()
{
    // The test moves the caret; the user's stays where it was.
    const int caret = m_form.TocCurrent->CaretPosition();
    const bool blank = TerIsBlank(*m_form.TocCurrent);
    m_form.TocCurrent->SetCaretPosition(caret);
    return blank;
}

bool CurrentNotePage::storeCurrentNote()
{
    if (currentNoteIsBlank()) {
        MsgBox(u"Can't save blank note."_s, MsgBoxStyle::Exclamation);
        return false;
    }
    StoredNotes::CurrentNote note;
    note.bytes = NoteBytes::fromRtf(TerGetText(*m_form.TocCurrent));
    if (!m_host.inkConverter().AcceptNote(note.bytes)) {
        MsgBox(u"Error streaming note to PWI format"_s, MsgBoxStyle::Critical | MsgBoxStyle::OKOnly,
            u"Spinolog"_s);
        return false;
    }
    note.chart = m_frame.chart();
    note.time = StoredNotes::NoteTime(
        m_form.cNoteDate->date(), m_form.cNoteTime->value().toDateTime().time());
    note.category = m_form.cCategory->currentText();
    note.visitType = StoredNotes::VisitType(m_form.cSuppressVisit->checkState() != Qt::Unchecked);
    note.enteredBy = m_host.currentUserName();
    // The search for a free minute and the insert are one transaction of
    // their own; a failure is thrown to the record.
    StoredNotes::AddCurrentNote(dataSession(), note);
    FreeLocks();
    MarkNoteSaved();
    // The next note starts blank.
    m_record.show();
    return true;
}

void CurrentNotePage::ResetNoteTime()
{
    const QDateTime now = Clock::now();
    m_form.cNoteDate->setDate(now.date());
    m_form.cNoteTime->setValue(QDateTime(
        NullableDateTimeEdit::timeBaseDate(), QTime(now.time().hour(), now.time().minute())));
}

void CurrentNotePage::MarkNoteSaved()
{
    if (PatientSession *session = PatientSession::current())
        session->noteSaved(m_frame.patientIndex());
}
