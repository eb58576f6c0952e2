// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/frmpatientsoapnotes.h"
#include "ui_frmpatientsoapnotes.h"

#include "soap/droppunctuation.h"
#include "soap/narrativespage.h"
#include "soap/noteprinting.h"
#include "soap/printpreviousnote.h"
#include "soap/priornotespage.h"
#include "soap/noteeditor.h"
#include "soap/notegenerator.h"
#include "soap/richtexthelpers.h"
#include "soap/setupnoteeditor.h"
#include "soap/soapnoteeditors.h"
#include "soap/soapnotehost.h"
#include "soap/storednotes.h"

#include "core/appinfo.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "documents/frmpatientprintsoap.h"
#include "patient/clspatient.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "platform/richtext/notebytes.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/settings/settings.h"
#include "platform/spell/spellchecker.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolButton>

namespace {

const QString SoapMainSection = QStringLiteral("SOAPMain");
const QString ObjectName = QStringLiteral("frmPatientSOAPNotes");
constexpr int ButtonCount = 11;
constexpr int FocusDelayMs = 300;
using namespace SoapButton;

bool isChecked(const QCheckBox *box)
{
    // A grey box counts as clear.
    return box->checkState() == Qt::Checked;
}

bool settingIsTrue(const QString &key, const QString &defaultValue)
{
    return NoteOptionIsTrue(
        Settings::getSetting(AppInfo::title(), SoapMainSection, key, defaultValue));
}

SpinologError noteNotStored(const QString &description)
{
    return SpinologError(ErrorNumber::InvalidProcedureCall, description, ObjectName);
}

} // namespace

frmPatientSOAPNotes::frmPatientSOAPNotes(
    const PatientWindowKind &kind, std::shared_ptr<SoapNoteHost> host)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatientSOAPNotes>())
    , m_host(std::move(host))
{
    Q_ASSERT(m_host);
    ui->setupUi(content());
    ui->cNoteTime->setDisplayFormat(QStringLiteral("hh:mm AP"));

    m_timer300 = new QTimer(this);
    m_timer300->setObjectName(QStringLiteral("Timer300"));
    m_timer300->setInterval(FocusDelayMs);
    m_timer300->setSingleShot(true);
    connect(m_timer300, &QTimer::timeout, this, &frmPatientSOAPNotes::Timer300_Timer);

    // The window's spelling checker: the patient's names and city become its
    // session words before a note is written.
    m_spelling = std::make_unique<SpellChecker>(SpellChecker::defaultDictionary());
    SoapNoteEditors::Parts parts;
    parts.window = this;
    parts.tabs = ui->cTab;
    parts.editors = { ui->TocCurrent, ui->TocPrevious, ui->TocNarrative };
    parts.focusTimer = m_timer300;
    parts.currentTracker = &dirty();
    for (NoteEditor *noteEditor : parts.editors)
        noteEditor->setSpellChecker(m_spelling.get());
    m_editors = std::make_unique<SoapNoteEditors>(parts, this);
    m_prior = new PriorNotesPage(
        ui->lvwPrevious, ui->TocPrevious, tracker(PagePrior), *m_host, pageFrame(PagePrior), this);
    connect(m_prior, &PriorNotesPage::printRequested, this, &frmPatientSOAPNotes::PrintPreviousNote);
    m_narratives = new NarrativesPage(ui->lvwNarrative, ui->TocNarrative, tracker(PageNarratives),
        *m_host, pageFrame(PageNarratives), this);

    for (int index = 0; index < ButtonCount; ++index) {
        QAbstractButton *control = button(index);
        connect(control, &QAbstractButton::toggled, this, [this, index](bool pressed) {
            // Latching buttons: only the press acts.
            if (pressed)
                cToolBarButton_Click(index);
        });
    }
    connect(ui->cTab, &QTabWidget::currentChanged, this, [this](int) {
        const int previous = m_shownPage;
        m_shownPage = ui->cTab->currentIndex();
        cTab_Click(previous);
    });
    connect(ui->cForceDX, &QCheckBox::clicked, this, [this] {
        if (isChecked(ui->cForceDX))
            ui->cSuppressDx->setChecked(false);
    });
    connect(ui->cSuppressDx, &QCheckBox::clicked, this, [this] {
        if (isChecked(ui->cSuppressDx))
            ui->cForceDX->setChecked(false);
    });
    resize(1000, 640);
}

frmPatientSOAPNotes::~frmPatientSOAPNotes() = default;

