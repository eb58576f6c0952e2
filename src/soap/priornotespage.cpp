// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/priornotespage.h"

#include "soap/exportdocument.h"
#include "soap/frmsoapdialg.h"
#include "soap/noteeditor.h"
#include "soap/notelist.h"
#include "soap/previousnotes.h"
#include "soap/richtexthelpers.h"
#include "soap/soapnotehost.h"
#include "soap/storednotes.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "platform/clock/clock.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/modaldialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMenu>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// Runs the page that lists a patient's stored notes and edits the one picked. PreviousNotes does
// the database work, called inside ErrorTrap steps. m_shown names the note in the editor and is
// empty for a new one; m_shownNote is its row as read, against which a save or deletion is
// checked. The list's rows are a second baseline: redating and deleting compare the stored detail
// with them, so reloading the list also renews what changes are measured from. The modified flag
// in m_record decides whether UpdatePreviousNote writes anything.
const QString ObjectName = u"frmPatientSOAPNotes"_s;
const QString SaveQuestion = u"Would you like to save your changes to this soap note?"_s;

// Whether the stored-notes table holds a note of any patient.
bool anyStoredNote()
{
    return StoredNotes::AnyNoteStored(DataSession::publicDatabase(ObjectName));
}

} // namespace

PriorNotesPage::PriorNotesPage(
    QTreeView *list, NoteEditor *editor, SoapNoteHost &host, SoapPageFrame frame, QWidget *window)
    : StoredDocumentPage(u"prior note"_s, list, editor, host, std::move(frame), window)
{
    // Opens the sentences built from m_record.what(), as in "This SOAP note was deleted on another
    // workstation since you opened it."
    m_record.setWhat(u"This SOAP note"_s);
    // Qt sends customContextMenuRequested under this policy only; without it the right-click menu
    // would not open.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        m_list, &QWidget::customContextMenuRequested, this, &PriorNotesPage::lvwPrevious_MouseUp);
}

// The columns are set up once and the notes loaded once. Later visits keep the list and the note
// shown, and renew the Print button alone; the menu's Refresh List loads the notes again.
void PriorNotesPage::pageShown()
{
    if (!m_listReady) {
        InitPellornNotes();
        m_listReady = true;
    }
    if (m_notesLoaded) {
        // Any stored note, of any patient, offers the printing.
        ErrorTrap(ObjectName, u"cTab_Click"_s).run(1, [&] {
            m_frame.setButton(SoapButton::Print, anyStoredNote());
        });
        return;
    }
    // No note is shown until the user picks one.
    if (LoadPreviousNotes() > 0) {
        // Qt keeps the current row and the selection apart, so both are cleared.
        m_list->setCurrentIndex(QModelIndex());
        m_list->clearSelection();
    }
    m_notesLoaded = true;
}

void PriorNotesPage::InitPellornNotes()
{
    prepareList(u"InitPellornNotes"_s, { u"Note Date"_s, u"Category"_s, u"Created By"_s });
}

// Returns the number of notes listed, or 0 when the trap has failed. It also clears the modified
// flag but leaves the editor's text alone, so a caller that keeps the shown note has to restore
// the flag, as relistKeepingShown does.
int PriorNotesPage::LoadPreviousNotes()
{
    WaitCursor busy;
    NoteList::Clear(m_list);
    ErrorTrap trap(ObjectName, u"LoadPreviousNotes"_s);
    trap.setMessage(u"Unable to load previous SOAP Note."_s);
    int count = 0;
    trap.run(4, [&] {
        // The list fetches its rows in pages through this callback. `after` is the row to continue
        // behind, or null to start from the beginning. Its key and date alone mark the place, so
        // the other fields of the entry stay empty. The chart is copied into the callback, which
        // therefore does not ask the page for it again.
        NoteList::Fill(m_list, u"LoadPreviousNotes"_s,
            [chart = chart()](const NoteList::Row *after, int limit) {
                std::optional<StoredNotes::NoteEntry> from;
                if (after)
                    from = StoredNotes::NoteEntry { after->key, after->date.toDateTime(), QString(),
                        QString() };
                QList<NoteList::Row> rows;
                for (const StoredNotes::NoteEntry &note :
                    StoredNotes::ChartNotesPage(DataSession::publicDatabase(ObjectName), chart,
                        from ? &*from : nullptr, limit))
                    rows.append({ note.uid, note.noteDate, note.category, note.enteredBy });
                return rows;
            });
        count = NoteList::Count(m_list);
    });
    trap.run(5, [&] { m_frame.setButton(SoapButton::Print, anyStoredNote()); });
    m_record.setModified(false);
    return trap.failed() ? 0 : count;
}

