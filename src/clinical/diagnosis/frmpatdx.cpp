// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatdx.h"

#include "ui_frmpatdx.h"

#include "clinical/diagnosis/dxassessmenttab.h"
#include "clinical/diagnosis/dxcounterbox.h"
#include "clinical/diagnosis/dxdateentry.h"
#include "clinical/diagnosis/dxpatternpanel.h"
#include "clinical/diagnosis/dxsetgrid.h"
#include "clinical/diagnosis/dxsetlist.h"
#include "clinical/diagnosis/tablelayoutgrid.h"
#include "core/datasession.h"
#include "core/ignoreerrors.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/widgets/tabpagefirstshow.h"

#include <QLineEdit>
#include <QShortcut>
#include <QSignalBlocker>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString ObjectName = u"frmPatDX"_s;

} // namespace

frmPatDX::frmPatDX(const PatientWindowKind &kind)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatDX>())
    , m_setRecord(u"set"_s)
{
    ui->setupUi(content());
    m_panel = std::make_unique<DxToolPanel>(
        DxToolPanel::Buttons { button(NewSet), button(SaveSet), button(UndoSet), button(DeleteSet),
            button(CloneSet), button(EditDateTime), button(DeleteCode) });
    m_assessmentTab
        = new DxAssessmentTab(this, ui->tabAssessment, ui->layoutAssessmentTab, m_panel.get());
    connect(ui->cTab, &QTabWidget::currentChanged, this, &frmPatDX::tabChanged);
    // The sets' page is laid out once, at its place.
    TabPageFirstShow::install(ui->cTab);

    m_setList = std::make_unique<DxSetList>(ui->cDBDxSets);
    m_setGrid = std::make_unique<DxSetGrid>(ui->cDBDxSet);
    m_dateEntry = std::make_unique<DxDateEntry>(ui->cDateEntry, ui->cTimeEntry, ui->cDBDxSets);
    m_counter = std::make_unique<DxCounterBox>(
        ui->cDxVisitsAllowed, ui->UpDownVisitsAllowed, ui->cDXExpiresOn);
    m_patterns = std::make_unique<DxPatternPanel>(ui->cDBDxKeyWord, ui->cDBDxGrid, ui->cCmd_0,
        []() -> Db::Database & { return DataSession::publicDatabase(ObjectName); });
    const auto report = [this](const QString &procedure, const SpinologError &error) {
        reportFailure(procedure, QString(), error);
    };
    m_setGrid->setFailureReporter(report);
    m_patterns->setFailureReporter(report);
    m_gridLayout = std::make_unique<TableLayoutGrid>(ui->cDBDxSet, DxSetGrid::layoutNames());
    setUpRecords();
    setUpKeys();
    connectEdits();
    resize(1240, 600);
}

frmPatDX::~frmPatDX() = default;

void frmPatDX::setUpRecords()
{
    // The set comes first: it is asked about before the assessment.
    m_setRecord.setSteps({
        .show = [this] { showLoadedSet(); },
        .write = {},
        .commitPendingEdits = {},
        .save = [this] { return SaveDXSet(); },
    });
    // A set another workstation saved since it was shown is merged with it
    // (DxSetShown); a value both changed is refused.
    m_setRecord.setWhat(u"The diagnosis set"_s);
    m_setRecord.setMergesColumns();
    m_setRecord.setSavedByUpdate(false);
    m_setRecord.setSavedBeforeNote(false);
    m_setRecord.setCloseQuestion([] { return ShowMessage(1600); });
    addRecord(m_setRecord, &record());
    record().setCloseQuestion([] {
        return MsgBox(DxAssessmentTab::Question, MsgBoxStyle::YesNoCancel | MsgBoxStyle::Question);
    });
}

AssessmentEditor *frmPatDX::assessment() const
{
    return m_assessmentTab->editor();
}

const clsDXInfo &frmPatDX::slot(int index) const
{
    return m_setGrid->slot(index);
}

bool frmPatDX::isNewSet() const
{
    // New starts from an empty set; a copy carries the stored set it copies.
    return isSetChanged() && !m_shown.isStored() && m_shown.isBlank();
}

QAbstractButton *frmPatDX::button(Button index) const
{
    return findChild<QAbstractButton *>(u"cButton_"_s + QString::number(index));
}

void frmPatDX::setUpKeys()
{
    const auto shortcut = [this](const QKeySequence &keys, auto action) {
        auto *key = new QShortcut(keys, this); // owned by the window
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert), &frmPatDX::kvDXSetNew);
    // Text boxes take Ctrl+C themselves and copy; elsewhere it clones the set.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_C), &frmPatDX::kvDXSetClone);
    // Ctrl+S saves what the tab shown holds.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
        const WaitCursor wait;
        if (shownTab() == AssessmentTab)
            m_assessmentTab->save();
        else
            saveSetByCommand();
    });
}

