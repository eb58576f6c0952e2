// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/frmpatientsoapnotes.h"
#include "ui_frmpatientsoapnotes.h"

#include "soap/currentnotepage.h"
#include "soap/droppunctuation.h"
#include "soap/narrativespage.h"
#include "soap/noteeditor.h"
#include "soap/notelist.h"
#include "soap/noteprinting.h"
#include "soap/notewriter.h"
#include "soap/printpreviousnote.h"
#include "soap/priornotespage.h"
#include "soap/richtexthelpers.h"
#include "soap/setupnoteeditor.h"
#include "soap/soapnoteeditors.h"
#include "soap/soapnotehost.h"
#include "soap/soaptoolbar.h"
#include "soap/storednotes.h"

#include "core/appinfo.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/msgbox.h"
#include "documents/frmpatientprintsoap.h"
#include "patient/clspatient.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/settings/settings.h"
#include "platform/spell/spellchecker.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Ties the three pages of the SOAP note window, New, Prior and Narratives, to one tool bar, one
// spelling checker and one focus timer, while each page edits a record of its own. A tool bar
// press goes through toolBarPressed to the handler of the shown page, and the pages act on the
// window through the callbacks in their SoapPageFrame. The constructor builds the parts, readData
// fills them, and activated brings the New page to the front. Once a close is accepted,
// Form_Unload takes the window out of the patient session.
const QString SoapMainSection = u"SOAPMain"_s;
const QString ObjectName = u"frmPatientSOAPNotes"_s;
constexpr int FocusDelayMs = 300;
using namespace SoapButton;

// The stored text is judged by NoteOptionIsTrue, the same test the note writers use for their
// options; the default is given as text for that reason.
bool settingIsTrue(const QString &key, const QString &defaultValue)
{
    return NoteOptionIsTrue(
        Settings::getSetting(AppInfo::title(), SoapMainSection, key, defaultValue));
}

} // namespace

frmPatientSOAPNotes::frmPatientSOAPNotes(
    const PatientWindowKind &kind, std::shared_ptr<SoapNoteHost> host)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatientSOAPNotes>())
    , m_host(std::move(host))
{
    // The host is dereferenced without a further check when the pages are built and when the
    // window closes, so the caller has to pass one.
    Q_ASSERT(m_host);
    ui->setupUi(content());
    m_toolBar = new SoapToolBar(this);
    connect(m_toolBar, &SoapToolBar::pressed, this, &frmPatientSOAPNotes::toolBarPressed);
    // Ctrl+S saves, as in every window of the program, while Save is offered.
    auto *saveKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    // The key works only while the focus is inside this window, so several open patient windows do
    // not compete for it.
    saveKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(saveKey, &QShortcut::activated, this, [this] {
        // Whether Save is offered is asked at the moment of the key press. Going through click()
        // gives the key the same path as the mouse, by way of toolBarPressed.
        QAbstractButton *save = m_toolBar->button(SoapButton::Save);
        if (save->isEnabled())
            save->click();
    });

    m_timer300 = new QTimer(this);
    m_timer300->setObjectName(u"Timer300"_s);
    m_timer300->setInterval(FocusDelayMs);
    // One start gives one Timer300_Timer call; a start while it is running begins the delay again.
    m_timer300->setSingleShot(true);
    connect(m_timer300, &QTimer::timeout, this, &frmPatientSOAPNotes::Timer300_Timer);

    // The pages and the records they edit, shown, saved and asked about in
    // this order. The current note is the window's own record, which the
    // frame's markModified() and Update() reach.
    m_current = new CurrentNotePage(*ui, record(), *m_host, pageFrame(PageNew), this);
    m_prior
        = new PriorNotesPage(ui->lvwPrevious, ui->TocPrevious, *m_host, pageFrame(PagePrior), this);
    connect(
        m_prior, &PriorNotesPage::printRequested, this, &frmPatientSOAPNotes::PrintPreviousNote);
    m_narratives = new NarrativesPage(
        ui->lvwNarrative, ui->TocNarrative, *m_host, pageFrame(PageNarratives), this);
    // Both records have to be added before the trackers of their pages are asked for below.
    addRecord(m_prior->record());
    addRecord(m_narratives->record());
    for (EditedRecord *page : records()) {
        // Save and Undo changes follow each page's record.
        page->dirty().ToolBar(Save, UndoChanges);
        // Closing: a Yes to one page saves the edited pages after it as
        // well, without another question.
        page->setSavesFollowingWhenSaved(true);
    }

    // The window's spelling checker: the patient's names and city become its
    // session words before a note is written.
    m_spelling = std::make_unique<SpellChecker>(SpellChecker::defaultDictionary());
    // Editors and trackers are listed in page order, New, Prior, Narratives, so that a page's
    // number finds its own editor.
    SoapNoteEditors::Parts parts;
    parts.window = this;
    parts.tabs = ui->cTab;
    parts.editors = { ui->TocCurrent, ui->TocPrevious, ui->TocNarrative };
    parts.focusTimer = m_timer300;
    parts.trackers = { &tracker(PageNew), &tracker(PagePrior), &tracker(PageNarratives) };
    for (NoteEditor *noteEditor : parts.editors)
        noteEditor->setSpellChecker(m_spelling.get());
    m_editors = std::make_unique<SoapNoteEditors>(parts, this);

    // Connected last, because cTab_Click uses the tool bar and both list pages; a tab change
    // during the building above would find them unfinished.
    connect(ui->cTab, &QTabWidget::currentChanged, this, &frmPatientSOAPNotes::cTab_Click);
    resize(1000, 640);
}