// Pending events are handled first, so the selection is read once the click has taken effect. The
// buttons change only after the note is shown: a switch that was refused leaves them as they were
// for the note still in the editor.
void PriorNotesPage::lvwPrevious_ItemClick()
{
    QCoreApplication::processEvents();
    const std::optional<qint64> selected = NoteList::Selected(m_list);
    if (!selected)
        return;
    m_editor->SetReadOnly(false);
    if (!EditPreviousNote(*selected)) {
        // The note whose edits could not be saved stays shown, and chosen.
        NoteList::Select(m_list, m_shown);
        return;
    }
    // Save starts disabled because the note has just been shown as stored.
    m_frame.setButton(SoapButton::Save, false);
    for (int button :
        { SoapButton::Delete, SoapButton::Export, SoapButton::Print, SoapButton::SpellCheck })
        m_frame.setButton(button, true);
    m_editing = true;
    m_frame.setEditing(true);
}

QString PriorNotesPage::saveQuestion() const
{
    return SaveQuestion;
}

bool PriorNotesPage::EditPreviousNote(qint64 uid)
{
    return showStored(uid);
}

void PriorNotesPage::DisplayPreviousNote()
{
    m_record.show();
}

// Loads the note named by m_shown, or clears the page when there is none. The row is read first,
// then its lock is probed, then the text is put into the editor. A failed read returns early,
// before m_shownNote or the text is replaced.
void PriorNotesPage::showDocument()
{
    if (!m_shown) {
        ResetPreviousNote();
        return;
    }
    WaitCursor busy;
    m_editor->SetReadOnly(false);
    // An optional hook of the frame: it may be empty, and calling an empty std::function throws.
    if (m_frame.initSpelling)
        m_frame.initSpelling();
    ErrorTrap trap(ObjectName, u"DisplayPreviousNote"_s);
    trap.setMessage(u"Unable to display SOAP note."_s);
    PreviousNotes::StoredNote note;
    if (!trap.run(3,
            [&] { note = PreviousNotes::Read(DataSession::publicDatabase(ObjectName), *m_shown); }))
        return;
    // Comes from the same read as the text loaded below. A baseline read at another time could
    // hide a change made in between.
    m_shownNote = note.shown;
    // The handheld's synchronisation may hold the note: it is shown read-only.
    bool held = false;
    // A probe that fails for another reason leaves `held` false and the note editable; a save
    // still takes the lock itself and reports 3186 if it is refused.
    trap.run(4, [&] {
        held = PreviousNotes::IsHeldElsewhere(DataSession::publicDatabase(ObjectName), *m_shown);
    });
    if (held) {
        MsgBox(u"The Pellorn SOAP note you have chosen is currently locked and may "
               "not be edited.  "_s,
            MsgBoxStyle::Information, u"Spinolog"_s);
        m_editor->SetReadOnly(true);
    }
    trap.run(5, [&] {
        m_editor->SetRedraw(false);
        // The stored bytes are in the converter's form and are turned back into rich text before
        // the editor gets them.
        TerLoadNote(*m_editor, m_host.inkConverter().ToRichText(note.bytes), u"Spinolog"_s);
        m_editor->SetRedraw(true);
        m_editor->MoveCaret(NoteEditor::CaretToStart);
    });
}