void frmPatDX::connectEdits()
{
    for (int index : { NewSet, CloneSet, SaveSet, DeleteSet, DeleteCode, UndoSet, EditDateTime,
             SelectAll, SelectNone })
        connect(button(Button(index)), &QAbstractButton::clicked, this,
            [this, index] { buttonPressed(index); });
    connect(ui->cCmd_0, &QAbstractButton::clicked, this, [this] {
        DxSelected();
        setEdited();
    });
    connect(ui->cDBDxSets, &QComboBox::activated, this, &frmPatDX::listedSetChosen);
    connect(m_setList.get(), &DxSetList::escapePressed, this, &frmPatDX::closeWindow);
    connect(m_setGrid.get(), &DxSetGrid::edited, this, &frmPatDX::setEdited);
    // The counter is saved with the set: its edits count as the set's.
    connect(m_counter.get(), &DxCounterBox::edited, this, &frmPatDX::setEdited);
    connect(m_dateEntry.get(), &DxDateEntry::edited, this, &frmPatDX::setEdited);
    connect(m_dateEntry.get(), &DxDateEntry::entered, this, &frmPatDX::dateEntered);
    connect(ui->cNarrative, &QPlainTextEdit::textChanged, this, &frmPatDX::setEdited);
    QTableWidget *grid = ui->cDBDxSet;
    connect(grid, &QTableWidget::cellClicked, this,
        [this, grid] { button(DeleteCode)->setEnabled(grid->isEnabled()); });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, &frmPatDX::showGridMenu);
}

void frmPatDX::buttonPressed(int index)
{
    // The tool panel serves the assessment while its tab is shown.
    if (shownTab() == AssessmentTab && m_assessmentTab->press(index))
        return;
    if (index != EditDateTime && index != SelectAll && index != SelectNone)
        ShowDateTimeEntry(0);
    switch (index) {
    case NewSet:
        kvDXSetNew();
        break;
    case CloneSet:
        kvDXSetClone();
        break;
    case SaveSet: {
        const WaitCursor wait;
        saveSetByCommand();
        break;
    }
    case DeleteSet:
        deleteChosenSet();
        break;
    case DeleteCode:
        MoveRow(1);
        SetDXButtons(SetState::Editing);
        break;
    case UndoSet:
        kvDXSetUndo();
        break;
    case EditDateTime:
        ShowDateTimeEntry(m_dateEntry->isEntering() ? 0 : 1);
        break;
    case SelectAll:
        m_patterns->selectAll();
        break;
    case SelectNone:
        m_patterns->selectNone();
        break;
    }
}

void frmPatDX::readData()
{
    openAssessment();
    m_setList->read(DataSession::publicDatabase(ObjectName), chart());
    // The newest set is shown first.
    m_LoadedUid = m_setList->isEmpty() ? 0 : m_setList->uidAt(0);
    m_Grid.Add(u"Diagnosis Set"_s, m_gridLayout.get());
    try {
        m_patterns->loadPatterns();
    } catch (const SpinologError &error) {
        // The sets and the assessment are shown all the same.
        reportFailure(u"Form_Load"_s, kind().loadFailureMessage, error);
    }
}

void frmPatDX::openAssessment()
{
    // Without its catalogues the tab stays off; the sets work as usual.
    ui->cTab->setTabEnabled(AssessmentTab, m_assessmentTab->open());
}

void frmPatDX::showRecord()
{
    m_assessmentTab->show();
}

void frmPatDX::writeRecord()
{
    m_assessmentTab->write();
}

void frmPatDX::commitPendingEdits()
{
    m_assessmentTab->commitPendingEdits();
}

void frmPatDX::showTab(int index)
{
    // The assessment is read when its tab is first shown; without its
    // catalogues the tab goes off and the sets stay shown.
    if (index == AssessmentTab && !m_assessmentTab->prepare()) {
        ui->cTab->setTabEnabled(AssessmentTab, false);
        index = SetsTab;
    }
    m_panel->serveSets(index == SetsTab);
    {
        // The window moves the tab itself: no switch to ask about.
        const QSignalBlocker quiet(ui->cTab);
        ui->cTab->setCurrentIndex(index);
    }
    if (index == SetsTab)
        SetDXButtons(m_panel->setState());
    else
        m_assessmentTab->showButtons();
}

void frmPatDX::tabChanged(int index)
{
    const int previous = shownTab();
    if (index == previous)
        return;
    // The tab left stays shown while its changes are asked about.
    showTab(previous);
    const bool mayLeave = previous == SetsTab ? mayLeaveSets() : m_assessmentTab->mayLeave();
    if (mayLeave)
        showTab(index);
}