QAbstractButton *frmPatientSOAPNotes::button(int index) const
{
    return findChild<QAbstractButton *>(QStringLiteral("cToolBarButton_") + QString::number(index));
}

void frmPatientSOAPNotes::setButton(int index, bool enabled, const QString &toolTip)
{
    QAbstractButton *control = button(index);
    control->setEnabled(enabled);
    if (!toolTip.isEmpty())
        control->setToolTip(toolTip);
}

NoteEditor *frmPatientSOAPNotes::editor(int page) const
{
    return m_editors->editor(page);
}

clsDirty &frmPatientSOAPNotes::tracker(int page)
{
    return m_editors->tracker(page);
}

// --- Loading -----------------------------------------------------------------

void frmPatientSOAPNotes::readData()
{
    m_tabEditing = { false, false, false };
    PatientSession *session = PatientSession::current();
    const int index = patientIndex();
    if (!session || index < 0 || index >= session->gOpenPatientCount()) {
        MsgBox(
            QStringLiteral("Invalid active patient pointer.  frmPatientSOAPNotes::Form_Load(...)"));
        restoreLayoutSettings();
        return;
    }
    SetupNoteEditor(*ui->TocCurrent);
    SetupNoteEditor(*ui->TocPrevious);
    SetupNoteEditor(*ui->TocNarrative);
    TerSyncToggle(
        *ui->TocCurrent, settingIsTrue(SoapNoteEditors::fittedViewKey(0), QStringLiteral("1")));
    TerSyncToggle(
        *ui->TocPrevious, settingIsTrue(SoapNoteEditors::fittedViewKey(1), QStringLiteral("1")));
    TerSyncToggle(
        *ui->TocNarrative, settingIsTrue(SoapNoteEditors::fittedViewKey(2), QStringLiteral("0")));
    ResetPreviousNote();
    ResetNarrative();

    setButton(Save, button(Save)->isEnabled(), QStringLiteral("Save Current SOAP Note"));
    setButton(Delete, false);
    setButton(Print, false);
    setButton(Generate, true, QStringLiteral("Generate SOAP Note"));
    for (int off : { UndoChanges, ListView, ReportView, Export })
        setButton(off, false);
    setButton(Close, m_tabEditing[PageNew]);
    setButton(SpellCheck, true);
    // Notes are imported on the Prior page.
    setButton(Import, false);

    OpenPatientRecord &entry = session->gOpenPatients(index);
    if (!entry.Patient) {
        entry.Patient = std::make_shared<clsPatient>();
        entry.Patient->setChart(chart());
    }
    fillLists();
    ResetCurrentNote();
    for (int page = PageNew; page <= PageNarratives; ++page) {
        clsDirty &pageTracker = tracker(page);
        pageTracker.setParent(this);
        pageTracker.ToolBar(Save, UndoChanges);
        pageTracker.setDirty(false);
    }
    ui->lvwPrevious->setCurrentItem(nullptr);
    ui->lvwNarrative->setCurrentItem(nullptr);
    ui->cNoteTime->setTime(Clock::now().time());
    restoreLayoutSettings();
}

void frmPatientSOAPNotes::fillLists()
{
    DataSession *session = DataSession::current();
    if (session && session->gSOAPCategoryRS.isOpen())
        AddRecordsetToList(ui->cCategory, session->gSOAPCategoryRS);
    LoadInitialsList(ui->cInitial);
}

void frmPatientSOAPNotes::restoreLayoutSettings()
{
    const std::array<QSplitter *, 2> splitters { ui->cSplitter_0, ui->cSplitter_1 };
    const std::array<QString, 2> keys { QStringLiteral("PreviousSplitter"),
        QStringLiteral("NarrativeSplitter") };
    for (std::size_t index = 0; index < splitters.size(); ++index) {
        bool number = false;
        const int first = Settings::getSetting(
            AppInfo::title(), SoapMainSection, keys[index], QStringLiteral("1095"))
                              .toFloat(&number);
        const int pixels = (number ? first : 1095) / 15;
        QSplitter *splitter = splitters[index];
        splitter->setSizes({ pixels, qMax(1, splitter->width() - pixels) });
        connect(splitter, &QSplitter::splitterMoved, this, [splitter, key = keys[index]] {
            Settings::saveSetting(AppInfo::title(), SoapMainSection, key,
                QString::number(splitter->sizes().value(0) * 15));
        });
    }
}