frmPatientSOAPNotes::~frmPatientSOAPNotes() = default;

NoteEditor *frmPatientSOAPNotes::editor(int page) const
{
    return m_editors->editor(page);
}

// A number other than the two list pages gives the window's own record, the current note.
EditedRecord &frmPatientSOAPNotes::pageRecord(int page)
{
    switch (page) {
    case PagePrior:
        return m_prior->record();
    case PageNarratives:
        return m_narratives->record();
    default:
        return record();
    }
}

bool frmPatientSOAPNotes::previousNotesLoaded() const
{
    return m_prior->notesLoaded();
}

// The callbacks look up the tool bar, the editors and the lists when they are called, not when the
// frame is made. m_editors is created after the pages, so a page must not call resetPane from its
// constructor. Each callback holds this, so the frame is of use only as long as the window lives.
SoapPageFrame frmPatientSOAPNotes::pageFrame(int page)
{
    SoapPageFrame frame;
    frame.chart = [this] { return chart(); };
    frame.patientIndex = [this] { return patientIndex(); };
    // The tool bar is the shown page's.
    frame.setButton = [this, page](int index, bool enabled) {
        // A call from a page that is not shown is dropped, not kept for later. When that page
        // comes into view, showPageButtons asks it for its state again.
        if (isShown(page))
            m_toolBar->setButton(index, enabled);
    };
    frame.setEditing = [this, page](bool editing) {
        if (isShown(page))
            m_toolBar->setButtons({ Close, SpellCheck }, editing);
    };
    frame.resetPane = [this, page] { emptyPane(page); };
    frame.initSpelling = [this] { InitSpellTimeHist(); };
    // Tabs and tool bar are switched together: with only one of them off, the user could still
    // start another action through the other.
    frame.setCommandsEnabled = [this](bool enabled) {
        ui->cTab->setEnabled(enabled);
        ui->cToolBar->setEnabled(enabled);
    };
    // Read from the combo box at each call, so the page sees the categories as they are filled at
    // that moment.
    frame.categories = [this] {
        QStringList categories;
        for (int index = 0; index < ui->cCategory->count(); ++index)
            categories.append(ui->cCategory->itemText(index));
        return categories;
    };
    frame.maximize = [this] { maximize(); };
    return frame;
}

QTreeView *frmPatientSOAPNotes::documentList(int page) const
{
    // The New page has no list and would get the one for narratives here, so callers must rule it
    // out first, as toolBarPressed does.
    return page == PagePrior ? ui->lvwPrevious : ui->lvwNarrative;
}

bool frmPatientSOAPNotes::isShown(int page) const
{
    return ui->cTab->currentIndex() == page;
}

void frmPatientSOAPNotes::maximize()
{
    // The frame is known only after the first showEvent inside an MDI area; before that the call
    // does nothing.
    if (m_frame)
        m_frame->showMaximized();
}

