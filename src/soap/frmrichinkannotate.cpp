// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/frmrichinkannotate.h"
#include "platform/widgets/standardicons.h"
#include "ui_frmrichinkannotate.h"

#include "soap/inkconverter.h"
#include "soap/previousnotes.h"
#include "soap/richtexthelpers.h"

#include "controls/editedrecord.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/format.h"
#include "platform/widgets/escapecloses.h"

#include <QCloseEvent>
#include <QStyle>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Takes stored notes one at a time from a browsing set into an editor and writes edits back.
// openBrowsingSet opens m_notes, and showCurrentNote writes the position, tests the lock and goes
// through the show step of m_note to showNote, which reads the row and converts it to rich text.
// Displaying sets m_locked and m_shownNote, which Save relies on, so a note must be displayed
// before it can be saved. Moving, refreshing and closing first pass AskSaveRichInkNote, where a
// Yes runs saveOrTell and so Save; a result of Stay abandons the action.
const QString ObjectName = u"frmRichInkAnnotate"_s;
const QString SaveQuestion = u"Current record has been edited.  Do you wish to save changes?"_s;
const QString NotSaved = u"Note is NOT saved."_s;
const QColor LockedBackground(212, 208, 200);
// The note box's tab stops, in twips.
const QList<int> NoteTabStops { 3600, 4320, 5040, 5760 };

// A null column becomes an empty label, dates and date-times take the general date format, and
// other values use their plain string form.
QString columnText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate)
        return Vb::format(value, u"General Date"_s);
    return value.toString();
}

// The note box's rich text with the blanks at either end removed.
QByteArray withoutOuterBlanks(QByteArray text)
{
    // Only the space character counts; tabs and line ends stay. For two spaces, {x} and one space,
    // start stops at 2 and end at 5, so the three characters {x} remain. Text of nothing but
    // spaces gives an empty result, because end never passes below start.
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == ' ')
        ++start;
    qsizetype end = text.size();
    while (end > start && text.at(end - 1) == ' ')
        --end;
    return text.mid(start, end - start);
}

} // namespace