void frmPatientSOAPNotes::ResetCurrentNote()
{
    // Each step on its own: an empty category list or a missing option must
    // not keep the editor from being emptied.
    ignoringErrors([&] { ui->cNoteDate->setDate(Clock::today()); });
    ignoringErrors([&] {
        if (ui->cCategory->count() > 0)
            ui->cCategory->setCurrentText(QString::fromUtf16(StoredNotes::DefaultCategory));
    });
    ignoringErrors([&] { ui->cSuppressVisit->setChecked(false); });
    ignoringErrors(
        [&] { ui->cInitial->setCurrentText(m_host->GetOption(SoapNoteHost::INITIAL).toString()); });
    ignoringErrors([&] { TerClearText(*ui->TocCurrent); });
}

void frmPatientSOAPNotes::resetPane(int page, QTreeWidget *list)
{
    // Each step on its own, as for the current note: the pane ends empty.
    ignoringErrors([&] {
        if (QTreeWidgetItem *selected = list->currentItem())
            list->scrollToItem(selected);
    });
    ignoringErrors([&] {
        TerClearText(*editor(page));
        editor(page)->SetReadOnly(true);
    });
    m_tabEditing[page] = false;
    ignoringErrors([&] {
        setButton(Close, false);
        setButton(SpellCheck, false);
        setButton(Delete, false);
        setButton(Export, false);
    });
}

SoapPageFrame frmPatientSOAPNotes::pageFrame(int page)
{
    SoapPageFrame frame;
    frame.chart = [this] { return chart(); };
    frame.patientIndex = [this] { return patientIndex(); };
    frame.setButton = [this](int index, bool enabled) { setButton(index, enabled); };
    frame.setEditing = [this, page](bool editing) {
        m_tabEditing[page] = editing;
        setButton(Close, editing);
        setButton(SpellCheck, editing);
    };
    if (page == PagePrior)
        frame.resetPane = [this] { emptyPriorPane(); };
    else
        frame.resetPane = [this] { emptyNarrativePane(); };
    frame.initSpelling = [this] { InitSpellTimeHist(); };
    frame.categories = [this] {
        QStringList categories;
        for (int index = 0; index < ui->cCategory->count(); ++index)
            categories.append(ui->cCategory->itemText(index));
        return categories;
    };
    return frame;
}

void frmPatientSOAPNotes::ResetPreviousNote()
{
    m_prior->ResetPreviousNote();
}

void frmPatientSOAPNotes::ResetNarrative()
{
    m_narratives->ResetNarrative();
}

void frmPatientSOAPNotes::emptyPriorPane()
{
    resetPane(PagePrior, ui->lvwPrevious);
    ignoringErrors([&] { setButton(Generate, false); });
    ignoringErrors([&] { tracker(PagePrior).setDirty(false); });
}

void frmPatientSOAPNotes::emptyNarrativePane()
{
    resetPane(PageNarratives, ui->lvwNarrative);
    ignoringErrors([&] {
        setButton(Generate, true);
        setButton(Print, false);
    });
    ignoringErrors([&] { tracker(PageNarratives).setDirty(false); });
}

// --- Activation, pages and tool bar --------------------------------------------

void frmPatientSOAPNotes::showEvent(QShowEvent *event)
{
    PatientWindow::showEvent(event);
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!frame || frame == m_frame)
        return;
    m_frame = frame;
    connect(frame, &QMdiSubWindow::aboutToActivate, this, &frmPatientSOAPNotes::Form_Activate);
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
        [this](Qt::WindowStates before, Qt::WindowStates now) {
            // Leaving the window ends the step-through mode; nothing to report.
            if (before.testFlag(Qt::WindowActive) && !now.testFlag(Qt::WindowActive))
                ignoringErrors([&] { m_host->CancelQuaddle(); });
        });
}

void frmPatientSOAPNotes::Form_Activate()
{
    ErrorTrap trap(ObjectName, QStringLiteral("Form_Activate"));
    trap.run(1,
        [&] { ui->cCategory->setCurrentText(QString::fromUtf16(StoredNotes::DefaultCategory)); });
    trap.run(2, [&] {
        if (PatientSession *session = PatientSession::current()) {
            setPatientIndex(session->FindOpenPatient(chart()));
            session->setActivePatient(patientIndex());
        }
    });
    trap.run(3, [&] { ui->cTab->setCurrentIndex(PageNew); });
    if (m_frame)
        m_frame->showMaximized();
    m_activated = true;
}