bool frmPatDX::mayLeaveSets()
{
    switch (m_setRecord.leave([] { return int(ShowMessage(1650)); })) {
    case EditedRecord::Stay:
        return false;
    case EditedRecord::Dropped:
        // The set's edits are gone: the stored set is shown again.
        showStoredSet();
        return true;
    case EditedRecord::NotModified:
    case EditedRecord::Saved:
        return true;
    }
    return true;
}

void frmPatDX::showLoadedSet()
{
    const int listed = m_setList->indexOf(m_LoadedUid);
    if (m_LoadedUid == 0 || m_setList->isEmpty()) {
        m_setList->choose(0);
        ClearDXSet();
        return;
    }
    // A set gone meanwhile: the newest one is shown instead.
    showListed(listed < 0 ? 0 : listed);
}

void frmPatDX::showListed(int index)
{
    const WaitCursor wait;
    m_shown = m_setList->at(index);
    // A set read just now came with its counter; one read before has its
    // counter read anew.
    std::optional<DxCounter> counter;
    const bool counterRead = m_setList->takeCounterReadWith(m_shown.uid, counter);
    m_setList->choose(index);
    ui->cDBDxDateStamp->setText(Vb::cStr(m_shown.dateStamp));
    m_dateEntry->show(m_shown.dxDate);
    ui->cNarrative->setPlainText(m_shown.narrative);
    m_setGrid->show(m_shown);
    if (!counterRead) {
        try {
            counter = DxSetStore::ReadCounter(
                DataSession::publicDatabase(ObjectName), chart(), m_shown.counterId);
        } catch (const SpinologError &error) {
            reportFailure(u"LoadDxCounter"_s, QString(), error);
        }
    }
    m_counter->show(counter);
    EnableDXSet(true);
    m_LoadedUid = m_shown.uid;
    m_asShown.remember(m_shown, counter, m_counter->counter());
    SetDXButtons(SetState::Saved);
}

void frmPatDX::listedSetChosen(int listIndex)
{
    if (listIndex < 0 || listIndex >= m_setList->count())
        return;
    const qint64 chosen = m_setList->uidAt(listIndex);
    // Unsaved edits of the shown set are kept before another is shown.
    if (isSetChanged() && !SaveDXSet())
        return;
    if (m_setList->indexOf(chosen) < 0)
        return;
    m_LoadedUid = chosen;
    m_setRecord.show();
}

void frmPatDX::ClearDXSet()
{
    m_setList->showDate(QDateTime());
    ui->cDBDxDateStamp->clear();
    m_dateEntry->clear();
    ui->cNarrative->clear();
    m_counter->show(std::nullopt);
    m_setGrid->clear();
    m_shown = DxSetRecord();
    m_asShown = DxSetShown();
    EnableDXSet(false);
    SetDXButtons(SetState::NoSet);
}

void frmPatDX::EnableDXSet(bool enable)
{
    for (QWidget *control : std::initializer_list<QWidget *> {
             ui->cDXExpiresOn, ui->cDxVisitsAllowed, ui->cDBDxSet, ui->cNarrative })
        control->setEnabled(enable);
}

void frmPatDX::setEdited()
{
    if (m_setRecord.isShowing())
        return;
    m_setRecord.markModified();
    SetDXButtons(SetState::Editing);
}

void frmPatDX::dateEntered(const QDateTime &moment)
{
    if (m_setRecord.isShowing() || moment == m_shown.dxDate)
        return;
    m_shown.dxDate = moment;
    m_setList->showDate(moment);
    setEdited();
}

DxSetRecord frmPatDX::setOnScreen() const
{
    DxSetRecord set = m_shown;
    set.narrative = ui->cNarrative->toPlainText();
    m_setGrid->takeInto(set);
    return set;
}

void frmPatDX::saveSetByCommand()
{
    m_setRecord.runOwnSave([this] { return SaveDXSet(); });
}