// True means the editor has been reset: the text was stored, had no changes, or was given up under
// the lock. False means the text is still there, unsaved. An unmodified note is not written, so it
// gets no new stamp or queue entry.
bool PriorNotesPage::UpdatePreviousNote()
{
    WaitCursor busy;
    if (!m_record.isModified()) {
        ResetPreviousNote();
        return true;
    }
    ErrorTrap trap(ObjectName, u"UpdatePreviousNote"_s);
    trap.setMessage(u"Unable to update SOAP note."_s);
    // Converted once, ahead of the choice between new and stored, so that each retry below writes
    // the same bytes.
    const std::optional<PreviousNotes::StreamedNote> streamed
        = PreviousNotes::Stream(m_host.inkConverter(), TerGetText(*m_editor));
    if (!streamed) {
        // The text stays in the editor, unsaved, whether the note is new or
        // stored: nothing the user typed is dropped.
        MsgBox(u"Error streaming note to PWI format"_s, MsgBoxStyle::Critical | MsgBoxStyle::OKOnly,
            u"Spinolog"_s);
        return false;
    }
    // With no note shown, the text is a new one: it is dated now and takes the default category as
    // its visit type too.
    if (!m_shown) {
        PreviousNotes::NewNote note;
        note.chart = chart();
        note.noteDate = Clock::now();
        note.category = QString::fromUtf16(StoredNotes::DefaultCategory);
        note.visitType = note.category;
        note.streamed = *streamed;
        note.enteredBy = m_host.currentUserName();
        // A note that was not stored stays in the editor, unsaved.
        if (!trap.run(
                4, [&] { PreviousNotes::Add(DataSession::publicDatabase(ObjectName), note); }))
            return false;
        // A new note adds a row, so the list is loaded again. Saving over a stored note needs no
        // reload, because date, category and author stay as they are.
        LoadPreviousNotes();
        ResetPreviousNote();
        return true;
    }
    const qint64 uid = *m_shown;
    bool stored = false;
    bool retry = true;
    bool changedElsewhere = false;
    // Repeats only while the user answers OK to the lock question; the flag is cleared on entry,
    // so success, Cancel and other errors end it.
    while (retry) {
        retry = false;
        // The step counts as run when no error leaves it, so `stored` is true after Cancel as
        // well. That sends a given-up edit to the reset below, while a conflict needs its own flag
        // to stay in the editor.
        stored = trap.run(5, [&] {
            try {
                PreviousNotes::SaveEdited(
                    DataSession::publicDatabase(ObjectName), uid, *streamed, m_shownNote);
            } catch (const SpinologError &error) {
                if (error.number() == ErrorNumber::ChangedByOther) {
                    // Nothing was written: the user is told once, and the
                    // edits stay; Undo shows the note as stored now.
                    changedElsewhere = true;
                    m_record.reportSaveFailure(error);
                    return;
                }
                // Errors other than a lock or a conflict go on to the trap; the step then fails
                // and the text stays.
                if (error.number() != ErrorNumber::LockedSave)
                    throw;
                retry = MsgBox(u"The Pellorn SOAP note you are attempting to edit is currently "
                               "locked. Please disconnect your mobile device and click OK to "
                               "try again, otherwise click CANCEL.\r\n\r\n NOTE: Clicking "
                               "cancel will undo your changes."_s,
                            MsgBoxStyle::OKCancel, u"Spinolog"_s)
                    == MsgBoxAnswer::OK;
            }
        });
    }
    // An edit that failed stays in the editor; one given up under the lock
    // is dropped, as the question said.
    if (!stored || changedElsewhere)
        return false;
    ResetPreviousNote();
    return true;
}

void PriorNotesPage::SavePreviousNoteAs()
{
    ExportDocumentAs(
        *m_editor, m_window, u"SavePreviousNoteAs"_s, u"Unable to export SOAP note."_s);
}

// Settles the edits of another shown note first, then takes the listed detail, then deletes. The
// detail is read after leaveShown because a save there may load the list anew.
void PriorNotesPage::DeletePreviousNote()
{
    const std::optional<qint64> selected = NoteList::ConfirmedForDeletion(m_list, u"SOAP note"_s);
    if (!selected)
        return;
    const qint64 uid = *selected;
    // Edits of another note shown are not dropped without a question.
    if (m_shown != uid && !leaveShown())
        return;
    const std::optional<PreviousNotes::ListedDetail> listed = listedDetail(uid);
    if (!listed)
        return;
    WaitCursor busy;
    ErrorTrap trap(ObjectName, u"DeletePreviousNote"_s);
    trap.setMessage(u"Unable to delete SOAP note."_s);
    bool changedElsewhere = false;
    if (!trap.run(3, [&] {
            try {
                // The RowMerge goes along only if the note is the one in the editor, since
                // m_shownNote describes no other. For the rest the listed detail is the sole
                // check.
                PreviousNotes::Delete(DataSession::publicDatabase(ObjectName), uid, *listed,
                    m_shown == uid ? &m_shownNote : nullptr);
            } catch (const SpinologError &error) {
                if (error.number() != ErrorNumber::ChangedByOther)
                    throw;
                // Noted and handled after the step, so the trap does not report the conflict as a
                // failure as well.
                changedElsewhere = true;
            }
        }))
        return;
    if (changedElsewhere) {
        // Nothing went: the user decides again over the note as stored now,
        // and the note shown keeps its edits.
        MsgBox(EditedRecord::changedElsewhereText(
                   m_record.what(), u"It was not deleted; the list shows it as stored now."_s),
            MsgBoxStyle::Exclamation);
        relistKeepingShown();
        return;
    }
    m_record.setModified(false);
    ResetPreviousNote();
    LoadPreviousNotes();
    m_list->setCurrentIndex(QModelIndex());
    m_list->clearSelection();
}