void frmPatientSOAPNotes::cTab_Click(int PreviousTab)
{
    const int page = ui->cTab->currentIndex();
    if (page == PreviousTab)
        return;
    ErrorTrap trap(ObjectName, QStringLiteral("cTab_Click"));
    trap.run(1, [&] {
        switch (page) {
        case PageNew:
            setButton(Save, button(Save)->isEnabled(), QStringLiteral("Save Current SOAP Note"));
            setButton(Close, m_tabEditing[PageNew]);
            setButton(SpellCheck, true);
            setButton(Delete, false);
            setButton(Print, false);
            setButton(Generate, true, QStringLiteral("Generate SOAP Note"));
            for (int index : { UndoChanges, ListView, ReportView, Export, Import })
                setButton(index, false);
            break;
        case PagePrior: {
            if (!m_previousListReady) {
                m_prior->InitPellornNotes();
                m_previousListReady = true;
            }
            setButton(Save, button(Save)->isEnabled(), QStringLiteral("Update Modified Soap Note"));
            setButton(Close, m_tabEditing[PagePrior]);
            setButton(SpellCheck, m_tabEditing[PagePrior]);
            setButton(Print, false, QStringLiteral("Print Note"));
            setButton(Generate, false);
            for (int index : { UndoChanges, ListView, ReportView })
                setButton(index, true);
            setButton(Export, m_tabEditing[PagePrior], QStringLiteral("Export Soap Note"));
            setButton(Import, true, QStringLiteral("Import Note"));
            if (!m_previousNotesLoaded) {
                // No note is shown until the user picks one.
                if (m_prior->LoadPreviousNotes() > 0) {
                    ui->lvwPrevious->setCurrentItem(nullptr);
                    ui->lvwPrevious->clearSelection();
                }
                m_previousNotesLoaded = true;
            } else {
                setButton(Print, ui->lvwPrevious->topLevelItemCount() > 0);
            }
            break;
        }
        case PageNarratives:
            if (!m_narrativeListReady) {
                m_narratives->InitNarrative();
                m_narrativeListReady = true;
            }
            setButton(Save, button(Save)->isEnabled(), QStringLiteral("Update Modified Narrative"));
            setButton(Close, m_tabEditing[PageNarratives]);
            setButton(SpellCheck, m_tabEditing[PageNarratives]);
            setButton(Print, false, QStringLiteral("Print Narratives"));
            setButton(Generate, true, QStringLiteral("Generate New Narrative"));
            for (int index : { UndoChanges, ListView, ReportView })
                setButton(index, true);
            setButton(Export, m_tabEditing[PageNarratives], QStringLiteral("Export Narrative"));
            setButton(Import, false);
            if (!m_narrativesLoaded) {
                m_narratives->LoadNarrative();
                m_narrativesLoaded = true;
            }
            break;
        default:
            break;
        }
        // Save and Undo changes follow the shown page's tracker.
        clsDirty &pageTracker = tracker(page);
        pageTracker.setDirty(pageTracker.Dirty());
    });
}

void frmPatientSOAPNotes::cToolBarButton_Click(int Index)
{
    const int page = ui->cTab->currentIndex();
    ErrorTrap trap(ObjectName, QStringLiteral("cToolbarButton_Click"));
    trap.run(1, [&] {
        if (page == PagePrior) {
            priorPageButton(Index);
            return;
        }
        if (page == PageNarratives) {
            narrativesPageButton(Index);
            return;
        }
        switch (Index) {
        case Save:
            if (page == PageNew && UpdateCurrent(false)) {
                m_previousNotesLoaded = false;
                ResetNoteTime();
            }
            break;
        case Generate:
            if (page == PageNew)
                GenerateSOAPNote();
            break;
        case SpellCheck:
            editor(page)->RunCommand(NoteEditor::CommandCheckSpelling);
            break;
        default:
            break;
        }
    });
    // Every button but List and Detail is released again.
    if (Index != ListView && Index != ReportView) {
        QAbstractButton *control = button(Index);
        const QSignalBlocker quiet(control);
        control->setChecked(false);
    } else {
        const QSignalBlocker quietList(button(ListView));
        const QSignalBlocker quietReport(button(ReportView));
        button(ListView)->setChecked(Index == ListView);
        button(ReportView)->setChecked(Index == ReportView);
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
        if (askToSaveBeforeClosing(PagePrior))
            m_prior->UpdatePreviousNote();
        else
            ResetPreviousNote();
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
        PrintPreviousNote();
        break;
    case Generate:
        m_narratives->NewNarrative();
        break;
    case UndoChanges:
        m_narratives->DisplayNarrative();
        setButton(Generate, true);
        break;
    case Export:
        m_narratives->SaveNarrativeAs();
        break;
    case SpellCheck:
        ui->TocNarrative->RunCommand(NoteEditor::CommandCheckSpelling);
        break;
    case Close:
        if (askToSaveBeforeClosing(PageNarratives))
            m_narratives->UpdateNarrative(false);
        else
            ResetNarrative();
        break;
    default:
        break;
    }
}