bool frmPatDX::SaveDXSet()
{
    if (!ui->cDBDxSet->isEnabled())
        return true;
    DxSetRecord set = setOnScreen();
    // No code and no narrative: nothing is written, and nothing said.
    if (set.isBlank())
        return true;
    if (!m_counter->validate())
        return false;
    try {
        // What another workstation saved since the set was shown is kept
        // where this user did not change it; a value both changed is refused.
        DxSetStore::SaveOverShown(
            DataSession::publicDatabase(ObjectName), chart(), set, m_counter->counter(), m_asShown);
    } catch (const SpinologError &error) {
        // The stored sets are as they were; the edits stay to be saved again.
        if (error.number() == ErrorNumber::ChangedByOther)
            m_setRecord.reportSaveFailure(error);
        else
            reportFailure(u"SaveDXSet"_s, QString(), error);
        return false;
    }
    // The set is stored: a list that cannot be read again is told, and a
    // second save rewrites the set rather than adding it once more.
    m_shown = set;
    m_LoadedUid = set.uid;
    m_setRecord.setModified(false);
    SetDXButtons(SetState::Saved);
    try {
        m_setList->read(DataSession::publicDatabase(ObjectName), chart());
    } catch (const SpinologError &error) {
        reportFailure(u"SaveDXSet"_s, QString(), error);
    }
    m_setRecord.fillQuietly([&] {
        m_setList->choose(m_setList->indexOf(set.uid));
        m_setList->showDate(set.dxDate);
        ui->cDBDxDateStamp->setText(Vb::cStr(set.dateStamp));
    });
    patientSession().host().playSaveChime();
    return true;
}

void frmPatDX::newStamp(const QDateTime &stamp)
{
    m_asShown = DxSetShown();
    m_setRecord.fillQuietly([&] {
        m_shown.uid = 0;
        m_shown.dateStamp = stamp;
        m_shown.counterId = stamp;
        m_shown.dxDate = stamp;
        ui->cDBDxDateStamp->setText(Vb::cStr(stamp));
        m_setList->showDate(stamp);
        m_dateEntry->show(stamp);
    });
    m_setRecord.markModified();
    SetDXButtons(SetState::Editing);
}

void frmPatDX::kvDXSetNew()
{
    if (isSetChanged() && !SaveDXSet())
        return;
    try {
        const QDateTime stamp = DxSetStore::FreeStamp(DataSession::publicDatabase(ObjectName),
            chart(), patientSession().host().frontDeskNow());
        m_setRecord.fillQuietly([this] {
            ClearDXSet();
            EnableDXSet(true);
        });
        newStamp(stamp);
    } catch (const SpinologError &error) {
        reportFailure(u"kvDXSetNew"_s, QString(), error);
    }
}

void frmPatDX::kvDXSetClone()
{
    if (!ui->cDBDxSet->isEnabled())
        return;
    if (isSetChanged() && !SaveDXSet())
        return;
    try {
        newStamp(DxSetStore::FreeStamp(DataSession::publicDatabase(ObjectName), chart(),
            patientSession().host().frontDeskNow()));
    } catch (const SpinologError &error) {
        reportFailure(u"kvDXSetClone"_s, QString(), error);
    }
}

void frmPatDX::deleteChosenSet()
{
    if (!m_shown.isStored())
        return;
    const QString question = u"\n\rDiagnosis set "_s + ui->cDBDxSets->currentText();
    if (ShowMessage(10, question) != MsgBoxAnswer::Yes)
        return;
    const WaitCursor wait;
    try {
        DxSetStore::Remove(DataSession::publicDatabase(ObjectName), chart(), m_shown);
        m_setList->read(DataSession::publicDatabase(ObjectName), chart());
    } catch (const SpinologError &error) {
        reportFailure(u"kvDXSet"_s, QString(), error);
        return;
    }
    // The newest remaining set is shown, its edits dropped.
    m_LoadedUid = m_setList->isEmpty() ? 0 : m_setList->uidAt(0);
    m_setRecord.show();
}

void frmPatDX::kvDXSetUndo()
{
    if (isSetChanged() && !showStoredSet())
        return;
    ui->cTab->setFocus();
}

bool frmPatDX::showStoredSet()
{
    try {
        m_setList->read(DataSession::publicDatabase(ObjectName), chart());
    } catch (const SpinologError &error) {
        reportFailure(u"kvDXSetUndo"_s, QString(), error);
        return false;
    }
    m_setRecord.undo();
    return true;
}

void frmPatDX::MoveRow(int direction)
{
    m_setGrid->moveRow(direction);
}

void frmPatDX::DxSelected()
{
    m_setGrid->place(m_patterns->selectedIds());
}

void frmPatDX::SetDXButtons(SetState state)
{
    m_panel->showSetState(state);
}

void frmPatDX::ShowDateTimeEntry(int mode)
{
    m_dateEntry->setMode(mode);
}

void frmPatDX::showGridMenu(const QPoint &position)
{
    patientSession().host().showGridMenu(
        ui->cDBDxSet, ui->cDBDxSet->viewport()->mapToGlobal(position));
}

void frmPatDX::GridMenu(int index)
{
    // A failure here only leaves the layout as it was.
    ignoringErrors([&] {
        switch (index) {
        case 0:
            m_Grid.Customize(this);
            break;
        case 2:
            m_Grid.DeleteSettings();
            break;
        case 3:
            m_Grid.SaveSettings();
            break;
        default:
            break;
        }
    });
}