void PriorNotesPage::ImportNote()
{
    const QString fileName = QFileDialog::getOpenFileName(m_window, u"Import Note"_s, QString(),
        u"Rich Text Format (*.rtf);;Pocket Word Rich Ink (*.pwi)"_s);
    // An empty name means that the file dialog was cancelled.
    if (!fileName.isEmpty())
        ImportNoteFile(fileName);
}

// The shown note is left before the import, because a successful import ends by clearing the
// editor.
void PriorNotesPage::ImportNoteFile(const QString &fileName)
{
    if (!leaveShown())
        return;
    WaitCursor busy;
    ErrorTrap trap(ObjectName, u"ImportNote"_s);
    trap.setMessage(u"Unable to import note."_s);
    PreviousNotes::ImportResult result;
    if (!trap.run(5, [&] {
            result = PreviousNotes::Import(DataSession::publicDatabase(ObjectName),
                m_host.inkConverter(), chart(), fileName, m_host.currentUserName());
        }))
        return;
    // The import ran, but the file was refused. Errors thrown on the way were already dealt with
    // by the trap above; list and editor stay as they are in both cases.
    if (result.outcome != PreviousNotes::ImportOutcome::Stored) {
        MsgBox(PreviousNotes::ImportFailureMessage(result),
            MsgBoxStyle::Critical | MsgBoxStyle::OKOnly, u"Spinolog"_s);
        return;
    }
    LoadPreviousNotes();
    // No note is shown afterwards, so a later save cannot land on the one
    // shown before.
    ResetPreviousNote();
}

// Lets the user change the date and category of a listed note, and opens the dialog again with the
// same values when another workstation got in between. The note in the editor is saved before the
// change, since that save may reload the list from which the change is measured.
void PriorNotesPage::EditPreviousDetail(std::optional<qint64> uid)
{
    auto *notes = qobject_cast<NoteListModel *>(m_list->model());
    // A missing UID, a list without its model and a note that is not listed all end up as -1.
    const int row = uid && notes ? notes->rowOf(*uid) : -1;
    if (row < 0)
        return;
    ErrorTrap trap(ObjectName, u"EditPreviousDetail"_s);
    trap.setMessage(u"Unable to update SOAP Note."_s);
    QDateTime when;
    if (!trap.run(1, [&] {
            // Parsed from the text the user sees, so it is exact to the minute; Redate adds the
            // stored seconds. "<Missing Date>" does not parse, and the error thrown for it reaches
            // the user through the trap.
            when = PreviousNotes::ParseListDate(notes->index(row, 0).data().toString());
            if (!when.isValid())
                throw SpinologError(ErrorNumber::TypeMismatch, u"Type mismatch"_s, ObjectName);
        }))
        return;
    ModalDialog<frmSOAPDialg> edit(
        m_frame.categories ? m_frame.categories() : QStringList(), m_window);
    edit->setNote(when, notes->row(row).second);
    for (;;) {
        // Gone with the notes window, which took the page and the list with it.
        if (!edit.exec() || !edit->OK())
            return;
        const frmSOAPDialg &dialog = *edit;
        // Saved with the dialog already accepted, and again on each pass; once the text is stored,
        // the modified flag is clear and the next call writes nothing.
        UpdatePreviousNote();
        // The save may have listed the notes anew.
        const std::optional<PreviousNotes::ListedDetail> listed = listedDetail(*uid);
        if (!listed)
            return;
        bool changedElsewhere = false;
        trap.run(4, [&] {
            Db::Database &db = DataSession::publicDatabase(ObjectName);
            try {
                const PreviousNotes::StoredDetail stored = PreviousNotes::Redate(
                    db, *uid, *listed, dialog.noteDate(), dialog.noteTime(), dialog.category());
                // Shows the returned values and not the dialog's: a taken moment moves the time on
                // by seconds. The row is looked up anew because the save above may have reordered
                // the list.
                notes->setDetail(notes->rowOf(*uid), stored.noteDate, stored.category);
            } catch (const SpinologError &error) {
                if (error.number() == ErrorNumber::RecordDeleted) {
                    MsgBox(m_record.what()
                            + u" was deleted on another workstation since you opened it."_s,
                        MsgBoxStyle::Exclamation);
                    relistKeepingShown();
                    return;
                }
                if (error.number() != ErrorNumber::ChangedByOther)
                    throw;
                changedElsewhere = true;
                // The list shows the note as stored now: a second OK is
                // measured from what the user was shown there.
                const PreviousNotes::StoredNote now = PreviousNotes::Read(db, *uid);
                notes->setDetail(notes->rowOf(*uid), now.noteDate, now.category);
            }
        });
        // Success, a deleted note and a failed step all end here; a conflict alone goes round
        // again.
        if (!changedElsewhere)
            return;
        MsgBox(EditedRecord::changedElsewhereText(
                   m_record.what(), u"Your changes were not saved and are still shown."_s),
            MsgBoxStyle::Exclamation);
        // The dialog comes back with the user's values.
        edit->setNote(QDateTime(dialog.noteDate(), dialog.noteTime()), dialog.category());
        // Marked as edited after setNote, because the values put back are the user's unsaved ones
        // and not those stored.
        edit->setDirty(true);
    }
}