bool frmPatientSOAPNotes::askToSaveBeforeClosing(int page)
{
    return tracker(page).Dirty()
        && MsgBox(QStringLiteral("This note has been changed.  Save changes?"),
               MsgBoxStyle::YesNo | MsgBoxStyle::Question)
        == MsgBoxAnswer::Yes;
}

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
    QCoreApplication::processEvents();
    if (NoteEditor *target = editor(ui->cTab->currentIndex())) {
        target->setFocus();
        TocEngageCaret(*target);
    }
    QCoreApplication::processEvents();
}

// --- The current note ------------------------------------------------------------

QString frmPatientSOAPNotes::initialsSuffix() const
{
    const QString initials = ui->cInitial->currentText();
    return initials.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + initials;
}

void frmPatientSOAPNotes::GenerateSOAPNote()
{
    clsDirty &current = tracker(PageNew);
    if (current.Dirty() && !currentNoteIsBlank()
        && MsgBox(
               QStringLiteral("The current note has not been saved.  Replace it with a new note?"),
               MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2)
            != MsgBoxAnswer::Yes)
        return;

    WaitCursor busy;
    ErrorTrap trap(ObjectName, QStringLiteral("GenerateSOAPNote"));
    trap.setMessage(QStringLiteral("Unable to generate SOAP Note."));
    bool othersSaved = true;
    if (!trap.run(2, [&] { othersSaved = m_host->SaveAndCloseOtherPatientForms(chart()); }))
        return;
    // A window whose edits could not be saved stays open: no note is written
    // as if they were stored.
    if (!othersSaved)
        return;
    if (m_frame)
        m_frame->showMaximized();
    const QString suffix = initialsSuffix();

    NoteRequest request;
    request.patientKey = chart();
    request.suppressExams = isChecked(ui->cSuppressON);
    request.suppressROM = isChecked(ui->cSuppressROM);
    request.suppressDx = isChecked(ui->cSuppressDx);
    request.forceDx = isChecked(ui->cForceDX);
    request.toneLRB = m_host->GetOption(SoapNoteHost::TONELRB);
    request.toneDirection = m_host->GetOption(SoapNoteHost::TONEDIR);
    request.toneType = m_host->GetOption(SoapNoteHost::TONETYPE);
    request.romOrder = m_host->GetOption(SoapNoteHost::ROMORDER);
    request.customDx = m_host->GetOption(SoapNoteHost::CUSTOMDX);
    request.npsInteger = m_host->GetOption(SoapNoteHost::SUBNPSINT);
    request.suppressGPHY = isChecked(ui->cSuppressGPHY);

    trap.run(6, [&] { InitSpellTimeHist(); });
    QString note;
    if (!trap.run(7, [&] {
            NoteGenerator generator(*dataSession().gPublicDB, m_host->noteWriters());
            note = generator.GenerateNote(request) + suffix;
        }))
        return;
    ui->TocCurrent->hide();
    trap.run(10, [&] {
        const QByteArray rtf = RtfWriter::fromPlainText(note, QStringLiteral("Tahoma"), 10);
        ui->TocCurrent->SetContent(rtf, QStringLiteral("Spinolog"));
        TerSetTabStops(*ui->TocCurrent);
        ui->TocCurrent->MoveCaret(NoteEditor::CaretToStart);
        ui->TocCurrent->EngageCaret();
        current.setDirty(true);
    });
    ui->TocCurrent->show();
}

bool frmPatientSOAPNotes::currentNoteIsBlank()
{
    // The test moves the caret; the user's stays where it was.
    const int caret = ui->TocCurrent->CaretPosition();
    const bool blank = TerIsBlank(*ui->TocCurrent);
    ui->TocCurrent->SetCaretPosition(caret);
    return blank;
}

QByteArray frmPatientSOAPNotes::acceptedNoteBytes()
{
    if (currentNoteIsBlank())
        throw noteNotStored(QStringLiteral("Can't save blank note."));
    QByteArray bytes = NoteBytes::fromRtf(TerGetText(*ui->TocCurrent));
    if (!m_host->inkConverter().AcceptNote(bytes))
        throw noteNotStored(QStringLiteral("Error streaming note to PWI format"));
    return bytes;
}