void frmPatientSOAPNotes::emptyPane(int page)
{
    QTreeView *list = documentList(page);
    // Each step on its own, as for the current note: the pane ends empty.
    ignoringErrors([&] {
        if (const QModelIndex selected = list->currentIndex(); selected.isValid())
            list->scrollTo(selected);
    });
    ignoringErrors([&] {
        TerClearText(*editor(page));
        // With no document in the pane, typed text would belong to none, so the editor is locked.
        editor(page)->SetReadOnly(true);
    });
    if (isShown(page))
        m_toolBar->setButtons({ Close, SpellCheck, Delete, Export }, false);
}

// --- Loading -----------------------------------------------------------------

void frmPatientSOAPNotes::readData()
{
    PatientSession *session = PatientSession::current();
    const int index = patientIndex();
    // The index must lie within the open patients before gOpenPatients(index) is used. The
    // splitters are still set up on this path, so the window's layout works even without a
    // patient.
    if (!session || index < 0 || index >= session->gOpenPatientCount()) {
        MsgBox(u"Invalid active patient pointer.  frmPatientSOAPNotes::Form_Load(...)"_s);
        restoreLayoutSettings();
        return;
    }
    // The fitted view as the user left it; the narrative's is off at first.
    for (int page = PageNew; page <= PageNarratives; ++page) {
        SetupNoteEditor(*editor(page));
        TerSyncToggle(*editor(page),
            settingIsTrue(
                SoapNoteEditors::fittedViewKey(page), page == PageNarratives ? u"0"_s : u"1"_s));
    }
    // If the New page is already the current tab, no currentChanged signal comes and cTab_Click
    // does not run, so its buttons are set directly.
    showPageButtons(PageNew);

    OpenPatientRecord &entry = session->gOpenPatients(index);
    // The patient object is created by whichever code needs it first and then shared through the
    // session entry; here it starts with nothing but the chart.
    if (!entry.Patient) {
        entry.Patient = std::make_shared<clsPatient>();
        entry.Patient->setChart(chart());
    }
    m_current->fillLists();
    ui->lvwPrevious->setCurrentIndex(QModelIndex());
    ui->lvwNarrative->setCurrentIndex(QModelIndex());
    // Seconds are dropped: 14:35:42 is shown as 14:35:00 on the fixed base date of the time field.
    const QTime now = Clock::now().time();
    ui->cNoteTime->setValue(
        QDateTime(NullableDateTimeEdit::timeBaseDate(), QTime(now.hour(), now.minute())));
    restoreLayoutSettings();
}

// Each call connects the splitters again, so a second call would save every move twice. readData
// calls this once on either of its paths.
void frmPatientSOAPNotes::restoreLayoutSettings()
{
    const std::array<QSplitter *, 2> splitters { ui->cSplitter_0, ui->cSplitter_1 };
    const std::array<QString, 2> keys { u"PreviousSplitter"_s, u"NarrativeSplitter"_s };
    for (std::size_t index = 0; index < splitters.size(); ++index) {
        bool number = false;
        const int first
            = Settings::getSetting(AppInfo::title(), SoapMainSection, keys[index], u"1095"_s)
                  .toFloat(&number);
        // The setting holds 15 times the width in pixels: 2250 gives 150 pixels, and the default
        // 1095 gives 73. Text that is not a number falls back to the default as well.
        const int pixels = (number ? first : 1095) / 15;
        QSplitter *splitter = splitters[index];
        // The second pane gets the rest, but at least 1: a splitter 100 wide with a stored 150
        // would otherwise get -50. QSplitter then fits both sizes to the room it has.
        splitter->setSizes({ pixels, qMax(1, splitter->width() - pixels) });
        // The key is copied into the lambda because the array ends with this method, while the
        // connection lasts as long as the splitter and the window.
        connect(splitter, &QSplitter::splitterMoved, this, [splitter, key = keys[index]] {
            Settings::saveSetting(AppInfo::title(), SoapMainSection, key,
                QString::number(splitter->sizes().value(0) * 15));
        });
    }
}

// --- Activation, pages and tool bar --------------------------------------------