// Loading the list clears the modified flag although the editor still holds its text. The flag is
// therefore remembered and put back last; without that, the next UpdatePreviousNote would take the
// edits for unchanged text and drop them.
void PriorNotesPage::relistKeepingShown()
{
    const bool modified = m_record.isModified();
    LoadPreviousNotes();
    if (m_shown)
        NoteList::Select(m_list, m_shown);
    m_record.setModified(modified);
}

// Returns a copy, so it outlives a later reload of the list. The row's `second` field holds the
// category, as LoadPreviousNotes fills it. Nothing is returned for a note that is not listed.
std::optional<PreviousNotes::ListedDetail> PriorNotesPage::listedDetail(qint64 uid)
{
    auto *notes = qobject_cast<NoteListModel *>(m_list->model());
    const int row = notes ? notes->rowOf(uid) : -1;
    if (row < 0)
        return std::nullopt;
    const NoteListModel::Row &listed = notes->row(row);
    return PreviousNotes::ListedDetail { listed.date, listed.second, listed.enteredBy };
}

// The numbers are positions in the captions of lvwPrevious_MouseUp: 3 is Refresh List, 4 Delete
// and 6 Properties. A caption inserted there shifts those behind it, and the cases have to follow.
void PriorNotesPage::runMenuChoice(int choice)
{
    switch (choice) {
    case 0:
        emit printRequested();
        break;
    case 3:
        LoadPreviousNotes();
        break;
    case 4:
        DeletePreviousNote();
        break;
    case 6:
        EditPreviousDetail(NoteList::Selected(m_list));
        break;
    default:
        break;
    }
}

void PriorNotesPage::lvwPrevious_MouseUp(const QPoint &position)
{
    QMenu menu(m_list);
    menu.setObjectName(u"mnuSOAPNotes"_s);
    const QStringList captions { u"&Print notes..."_s, u"Customize Categories..."_s,
        u"Customize Initials..."_s, u"Refresh List"_s, u"Delete"_s, u"-"_s, u"Properties..."_s };
    // The separator takes an index like the other captions, which is why Properties is 6 and not
    // 5.
    for (int index = 0; index < captions.size(); ++index) {
        QAction *item = captions.at(index) == QLatin1String("-")
            ? menu.addSeparator()
            : menu.addAction(captions.at(index));
        item->setObjectName(u"mnuSOAPNotesItem_"_s + QString::number(index));
        item->setData(index);
    }
    // The position is relative to the viewport and not to the list with its header, so it is
    // mapped from there. Closing the menu without a choice gives a null action.
    const QAction *chosen = menu.exec(m_list->viewport()->mapToGlobal(position));
    if (chosen)
        runMenuChoice(chosen->data().toInt());
}

// Leaves the page without a shown note and with nothing to save. Text still wanted has to be
// stored beforehand: this asks no question.
void PriorNotesPage::ResetPreviousNote()
{
    resetShown();
    m_frame.setButton(SoapButton::Generate, false);
    m_record.setModified(false);
}