bool frmPatientSOAPNotes::UpdateCurrent(bool UnloadAfterSave)
{
    bool stored = true;
    if (tracker(PageNew).Dirty()) {
        if (currentNoteIsBlank()) {
            MsgBox(QStringLiteral("Can't save blank note."), MsgBoxStyle::Exclamation);
            stored = false;
        } else {
            QByteArray bytes = NoteBytes::fromRtf(TerGetText(*ui->TocCurrent));
            if (!m_host->inkConverter().AcceptNote(bytes)) {
                MsgBox(QStringLiteral("Error streaming note to PWI format"),
                    MsgBoxStyle::Critical | MsgBoxStyle::OKOnly, QStringLiteral("Spinolog"));
                return false;
            }
            m_acceptedBytes = bytes;
            stored = Update();
            m_acceptedBytes.reset();
            if (!stored)
                return false;
            FreeLocks();
            MarkNoteSaved();
            ResetCurrentNote();
            tracker(PageNew).setDirty(false);
        }
    }
    if (UnloadAfterSave)
        closeWindow();
    return stored;
}

void frmPatientSOAPNotes::writeRecord()
{
    StoredNotes::CurrentNote note;
    note.chart = chart();
    note.time = StoredNotes::NoteTime(ui->cNoteDate->date(), ui->cNoteTime->time());
    note.category = ui->cCategory->currentText();
    note.visitType = StoredNotes::VisitType(ui->cSuppressVisit->checkState() != Qt::Unchecked);
    note.bytes = m_acceptedBytes ? *m_acceptedBytes : acceptedNoteBytes();
    note.enteredBy = m_host->currentUserName();
    DataSession &session = dataSession();
    if (session.gStoredNoteRS.isOpen()) {
        StoredNotes::AddCurrentNote(*session.gPublicDB, session.gStoredNoteRS, note);
    } else {
        Db::Recordset notes = session.gPublicDB->openTable(QString::fromUtf16(StoredNotes::Table));
        StoredNotes::AddCurrentNote(*session.gPublicDB, notes, note);
    }
}

void frmPatientSOAPNotes::ResetNoteTime()
{
    const QDateTime now = Clock::now();
    ui->cNoteDate->setDate(now.date());
    ui->cNoteTime->setTime(QTime(now.time().hour(), now.time().minute()));
}

void frmPatientSOAPNotes::MarkNoteSaved()
{
    PatientSession *session = PatientSession::current();
    const int index = patientIndex();
    if (!session || index < 0 || index >= session->gOpenPatientCount())
        return;
    OpenPatientRecord &entry = session->gOpenPatients(index);
    if (entry.CheckOutState > 0)
        entry.CheckOutState = 2;
}

// --- Closing -----------------------------------------------------------------------

bool frmPatientSOAPNotes::closeRequested()
{
    const QString prompt
        = QStringLiteral("Would you like to save your changes to ") + windowTitle() + u'?';
    if (tracker(PageNew).QuerySaveChanges(prompt) == MsgBoxAnswer::Yes) {
        // A note that could not be stored keeps the window open.
        if (!UpdateCurrent(false) || tracker(PageNew).Dirty())
            return false;
    } else if (tracker(PagePrior).QuerySaveChanges(prompt) == MsgBoxAnswer::Yes) {
        m_prior->UpdatePreviousNote();
        // An edit that could not be stored keeps the window open.
        if (tracker(PagePrior).Dirty())
            return false;
    } else if (tracker(PageNarratives).QuerySaveChanges(prompt) == MsgBoxAnswer::Yes) {
        m_narratives->UpdateNarrative(false);
        if (tracker(PageNarratives).Dirty())
            return false;
    }
    return true;
}

void frmPatientSOAPNotes::closeEvent(QCloseEvent *event)
{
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
        if (session && index >= 0 && index < session->gOpenPatientCount()
            && session->gOpenPatients(index).SOAPNotesWindow == this)
            session->gOpenPatients(index).SOAPNotesWindow = nullptr;
    });
    ignoringErrors([&] { m_host->ShowFrontDesk(); });
}

// --- Edit commands -------------------------------------------------------------------

void frmPatientSOAPNotes::Undo()
{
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
    m_editors->InitSpellTimeHist(patientIndex(), chart());
}