void frmPatientSOAPNotes::showEvent(QShowEvent *event)
{
    PatientWindow::showEvent(event);
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    // A window shown again in the same frame stops here, which keeps the state handler below from
    // being connected twice.
    if (!frame || frame == m_frame)
        return;
    m_frame = frame;
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
        [this](Qt::WindowStates before, Qt::WindowStates now) {
            // Leaving the window ends the step-through mode; nothing to report.
            if (before.testFlag(Qt::WindowActive) && !now.testFlag(Qt::WindowActive))
                ignoringErrors([&] { m_host->CancelQuaddle(); });
        });
}

void frmPatientSOAPNotes::activated()
{
    // The frame has renewed the patient's index and made the patient current.
    ErrorTrap trap(ObjectName, u"Form_Activate"_s);
    // A combo box that is not editable only picks an entry it already has and otherwise stays as
    // it is, so there the category must have been filled in before.
    trap.run(1,
        [&] { ui->cCategory->setCurrentText(QString::fromUtf16(StoredNotes::DefaultCategory)); });
    // Coming from another page, this fires currentChanged and so runs cTab_Click; with the New
    // page already shown, nothing further happens.
    trap.run(3, [&] { ui->cTab->setCurrentIndex(PageNew); });
    maximize();
}

void frmPatientSOAPNotes::cTab_Click()
{
    const int page = ui->cTab->currentIndex();
    ErrorTrap trap(ObjectName, u"cTab_Click"_s);
    trap.run(1, [&] {
        // The order counts: showPageButtons switches Undo changes on for the Prior and Narratives
        // pages, and the last step then sets Save and Undo changes by the record. For an unchanged
        // note both end up off.
        showPageButtons(page);
        // A page's list is read the first time it is shown.
        if (page == PagePrior)
            m_prior->pageShown();
        else if (page == PageNarratives)
            m_narratives->pageShown();
        // Save and Undo changes follow the shown page's record.
        m_toolBar->setButtons({ Save, UndoChanges }, pageRecord(page).isModified());
    });
}

// Save gets only its tool tip here. Whether it can be pressed follows the record, through its
// dirty tracker and cTab_Click.
void frmPatientSOAPNotes::showPageButtons(int page)
{
    QAbstractButton *save = m_toolBar->button(Save);
    switch (page) {
    case PageNew:
        save->setToolTip(u"Save Current SOAP Note"_s);
        // The New page has no list and no stored document of its own, so the commands for these
        // are off.
        m_toolBar->setButtons(
            { Close, Delete, Print, UndoChanges, ListView, ReportView, Export, Import }, false);
        m_toolBar->setButton(SpellCheck, true);
        m_toolBar->setButton(Generate, true, u"Generate SOAP Note"_s);
        break;
    case PagePrior: {
        // One answer decides Close, Spell check and Export together, so the three agree on this
        // page.
        const bool editing = m_prior->isEditing();
        save->setToolTip(u"Update Modified Soap Note"_s);
        m_toolBar->setButtons({ Close, SpellCheck }, editing);
        m_toolBar->setButton(Print, false, u"Print Note"_s);
        m_toolBar->setButton(Generate, false);
        m_toolBar->setButtons({ UndoChanges, ListView, ReportView }, true);
        // The view is read from the list itself, so the tool bar shows the one the user last chose
        // for this page.
        m_toolBar->showListView(NoteList::ViewOf(documentList(page)) == NoteList::View::List);
        m_toolBar->setButton(Export, editing, u"Export Soap Note"_s);
        m_toolBar->setButton(Import, true, u"Import Note"_s);
        break;
    }
    case PageNarratives: {
        const bool editing = m_narratives->isEditing();
        save->setToolTip(u"Update Modified Narrative"_s);
        m_toolBar->setButtons({ Close, SpellCheck }, editing);
        // Print depends on a stored document being shown, while Export below asks only whether the
        // page is editing.
        m_toolBar->setButton(Print, m_narratives->showsStoredDocument(), u"Print Narratives"_s);
        m_toolBar->setButton(Generate, true, u"Generate New Narrative"_s);
        m_toolBar->setButtons({ UndoChanges, ListView, ReportView }, true);
        m_toolBar->showListView(NoteList::ViewOf(documentList(page)) == NoteList::View::List);
        m_toolBar->setButton(Export, editing, u"Export Narrative"_s);
        // Notes are imported on the Prior page.
        m_toolBar->setButton(Import, false);
        break;
    }
    default:
        break;
    }
}