frmRichInkAnnotate::frmRichInkAnnotate(std::unique_ptr<InkConverter> converter, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::frmRichInkAnnotate>())
    , m_converter(std::move(converter))
    , m_note(new EditedRecord(u"ink note"_s, this))
{
    ui->setupUi(this);
    setObjectName(ObjectName);
    // Closing unloads the window: the main window makes a new one next time.
    setAttribute(Qt::WA_DeleteOnClose);
    EscapeCloses::install(this);

    const std::pair<QToolButton *, QStyle::StandardPixmap> pictures[] = {
        { ui->btnFirst, QStyle::SP_MediaSkipBackward },
        { ui->btnPrevious, QStyle::SP_MediaSeekBackward },
        { ui->btnNext, QStyle::SP_MediaSeekForward },
        { ui->btnLast, QStyle::SP_MediaSkipForward },
    };
    for (const auto &[button, picture] : pictures) {
        button->setIcon(StandardIcons::icon(picture));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    const int symbolSize = style()->pixelMetric(QStyle::PM_LargeIconSize);
    for (const auto &[symbol, picture] :
        { std::pair { ui->ssInkSymbol, QStyle::SP_FileDialogContentsView },
            std::pair { ui->ssAudioSymbol, QStyle::SP_MediaVolume } }) {
        symbol->setPixmap(StandardIcons::pixmap(picture, symbolSize));
        symbol->setFixedSize(symbolSize, symbolSize);
        symbol->setScaledContents(true);
    }
    QPalette warning = ui->staticActiveSyncMsg->palette();
    warning.setColor(QPalette::WindowText, Qt::darkRed);
    ui->staticActiveSyncMsg->setPalette(warning);

    // The record calls back into the window: show fills the editor, and save is saveOrTell, so a
    // save chosen from the question reports its failure just as the Save button does. No write
    // step is needed because Save reads the editor directly.
    m_note->setSteps({
        .show = [this] { showNote(); },
        .write = {},
        .commitPendingEdits = {},
        .save = [this] { return saveOrTell(); },
    });
    m_note->setWhat(u"This note"_s);
    m_note->setChangedElsewhereAdvice(
        u"move to another note without saving and back to see the other workstation's version."_s);
    connect(ui->btnFirst, &QToolButton::clicked, this, &frmRichInkAnnotate::btnFirst_Click);
    connect(ui->btnPrevious, &QToolButton::clicked, this, &frmRichInkAnnotate::btnPrevious_Click);
    connect(ui->btnNext, &QToolButton::clicked, this, &frmRichInkAnnotate::btnNext_Click);
    connect(ui->btnLast, &QToolButton::clicked, this, &frmRichInkAnnotate::btnLast_Click);
    connect(ui->btnRefresh, &QPushButton::clicked, this, &frmRichInkAnnotate::btnRefresh_Click);
    connect(ui->btnSave, &QPushButton::clicked, this, &frmRichInkAnnotate::btnSave_Click);
    connect(ui->ctlRichTextMain, &NoteEditor::changed, this,
        &frmRichInkAnnotate::ctlRichTextMain_Change);
    // An edit alone does not enable Save: the note must also be unlocked and the set must stand on
    // a row.
    connect(m_note, &EditedRecord::modifiedChanged, this, [this](bool modified) {
        ui->btnSave->setEnabled(modified && !m_locked && m_notes.hasCurrent());
    });

    // The empty state must come before Form_Load, which may already display the first note and
    // would otherwise have it wiped.
    ClearRichInkDisplay();
    Form_Load();
}

frmRichInkAnnotate::~frmRichInkAnnotate() = default;

bool frmRichInkAnnotate::isEdited() const
{
    return m_note->isModified();
}

// Opens the set only when the converter is both available and initialised. Either message leaves
// m_notes closed, and the check at the end then turns the commands off.
void frmRichInkAnnotate::Form_Load()
{
    if (!m_converter->isAvailable()) {
        MsgBox(u"Microsoft ActiveSync 3.1 Build 9587 (or newer) must be installed to annotate "
               "Rich Ink notes.\r\nSOAP notes created using Pellorn."_s,
            MsgBoxStyle::OKOnly, u"Spinolog/Pellorn"_s);
    } else if (!m_converter->hasInitialised()) {
        MsgBox(u"Error initializing ink converter."_s, MsgBoxStyle::Critical, u"Spinolog"_s);
    } else {
        ErrorTrap trap(ObjectName, u"Load"_s);
        trap.setMessage(u"Unable to load Rich Ink Annotation form."_s);
        trap.run(4, [this] { openBrowsingSet(); });
    }
    // Nothing to browse, refresh or save without the set.
    if (!m_notes.isOpen()) {
        EnableRichInkNavigation(false);
        ui->btnRefresh->setEnabled(false);
        ui->btnSave->setEnabled(false);
    }
}

// Serves both the first load and Refresh. An empty set is still open, so it shows "0 of 0" and a
// navigation button answers with a beep.
void frmRichInkAnnotate::openBrowsingSet()
{
    m_notes.open(DataSession::publicDatabase(ObjectName));
    if (m_notes.count() == 0) {
        ui->staticRecordPosition->setText(u"0 of 0"_s);
        ClearRichInkDisplay();
        return;
    }
    showCurrentNote();
}

// The lock is tested afresh each time a note is shown, so coming back to a note picks up a lock
// taken or released meanwhile.
void frmRichInkAnnotate::showCurrentNote()
{
    ShowRichInkPosition();
    DisplayRichInkNote(TestRichInkLock());
}

void frmRichInkAnnotate::ClearRichInkDisplay()
{
    // The text goes in through fillQuietly so that emptying the editor is not taken for an edit by
    // the user.
    m_note->fillQuietly([this] { ui->ctlRichTextMain->SetContent({}); });
    ui->ctlRichTextMain->SetReadOnly(true);
    m_locked = false;
    ui->ssInkSymbol->setVisible(false);
    ui->ssAudioSymbol->setVisible(false);
    clearParticulars();
    ui->staticActiveSyncMsg->setVisible(false);
    ui->btnSave->setEnabled(false);
    m_note->setModified(false);
}

void frmRichInkAnnotate::clearParticulars()
{
    for (QLabel *label : { ui->staticChart, ui->staticName, ui->staticDOB, ui->staticNoteDate,
             ui->staticProvider, ui->staticType })
        label->clear();
}

// True means the note is shown read-only. A failed query also gives true, so doubt never opens a
// note for editing.
bool frmRichInkAnnotate::TestRichInkLock()
{
    WaitCursor busy;
    // A row that cannot even be asked for its lock is treated as held.
    try {
        return PreviousNotes::IsHeldElsewhere(
            DataSession::publicDatabase(ObjectName), m_notes.currentUid());
    } catch (const SpinologError &) {
        return true;
    }
}

bool frmRichInkAnnotate::DisplayRichInkNote(bool locked)
{
    // Both flags are set before show(), because showNote takes its colours and read-only state
    // from m_locked and sets m_shown only once its read has been run. The result tells whether the
    // note was read.
    m_locked = locked;
    m_shown = false;
    m_note->show();
    return m_shown;
}

void frmRichInkAnnotate::showNote()
{
    WaitCursor busy;
    NoteEditor &editor = *ui->ctlRichTextMain;
    QPalette look = editor.palette();
    look.setColor(QPalette::Base, m_locked ? LockedBackground : QColor(Qt::white));
    editor.setPalette(look);
    editor.SetReadOnly(m_locked);
    ui->staticActiveSyncMsg->setVisible(m_locked);
    // Navigation is off while the note loads and comes back on at the end even after a failed
    // read, so the user can move away from an unreadable note.
    EnableRichInkNavigation(false);
    editor.SetContent({});
    // Nothing of the note shown before stays when this one cannot be read.
    clearParticulars();

    ErrorTrap trap(ObjectName, u"DisplayRichInkNote"_s);
    trap.setMessage(u"Unable to display Rich Ink Note."_s);
    m_shown = trap.run(1, [&] {
        const AnnotatedNotes::Note note = m_notes.read(DataSession::publicDatabase(ObjectName));
        // The row as it was read is kept for Save, which hands it to SaveAnnotation along with the
        // new content.
        m_shownNote = note.shown;
        ui->staticChart->setText(note.chart);
        ui->staticName->setText(BuildPatientName(note));
        ui->staticDOB->setText(columnText(note.dob));
        ui->staticNoteDate->setText(columnText(note.noteDate));
        ui->staticProvider->setText(columnText(note.provider));
        ui->staticType->setText(columnText(note.accountType));
        showSymbols(note.annotateMask);
        editor.SetContent(m_converter->ToRichText(note.bytes), u"Spinolog"_s);
        // The tab stops are applied while the whole text is selected, so they reach more than the
        // caret's paragraph; the selection is then dropped and the caret put at the start.
        TerSelectAll(editor);
        editor.SetTabStops(NoteEditor::TabLeft, NoteTabStops);
        editor.ClearSelection();
        editor.MoveCaret(NoteEditor::CaretToStart);
    });
    // A note that could not be read (deleted on another workstation since the
    // list was made) shows nothing and cannot be saved over.
    if (!m_shown) {
        // Read-only here does not depend on the lock, and the lock message is hidden because a
        // failed read, not a lock, is why the editor is empty.
        editor.SetReadOnly(true);
        ui->ssInkSymbol->setVisible(false);
        ui->ssAudioSymbol->setVisible(false);
        ui->staticActiveSyncMsg->setVisible(false);
    }
    EnableRichInkNavigation(true);
    ui->btnSave->setEnabled(false);
}

void frmRichInkAnnotate::showSymbols(const QVariant &mask)
{
    const int value = mask.toInt();
    if (mask.isNull() || value < 0 || value > 3)
        return;
    // Bit 1 stands for ink and bit 2 for audio: a mask of 1 shows the ink symbol alone, 2 the
    // audio symbol alone, 3 both and 0 neither.
    ui->ssInkSymbol->setVisible((value & 1) != 0);
    ui->ssAudioSymbol->setVisible((value & 2) != 0);
}

void frmRichInkAnnotate::ShowRichInkPosition()
{
    // The position counts from zero, so position 0 in a set of 12 reads "1 of 12".
    ui->staticRecordPosition->setText(
        QString::number(m_notes.position() + 1) + u" of "_s + QString::number(m_notes.count()));
}

// Callers must stop when the result is Stay. Dropped means the edits were given up, so nothing is
// left for the Save button.
EditedRecord::LeaveResult frmRichInkAnnotate::AskSaveRichInkNote()
{
    const EditedRecord::LeaveResult left
        = m_note->leave([] { return MsgBox(SaveQuestion, MsgBoxStyle::YesNoCancel); });
    if (left == EditedRecord::Dropped)
        ui->btnSave->setEnabled(false);
    return left;
}

// Works in two stages: the text is converted first, then the result is stored, so a failed or
// refused conversion writes nothing. On false the record stays modified and the edits remain in
// the editor.
bool frmRichInkAnnotate::Save()
{
    WaitCursor busy;
    if (!m_notes.hasCurrent() || m_locked)
        return false;
    ErrorTrap trap(ObjectName, u"Save"_s);
    trap.setMessage(u"Unable to save note."_s);
    std::optional<PreviousNotes::StreamedNote> streamed;
    if (!trap.run(2, [&] {
            streamed = PreviousNotes::Stream(
                *m_converter, withoutOuterBlanks(ui->ctlRichTextMain->GetContent()));
        }))
        return false;
    // A note the converter refuses keeps its former content.
    if (!streamed)
        return false;
    // Cleared before each attempt to store, since saveOrTell reads it afterwards to decide whether
    // the user still needs a message.
    m_changedElsewhere = false;
    // A conflict is caught inside the trapped step, so run() reports success for it; the flag
    // tested after the call is what makes Save return false. Other errors are rethrown to the
    // trap.
    if (!trap.run(4,
            [&] {
                try {
                    PreviousNotes::SaveAnnotation(DataSession::publicDatabase(ObjectName),
                        m_notes.currentUid(), *streamed, m_shownNote);
                } catch (const SpinologError &error) {
                    if (error.number() != ErrorNumber::ChangedByOther)
                        throw;
                    // Nothing was written; the user is told once, the edits stay.
                    m_changedElsewhere = true;
                    m_note->reportSaveFailure(error);
                }
            })
        || m_changedElsewhere)
        return false;
    // The symbols follow the mask of the content just stored, as editing may have changed what the
    // note holds.
    showSymbols(streamed->mask);
    m_note->setModified(false);
    ui->btnSave->setEnabled(false);
    // A save that kept what another workstation stored meanwhile (a new
    // date) shows the note as stored.
    if (m_shownNote.keptStored())
        DisplayRichInkNote(m_locked);
    return true;
}

bool frmRichInkAnnotate::saveOrTell()
{
    if (Save())
        return true;
    // A save refused for another workstation's change has said so already.
    if (!m_changedElsewhere)
        MsgBox(NotSaved, MsgBoxStyle::OKOnly);
    return false;
}

void frmRichInkAnnotate::EnableRichInkNavigation(bool enable)
{
    for (QToolButton *button : { ui->btnFirst, ui->btnPrevious, ui->btnNext, ui->btnLast })
        button->setEnabled(enable);
}

// The order matters: a move that is not allowed beeps without asking anything, and the question
// comes before the step because Save writes to the row the set stands on. After the step the set
// may have no current row, which beeps too.
void frmRichInkAnnotate::move(bool allowed, void (AnnotatedNotes::*step)())
{
    if (!m_notes.isOpen())
        return;
    if (!allowed) {
        ErrorBeep();
        return;
    }
    if (AskSaveRichInkNote() == EditedRecord::Stay)
        return;
    (m_notes.*step)();
    if (!m_notes.hasCurrent()) {
        ErrorBeep();
        return;
    }
    showCurrentNote();
}

void frmRichInkAnnotate::btnFirst_Click()
{
    // First and Last need only a non-empty set, so pressing First on the first note asks about
    // edits and then reads that note again with a new lock test.
    move(m_notes.count() > 0, &AnnotatedNotes::moveFirst);
}

void frmRichInkAnnotate::btnPrevious_Click()
{
    // Previous and Next also need a current row that is not already at that end; on the first note
    // Previous only beeps.
    move(m_notes.hasCurrent() && !m_notes.isFirst(), &AnnotatedNotes::movePrevious);
}

void frmRichInkAnnotate::btnNext_Click()
{
    move(m_notes.hasCurrent() && !m_notes.isLast(), &AnnotatedNotes::moveNext);
}

void frmRichInkAnnotate::btnLast_Click()
{
    move(m_notes.count() > 0, &AnnotatedNotes::moveLast);
}

void frmRichInkAnnotate::btnRefresh_Click()
{
    // The question comes before the set is reopened, because reloading replaces the text on
    // screen.
    if (!m_notes.isOpen() || AskSaveRichInkNote() == EditedRecord::Stay)
        return;
    WaitCursor busy;
    ErrorTrap trap(ObjectName, u"btnRefresh_Click"_s);
    trap.setMessage(u"Unable to load Rich Ink Annotation form."_s);
    trap.run(1, [this] { openBrowsingSet(); });
}

void frmRichInkAnnotate::btnSave_Click()
{
    saveOrTell();
}

void frmRichInkAnnotate::ctlRichTextMain_Change()
{
    // Changes to the text count as edits only when there is a row to save to and it is not locked.
    if (m_notes.hasCurrent() && !m_locked)
        m_note->markModified();
}

void frmRichInkAnnotate::closeEvent(QCloseEvent *event)
{
    if (AskSaveRichInkNote() == EditedRecord::Stay) {
        event->ignore();
        return;
    }
    // The set is closed only after the question is settled, since a Yes still needs the current
    // row to save.
    m_notes.close();
    QWidget::closeEvent(event);
}