void frmPatientSOAPNotes::toolBarPressed(int Index)
{
    // Taken once, so the press is handled for the page shown at the click even if the handler
    // changes the tab.
    const int page = ui->cTab->currentIndex();
    ErrorTrap trap(ObjectName, u"cToolbarButton_Click"_s);
    trap.run(1, [&] {
        // List and Detail view the list of the Prior or the Narratives page.
        if ((Index == ListView || Index == ReportView) && page != PageNew) {
            NoteList::SetView(documentList(page),
                Index == ListView ? NoteList::View::List : NoteList::View::Report);
            return;
        }
        switch (page) {
        case PagePrior:
            priorPageButton(Index);
            break;
        case PageNarratives:
            narrativesPageButton(Index);
            break;
        default:
            newPageButton(Index);
            break;
        }
    });
}

void frmPatientSOAPNotes::newPageButton(int Index)
{
    switch (Index) {
    case Save:
        // False keeps the window open. A note that was refused or could not be stored returns
        // false, and then neither the Prior page's list nor the time of the note changes.
        if (UpdateCurrent(false)) {
            // The Prior page lists the note the next time it is shown.
            m_prior->setNotesStale();
            ResetNoteTime();
        }
        break;
    case Generate:
        GenerateSOAPNote();
        break;
    case SpellCheck:
        ui->TocCurrent->RunCommand(NoteEditor::CommandCheckSpelling);
        break;
    default:
        break;
    }
}

void frmPatientSOAPNotes::priorPageButton(int Index)
{
    switch (Index) {
    case Save:
        m_prior->UpdatePreviousNote();
        break;
    case Delete:
        m_prior->DeletePreviousNote();
        break;
    case Print:
        PrintPreviousNote();
        break;
    case UndoChanges:
        // Undo changes displays the note again as a whole; the step-by-step undo is Undo(), which
        // goes to the editors.
        m_prior->DisplayPreviousNote();
        break;
    case Export:
        m_prior->SavePreviousNoteAs();
        break;
    case SpellCheck:
        ui->TocPrevious->RunCommand(NoteEditor::CommandCheckSpelling);
        break;
    case Import:
        m_prior->ImportNote();
        break;
    case Close:
        closeShownDocument(PagePrior);
        break;
    default:
        break;
    }
}

void frmPatientSOAPNotes::narrativesPageButton(int Index)
{
    switch (Index) {
    case Save:
        m_narratives->UpdateNarrative(false);
        break;
    case Delete:
        m_narratives->DeleteNarrative();
        break;
    case Print:
        // A narrative is printed straight from its editor, unlike a prior note, which goes through
        // the print options window.
        ui->TocNarrative->PrintDocument(true);
        break;
    case Generate:
        m_narratives->NewNarrative();
        break;
    case UndoChanges:
        m_narratives->DisplayNarrative();
        m_toolBar->setButton(Generate, true);
        break;
    case Export:
        m_narratives->SaveNarrativeAs();
        break;
    case SpellCheck:
        ui->TocNarrative->RunCommand(NoteEditor::CommandCheckSpelling);
        break;
    case Close:
        closeShownDocument(PageNarratives);
        break;
    default:
        break;
    }
}

void frmPatientSOAPNotes::closeShownDocument(int page)
{
    const QString prompt = page == PagePrior ? u"This note has been changed.  Save changes?"_s
                                             : u"This narrative has been changed.  Save changes?"_s;
    // The question is handed over as a callable, so asking it is left to the record; the result
    // tells how the document was left.
    const EditedRecord::LeaveResult left = pageRecord(page).leave([&prompt] {
        return MsgBox(prompt, MsgBoxStyle::YesNo | MsgBoxStyle::Question, u"Save changes?"_s);
    });
    // The save leaves the pane as it does from the Save button; a save that
    // failed or a question left unanswered keeps the document and its edits.
    if (left != EditedRecord::NotModified && left != EditedRecord::Dropped)
        return;
    if (page == PagePrior)
        m_prior->ResetPreviousNote();
    else
        m_narratives->ResetNarrative();
}

// The last statement calls the free function of the same name. Without its leading :: the name
// would find this method instead.
void frmPatientSOAPNotes::PrintPreviousNote()
{
    PatientSession *session = PatientSession::current();
    const int index = patientIndex();
    if (!session || index < 0 || index >= session->gOpenPatientCount())
        return;
    OpenPatientRecord &entry = session->gOpenPatients(index);
    if (!entry.Patient) {
        entry.Patient = std::make_shared<clsPatient>();
        entry.Patient->setChart(chart());
    }
    // The options window is created at the first print and kept for later ones. It gets a loader
    // instead of the notes, so the history is read from the database when it asks for it.
    if (!m_printOptions) {
        m_printOptions = std::make_unique<frmPatientPrintSOAP>(
            [](const QString &patientChart, int type) {
                return NotePrinting::LoadNoteHistory(DataSession::publicDatabase(ObjectName),
                    patientChart, NotePrinting::NoteSource(type));
            },
            this);
    }
    ::PrintPreviousNote(*entry.Patient, m_host->inkConverter(), *m_printOptions, this);
}

void frmPatientSOAPNotes::Timer300_Timer()
{
    m_timer300->stop();
    // Waiting events are handled first, so that none of them takes the focus away again after it
    // is set.
    QCoreApplication::processEvents();
    // The tab is read after those events, because one of them may have changed the page.
    if (NoteEditor *target = editor(ui->cTab->currentIndex())) {
        target->setFocus();
        TocEngageCaret(*target);
    }
    QCoreApplication::processEvents();
}

// --- The current note ------------------------------------------------------------

void frmPatientSOAPNotes::GenerateSOAPNote()
{
    m_current->GenerateSOAPNote();
}

bool frmPatientSOAPNotes::UpdateCurrent(bool UnloadAfterSave)
{
    // Saving goes through the window's own record, which belongs to the New page; edits on the
    // other two pages are not stored by this call.
    if (!record().save())
        return false;
    // The window closes only after a successful save, so a note that could not be stored stays on
    // the screen.
    if (UnloadAfterSave)
        closeWindow();
    return true;
}

void frmPatientSOAPNotes::ResetNoteTime()
{
    m_current->ResetNoteTime();
}

void frmPatientSOAPNotes::MarkNoteSaved()
{
    m_current->MarkNoteSaved();
}

// --- Closing -----------------------------------------------------------------------

void frmPatientSOAPNotes::closeEvent(QCloseEvent *event)
{
    // The base class goes first because it may turn the close down. The window then stays in use,
    // and Form_Unload must not have cut its links.
    PatientWindow::closeEvent(event);
    if (event->isAccepted())
        Form_Unload();
}

void frmPatientSOAPNotes::Form_Unload()
{
    // The window is going whatever fails here; every step gets its chance.
    ignoringErrors([&] { MarkNoteSaved(); });
    ignoringErrors([&] { m_host->CancelQuaddle(); });
    ignoringErrors([&] {
        PatientSession *session = PatientSession::current();
        const int index = patientIndex();
        // The entry is cleared only if it still points to this window; one that names another
        // window by now is left alone.
        if (session && index >= 0 && index < session->gOpenPatientCount()
            && session->gOpenPatients(index).SOAPNotesWindow == this)
            session->gOpenPatients(index).SOAPNotesWindow = nullptr;
    });
    // Comes last, when the session no longer refers to this window.
    ignoringErrors([&] { m_host->ShowFrontDesk(); });
}

// --- Edit commands -------------------------------------------------------------------

void frmPatientSOAPNotes::Undo()
{
    // This and the other edit commands are passed on unchanged; m_editors was given the tabs and
    // all three editors and picks the target.
    m_editors->Undo();
}

void frmPatientSOAPNotes::Redo()
{
    m_editors->Redo();
}

void frmPatientSOAPNotes::Cut()
{
    m_editors->Cut();
}

void frmPatientSOAPNotes::Copy()
{
    m_editors->Copy();
}

void frmPatientSOAPNotes::Paste()
{
    m_editors->Paste();
}

void frmPatientSOAPNotes::SelectAll()
{
    m_editors->SelectAll();
}

void frmPatientSOAPNotes::FittedView()
{
    m_editors->FittedView();
}

void frmPatientSOAPNotes::InitSpellTimeHist()
{
    // Index and chart are passed at each call instead of being stored, since the patient's index
    // can change while the window is open.
    m_editors->InitSpellTimeHist(patientIndex(), chart());
}
