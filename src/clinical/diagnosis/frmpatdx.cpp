// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatdx.h"

#include "ui_frmpatdx.h"

#include "clinical/diagnosis/tablelayoutgrid.h"
#include "clinical/diagnosis/updownbuttons.h"
#include "clinical/history/assessmenteditor.h"
#include "controls/clssmartdate.h"
#include "controls/clssmarttime.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modsgocommonfunctions.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>

namespace {

enum SetColumn {
    NumColumn,
    IdColumn,
    IcdColumn,
    ModifierColumn,
    BriefColumn,
    FullColumn,
    NarrativeColumn,
    SetColumnCount
};
enum LookupColumn { LookupNum, LookupId, LookupIcd, LookupBrief, LookupColumnCount };

QString listText(const QDateTime &dxDate)
{
    if (!dxDate.isValid())
        return QString();
    return Vb::format(dxDate, QStringLiteral("Short Date")) + u' '
        + Vb::format(dxDate, QStringLiteral("Long Time"));
}

QTableWidgetItem *readOnlyItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text); // owned by the grid it is set into
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

Db::Database &publicDb()
{
    return DataSession::publicDatabase(QStringLiteral("frmPatDX"));
}

// The set grid's columns as its layout is kept; the codes always show.
QStringList setColumnNames()
{
    return { QStringLiteral("*#"), QStringLiteral("*ID"), QStringLiteral("*I.C.D."),
        QStringLiteral("Modifier"), QStringLiteral("Brief Description"),
        QStringLiteral("Full Description"), QStringLiteral("Narrative Description") };
}

struct ToolTips
{
    const char *newRecord;
    const char *save;
    const char *undo;
    const char *remove;
};

// The tool panel's tool tips while the tab is shown.
constexpr ToolTips SetsToolTips { "Create a new Diagnosis set", "Save changes to current Diagnosis",
    "Undo changes to current Diagnosis", "Delete current Diagnosis" };
constexpr ToolTips AssessmentToolTips { "Create a new Assessment",
    "Save changes to current Assessment", "Undo changes to current Assessment",
    "Delete current Assessment" };

const QString AssessmentQuestion = QStringLiteral("Would you like to save changes to Assessment?");

} // namespace

frmPatDX::frmPatDX(const PatientWindowKind &kind, DiagnosisServices services)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatDX>())
    , m_services(std::move(services))
    , m_ExpiresOn(std::make_unique<clsSmartDate>())
    , m_SetDate(std::make_unique<clsSmartDate>())
    , m_SetTime(std::make_unique<clsSmartTime>())
{
    ui->setupUi(content());
    m_assessment = new AssessmentEditor(
        this, { .progressList = true, .individualAssessment = false }, ui->tabAssessment);
    ui->layoutAssessmentTab->addWidget(m_assessment);
    connect(m_assessment, &AssessmentEditor::edited, this, &frmPatDX::assessmentEdited);
    connect(m_assessment, &AssessmentEditor::entryChanged, this, &frmPatDX::setAssessmentButtons);
    connect(ui->cTab, &QTabWidget::currentChanged, this, &frmPatDX::tabChanged);
    ui->UpDownVisitsAllowed->setBuddy(ui->cDxVisitsAllowed);
    // The set list shows the shown set's date also when it is new or
    // re-dated and so no row of the list yet.
    ui->cDBDxSets->setEditable(true);
    ui->cDBDxSets->lineEdit()->setReadOnly(true);
    ui->cDBDxSets->installEventFilter(this);
    m_ExpiresOn->setTextBox(ui->cDXExpiresOn);
    m_SetDate->setTextBox(ui->cDateEntry);
    m_SetTime->setTextBox(ui->cTimeEntry);
    setUpGrids();
    m_gridLayout = std::make_unique<TableLayoutGrid>(ui->cDBDxSet, setColumnNames());
    setUpKeys();
    connectEdits();
    ShowDateTimeEntry(0);
    resize(1240, 600);
}

frmPatDX::~frmPatDX()
{
    // Closing takes the focus out of the box, which would check it after the
    // form is gone.
    disconnect(ui->cDxVisitsAllowed, nullptr, this, nullptr);
}

QAbstractButton *frmPatDX::button(Button index) const
{
    return findChild<QAbstractButton *>(QStringLiteral("cButton_") + QString::number(index));
}

void frmPatDX::setUpGrids()
{
    QTableWidget *grid = ui->cDBDxSet;
    grid->setColumnCount(SetColumnCount);
    grid->setRowCount(DxSlotCount);
    grid->setHorizontalHeaderLabels({ QStringLiteral("#"), QStringLiteral("ID"),
        QStringLiteral("I.C.D."), QStringLiteral("Modifier"), QStringLiteral("Brief Description"),
        QStringLiteral("Full Description"), QStringLiteral("Narrative Description") });
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    constexpr std::array<std::pair<int, int>, 6> widths { { { NumColumn, 30 }, { IdColumn, 90 },
        { IcdColumn, 90 }, { ModifierColumn, 100 }, { BriefColumn, 160 }, { FullColumn, 200 } } };
    for (const auto &[column, width] : widths)
        grid->setColumnWidth(column, width);
    for (int row = 0; row < DxSlotCount; ++row) {
        auto *modifier = new QComboBox(grid); // owned by the grid
        modifier->addItems(DxSetStore::Modifiers());
        modifier->setObjectName(QStringLiteral("cModifier_") + QString::number(row));
        modifier->setAccessibleName(QStringLiteral("Modifier ") + QString::number(row + 1));
        grid->setCellWidget(row, ModifierColumn, modifier);
        connect(modifier, &QComboBox::activated, this, [this, row, modifier] {
            m_DXInfo[row].Modifier = modifier->currentText();
            setChanged();
        });
    }
    grid->installEventFilter(this);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, &frmPatDX::showGridMenu);
    connect(grid, &QTableWidget::itemChanged, this, &frmPatDX::gridCellEdited);
    connect(grid, &QTableWidget::cellClicked, this,
        [this] { button(DeleteCode)->setEnabled(ui->cDBDxSet->isEnabled()); });

    ui->cDBDxKeyWord->setColumnCount(2);
    ui->cDBDxKeyWord->setHorizontalHeaderLabels(
        { QStringLiteral("ID"), QStringLiteral("Pattern") });
    ui->cDBDxKeyWord->setColumnHidden(0, true);
    ui->cDBDxKeyWord->verticalHeader()->hide();
    ui->cDBDxKeyWord->horizontalHeader()->setStretchLastSection(true);
    connect(ui->cDBDxKeyWord, &QTableWidget::itemSelectionChanged, this, &frmPatDX::patternChosen);

    ui->cDBDxGrid->setColumnCount(LookupColumnCount);
    ui->cDBDxGrid->setHorizontalHeaderLabels({ QStringLiteral("#"), QStringLiteral("ID"),
        QStringLiteral("I.C.D."), QStringLiteral("Brief Description") });
    ui->cDBDxGrid->verticalHeader()->hide();
    ui->cDBDxGrid->horizontalHeader()->setStretchLastSection(true);
    ui->cDBDxGrid->setColumnWidth(LookupNum, 30);
    ui->cDBDxGrid->setColumnWidth(LookupId, 70);
    ui->cDBDxGrid->setColumnWidth(LookupIcd, 70);
    connect(ui->cDBDxGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &frmPatDX::lookupSelectionChanged);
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
        if (m_shownTab == AssessmentTab)
            saveAssessment();
        else
            SaveDXSet();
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
        setChanged();
    });
    connect(ui->cDBDxSets, &QComboBox::activated, this, &frmPatDX::showSet);
    connect(ui->cNarrative, &QPlainTextEdit::textChanged, this, &frmPatDX::setChanged);
    connect(ui->cDateEntry, &QLineEdit::textEdited, this, &frmPatDX::setChanged);
    connect(ui->cTimeEntry, &QLineEdit::textEdited, this, &frmPatDX::setChanged);
    connect(ui->cDateEntry, &QLineEdit::editingFinished, this, &frmPatDX::takeDateTimeEntry);
    connect(ui->cTimeEntry, &QLineEdit::editingFinished, this, &frmPatDX::takeDateTimeEntry);
    // The counter is saved with the set: its edits count as the set's.
    for (QLineEdit *box : { ui->cDxVisitsAllowed, ui->cDXExpiresOn })
        connect(box, &QLineEdit::textChanged, this, &frmPatDX::setChanged);
    connect(
        ui->cDxVisitsAllowed, &QLineEdit::editingFinished, this, &frmPatDX::validateVisitsAllowed);
}

void frmPatDX::buttonPressed(int index)
{
    if (m_shownTab == AssessmentTab) {
        // The tool panel serves the assessment while its tab is shown.
        switch (index) {
        case NewSet:
            m_assessment->newRecord();
            return;
        case SaveSet:
            saveAssessment();
            return;
        case DeleteSet:
            m_assessment->DeleteAssessment();
            return;
        case UndoSet:
            m_assessment->Display();
            return;
        default:
            break;
        }
    }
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
        SaveDXSet();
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
        ShowDateTimeEntry(ui->cDBDxSets->isHidden() ? 0 : 1);
        break;
    case SelectAll:
        m_lookup.selectAll();
        showLookupRows();
        break;
    case SelectNone:
        m_lookup.selectNone();
        showLookupRows();
        break;
    }
}

void frmPatDX::readData()
{
    openAssessment();
    m_sets = DxSetStore::ChartSets(publicDb(), chart());
    fillSetList(0);
    if (m_sets.isEmpty()) {
        ClearDXSet();
        ui->cDBDxSets->setEnabled(false);
    } else {
        showSet(0);
    }
    m_Grid.Add(QStringLiteral("Diagnosis Set"), m_gridLayout.get());
    loadPatterns();
}

void frmPatDX::openAssessment()
{
    ErrorTrap trap(objectName(), QStringLiteral("Form_Load"));
    trap.setMessage(QStringLiteral("Unable to load assessment window."));
    m_assessmentReady = trap.run(1, [this] { m_assessment->open(); }) && !trap.failed();
    // Without its catalogues the tab stays off; the sets work as usual.
    ui->cTab->setTabEnabled(AssessmentTab, m_assessmentReady);
}

void frmPatDX::showRecord()
{
    if (m_assessmentReady)
        m_assessment->showEntry();
}

void frmPatDX::writeRecord()
{
    if (m_assessmentReady)
        m_assessment->write();
}

void frmPatDX::commitPendingEdits()
{
    if (m_assessmentReady)
        m_assessment->commitPendingEdits();
}

void frmPatDX::saveAssessment()
{
    if (!Update())
        return;
    QCoreApplication::processEvents();
    setAssessmentButtons();
}

void frmPatDX::assessmentEdited()
{
    markDirty();
    setAssessmentButtons();
}

void frmPatDX::setAssessmentButtons()
{
    if (m_shownTab != AssessmentTab)
        return;
    button(NewSet)->setEnabled(m_assessmentReady);
    button(SaveSet)->setEnabled(isDirty());
    button(UndoSet)->setEnabled(isDirty());
    button(DeleteSet)->setEnabled(m_assessmentReady && m_assessment->showsStored());
}

void frmPatDX::showTab(int index)
{
    const ToolTips &tips = index == SetsTab ? SetsToolTips : AssessmentToolTips;
    const std::pair<Button, const char *> texts[] = { { NewSet, tips.newRecord },
        { SaveSet, tips.save }, { UndoSet, tips.undo }, { DeleteSet, tips.remove } };
    for (const auto &[control, text] : texts)
        button(control)->setToolTip(QString::fromLatin1(text));
    {
        const QScopedValueRollback switching(m_switchingTab, true);
        ui->cTab->setCurrentIndex(index);
    }
    m_shownTab = index;
    if (index == SetsTab)
        SetDXButtons(m_setState);
    else
        setAssessmentButtons();
}

void frmPatDX::tabChanged(int index)
{
    if (m_switchingTab || index == m_shownTab)
        return;
    const int previous = m_shownTab;
    // The tab left stays shown while its changes are asked about.
    showTab(previous);
    const bool mayLeave = previous == SetsTab ? mayLeaveSets() : mayLeaveAssessment();
    if (mayLeave)
        showTab(index);
}

bool frmPatDX::mayLeaveSets()
{
    if (!m_bNewSet && !m_bSetChanged)
        return true;
    switch (ShowMessage(1650)) {
    case MsgBoxAnswer::Yes:
        return SaveDXSet();
    case MsgBoxAnswer::No:
        kvDXSetUndo();
        return true;
    default:
        return false;
    }
}

bool frmPatDX::mayLeaveAssessment()
{
    if (!m_assessmentReady)
        return true;
    if (dirty().QuerySaveChanges(AssessmentQuestion) == MsgBoxAnswer::Yes)
        return Update();
    // Unsaved edits are dropped: the stored assessment is shown again.
    m_assessment->Display();
    QCoreApplication::processEvents();
    return true;
}

void frmPatDX::fillSetList(int current)
{
    const QSignalBlocker blocker(ui->cDBDxSets);
    ui->cDBDxSets->clear();
    for (const DxSetRecord &set : std::as_const(m_sets))
        ui->cDBDxSets->addItem(listText(set.dxDate), set.uid);
    ui->cDBDxSets->setEnabled(!m_sets.isEmpty());
    if (current >= 0 && current < m_sets.size())
        ui->cDBDxSets->setCurrentIndex(current);
}

void frmPatDX::showSet(int listIndex)
{
    if (listIndex < 0 || listIndex >= m_sets.size())
        return;
    const qint64 chosen = m_sets.at(listIndex).uid;
    // Unsaved edits of the shown set are kept before another is shown.
    if (m_bSetChanged && !SaveDXSet())
        return;
    int index = 0;
    while (index < m_sets.size() && m_sets.at(index).uid != chosen)
        ++index;
    if (index == m_sets.size())
        return;
    const WaitCursor wait;
    m_filling = true;
    m_shown = m_sets.at(index);
    fillSetList(index);
    ui->cDBDxDateStamp->setText(Vb::cStr(m_shown.dateStamp));
    showDateTime(m_shown.dxDate);
    ui->cNarrative->setPlainText(m_shown.narrative);
    for (int slot = 0; slot < DxSlotCount; ++slot) {
        m_DXInfo[slot].setId(m_shown.ids[slot]);
        m_DXInfo[slot].Modifier = m_shown.modifiers[slot];
    }
    try {
        showCounter(DxSetStore::ReadCounter(publicDb(), chart(), m_shown.counterId));
    } catch (const SpinologError &error) {
        reportFailure(QStringLiteral("LoadDxCounter"), QString(), error);
        showCounter(std::nullopt);
    }
    refreshGrid();
    EnableDXSet(true);
    m_filling = false;
    m_bSetChanged = false;
    m_bNewSet = false;
    m_LoadedUid = m_shown.uid;
    SetDXButtons(SetState::Saved);
}

void frmPatDX::showCounter(const std::optional<DxCounter> &counter)
{
    // A set without a counter shows an empty one, never the previous set's.
    m_ExpiresOn->setValue(counter ? counter->expiresOn : QVariant());
    ui->cDxVisitsAllowed->setText(counter && !counter->visitsAllowed.isNull()
            ? counter->visitsAllowed.toString()
            : QStringLiteral("0"));
    ui->cDxVisitsAllowed->setStyleSheet(QString());
}

void frmPatDX::ClearDXSet()
{
    m_filling = true;
    ui->cDBDxSets->setEditText(QString());
    ui->cDBDxDateStamp->clear();
    ui->cDateEntry->clear();
    ui->cTimeEntry->clear();
    ui->cNarrative->clear();
    showCounter(std::nullopt);
    for (clsDXInfo &slot : m_DXInfo)
        slot.Clear();
    m_shown = DxSetRecord();
    refreshGrid();
    EnableDXSet(false);
    m_filling = false;
    m_bSetChanged = false;
    m_bNewSet = false;
    SetDXButtons(SetState::NoSet);
}

void frmPatDX::EnableDXSet(bool enable)
{
    for (QWidget *control : std::initializer_list<QWidget *> {
             ui->cDXExpiresOn, ui->cDxVisitsAllowed, ui->cDBDxSet, ui->cNarrative })
        control->setEnabled(enable);
}

void frmPatDX::refreshGrid()
{
    const bool filling = m_filling;
    m_filling = true;
    const QSignalBlocker blocker(ui->cDBDxSet);
    for (int row = 0; row < DxSlotCount; ++row) {
        const clsDXInfo &slot = m_DXInfo.at(row);
        ui->cDBDxSet->setItem(row, NumColumn, readOnlyItem(QString::number(row + 1) + u':'));
        ui->cDBDxSet->setItem(row, IdColumn, new QTableWidgetItem(slot.id()));
        ui->cDBDxSet->setItem(row, IcdColumn, new QTableWidgetItem(slot.ICD()));
        ui->cDBDxSet->setItem(row, BriefColumn, readOnlyItem(slot.Brief));
        ui->cDBDxSet->setItem(row, FullColumn, readOnlyItem(slot.Full));
        ui->cDBDxSet->setItem(row, NarrativeColumn, readOnlyItem(slot.Narrative));
        auto *modifier = static_cast<QComboBox *>(ui->cDBDxSet->cellWidget(row, ModifierColumn));
        const QSignalBlocker modifierBlocker(modifier);
        const int choice = modifier->findText(slot.Modifier);
        if (choice < 0 && !slot.Modifier.isEmpty())
            modifier->addItem(slot.Modifier); // a modifier of an older list stays
        modifier->setCurrentIndex(modifier->findText(slot.Modifier));
    }
    m_filling = filling;
}

void frmPatDX::gridCellEdited(QTableWidgetItem *item)
{
    if (m_filling)
        return;
    const int row = item->row();
    const int column = item->column();
    if (row < 0 || row >= DxSlotCount || (column != IdColumn && column != IcdColumn))
        return;
    const QString typed = item->text();
    try {
        if (column == IdColumn)
            m_DXInfo[row].setId(typed);
        else
            m_DXInfo[row].setICD(typed);
    } catch (const SpinologError &error) {
        reportFailure(QStringLiteral("cDBDxSet_KeyPress"), QString(), error);
    }
    refreshGrid();
    setChanged();
    if (m_DXInfo.at(row).id().isEmpty() && !typed.trimmed().isEmpty()) {
        // A code the catalogue does not know: the cursor stays in its cell.
        ErrorBeep();
        QTimer::singleShot(0, this, [this, row, column] {
            ui->cDBDxSet->setCurrentCell(row, column);
            ui->cDBDxSet->editItem(ui->cDBDxSet->item(row, column));
        });
    } else {
        QTimer::singleShot(0, this, [this, row] {
            ui->cDBDxSet->setCurrentCell(row, ModifierColumn);
            if (QWidget *modifier = ui->cDBDxSet->cellWidget(row, ModifierColumn))
                modifier->setFocus();
        });
    }
}

void frmPatDX::setChanged()
{
    if (m_filling)
        return;
    m_bSetChanged = true;
    SetDXButtons(SetState::Editing);
}

bool frmPatDX::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return PatientWindow::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == ui->cDBDxSets && key->key() == Qt::Key_Escape) {
        // Esc closes the window from the closed set list.
        closeWindow();
        return true;
    }
    if (watched == ui->cDBDxSet) {
        const bool ctrlAlone = key->modifiers() == Qt::ControlModifier;
        if (ctrlAlone && (key->key() == Qt::Key_V || key->key() == Qt::Key_F7)) {
            MoveRow(-1);
            SetDXButtons(SetState::Editing);
            return true;
        }
        if (ctrlAlone && (key->key() == Qt::Key_X || key->key() == Qt::Key_F9)) {
            MoveRow(1);
            SetDXButtons(SetState::Editing);
            return true;
        }
        const int row = ui->cDBDxSet->currentRow();
        if (key->key() == Qt::Key_Delete && ui->cDBDxSet->currentColumn() == ModifierColumn
            && row >= 0 && row < DxSlotCount) {
            m_DXInfo[row].Modifier.clear();
            refreshGrid();
            setChanged();
        }
    }
    return PatientWindow::eventFilter(watched, event);
}

DxSetRecord frmPatDX::setOnScreen() const
{
    DxSetRecord set = m_shown;
    set.narrative = ui->cNarrative->toPlainText();
    for (int slot = 0; slot < DxSlotCount; ++slot) {
        set.ids[slot] = m_DXInfo.at(slot).id();
        set.modifiers[slot] = m_DXInfo.at(slot).Modifier;
    }
    return set;
}

bool frmPatDX::SaveDXSet()
{
    if (!ui->cDBDxSet->isEnabled())
        return true;
    DxSetRecord set = setOnScreen();
    // No code and no narrative: nothing is written, and nothing said.
    if (set.isBlank())
        return true;
    if (!validateVisitsAllowed())
        return false;
    if (!m_ExpiresOn->Validate())
        return false;
    const DxCounter counter { m_ExpiresOn->Value(),
        DxSetStore::VisitsAllowedValue(ui->cDxVisitsAllowed->text()) };
    try {
        DxSetStore::Save(publicDb(), chart(), set, counter);
        m_sets = DxSetStore::ChartSets(publicDb(), chart());
    } catch (const SpinologError &error) {
        // The stored sets are as they were; the edits stay to be saved again.
        reportFailure(QStringLiteral("SaveDXSet"), QString(), error);
        return false;
    }
    m_shown = set;
    m_LoadedUid = set.uid;
    int index = 0;
    while (index < m_sets.size() && m_sets.at(index).uid != set.uid)
        ++index;
    m_filling = true;
    fillSetList(index);
    ui->cDBDxSets->setEditText(listText(set.dxDate));
    ui->cDBDxDateStamp->setText(Vb::cStr(set.dateStamp));
    m_filling = false;
    m_services.saveChime();
    m_bSetChanged = false;
    m_bNewSet = false;
    SetDXButtons(SetState::Saved);
    return true;
}

void frmPatDX::newStamp(const QDateTime &stamp)
{
    m_filling = true;
    m_shown.uid = 0;
    m_shown.dateStamp = stamp;
    m_shown.counterId = stamp;
    m_shown.dxDate = stamp;
    ui->cDBDxDateStamp->setText(Vb::cStr(stamp));
    ui->cDBDxSets->setEditText(listText(stamp));
    showDateTime(stamp);
    m_filling = false;
    m_bSetChanged = true;
    SetDXButtons(SetState::Editing);
}

void frmPatDX::kvDXSetNew()
{
    if (m_bSetChanged && !SaveDXSet())
        return;
    try {
        const QDateTime stamp
            = DxSetStore::FreeStamp(publicDb(), chart(), m_services.frontDeskNow());
        ClearDXSet();
        EnableDXSet(true);
        newStamp(stamp);
        m_bNewSet = true;
    } catch (const SpinologError &error) {
        reportFailure(QStringLiteral("kvDXSetNew"), QString(), error);
    }
}

void frmPatDX::kvDXSetClone()
{
    if (!ui->cDBDxSet->isEnabled())
        return;
    if (m_bSetChanged && !SaveDXSet())
        return;
    try {
        newStamp(DxSetStore::FreeStamp(publicDb(), chart(), m_services.frontDeskNow()));
    } catch (const SpinologError &error) {
        reportFailure(QStringLiteral("kvDXSetClone"), QString(), error);
    }
}

void frmPatDX::deleteChosenSet()
{
    if (!m_shown.isStored())
        return;
    const QString question = QStringLiteral("\n\rDiagnosis set ") + ui->cDBDxSets->currentText();
    if (ShowMessage(10, question) != MsgBoxAnswer::Yes)
        return;
    const WaitCursor wait;
    try {
        DxSetStore::Remove(publicDb(), chart(), m_shown);
        m_sets = DxSetStore::ChartSets(publicDb(), chart());
    } catch (const SpinologError &error) {
        reportFailure(QStringLiteral("kvDXSet"), QString(), error);
        return;
    }
    m_bSetChanged = false;
    m_bNewSet = false;
    fillSetList(0);
    if (m_sets.isEmpty())
        ClearDXSet();
    else
        showSet(0);
}

void frmPatDX::kvDXSetUndo()
{
    if (m_bNewSet || m_bSetChanged) {
        m_bNewSet = false;
        m_bSetChanged = false;
        try {
            m_sets = DxSetStore::ChartSets(publicDb(), chart());
        } catch (const SpinologError &error) {
            reportFailure(QStringLiteral("kvDXSetUndo"), QString(), error);
            return;
        }
        int index = 0;
        while (index < m_sets.size() && m_sets.at(index).uid != m_LoadedUid)
            ++index;
        fillSetList(0);
        if (m_LoadedUid == 0 || m_sets.isEmpty())
            ClearDXSet();
        else
            showSet(index < m_sets.size() ? index : 0);
    }
    ui->cTab->setFocus();
}

void frmPatDX::MoveRow(int direction)
{
    const int row = ui->cDBDxSet->currentRow();
    const int column = ui->cDBDxSet->currentColumn();
    if (row < 0 || row >= DxSlotCount || (direction != 1 && direction != -1))
        return;
    const auto copySlot = [this](int from, int to) {
        m_DXInfo[to].setId(m_DXInfo.at(from).id());
        m_DXInfo[to].Modifier = m_DXInfo.at(from).Modifier;
    };
    int emptied = DxSlotCount - 1;
    if (direction == -1) {
        for (int slot = DxSlotCount - 1; slot > row; --slot)
            copySlot(slot - 1, slot);
        emptied = row;
    } else {
        for (int slot = row; slot < DxSlotCount - 1; ++slot)
            copySlot(slot + 1, slot);
    }
    m_DXInfo[emptied].Clear();
    refreshGrid();
    ui->cDBDxSet->setCurrentCell(row, column);
    m_bSetChanged = true;
}

void frmPatDX::DxSelected()
{
    int row = std::max(ui->cDBDxSet->currentRow(), 0);
    const QStringList ids = m_lookup.selectedIds();
    for (const QString &id : ids) {
        ui->cDBDxSet->setCurrentCell(row, IdColumn);
        // An occupied row moves down rather than being overwritten.
        if (!m_DXInfo.at(row).id().isEmpty())
            MoveRow(-1);
        m_DXInfo[row].setId(id);
        if (row >= DxSlotCount - 1)
            break;
        ++row;
    }
    refreshGrid();
    ui->cDBDxSet->setCurrentCell(row, ModifierColumn);
}

void frmPatDX::SetDXButtons(SetState state)
{
    m_setState = state;
    // The tool panel's buttons follow the assessment while its tab is shown.
    const auto set = [this](Button index, bool on) {
        const bool panel
            = index == NewSet || index == SaveSet || index == UndoSet || index == DeleteSet;
        if (!panel || m_shownTab == SetsTab)
            button(index)->setEnabled(on);
    };
    switch (state) {
    case SetState::Saved:
        set(NewSet, true);
        set(CloneSet, true);
        set(SaveSet, false);
        set(DeleteSet, true);
        set(DeleteCode, false);
        set(UndoSet, false);
        set(EditDateTime, true);
        break;
    case SetState::Editing:
        set(NewSet, false);
        set(CloneSet, false);
        set(SaveSet, true);
        set(DeleteSet, false);
        set(UndoSet, true);
        set(EditDateTime, true);
        break;
    case SetState::NoSet:
        set(NewSet, true);
        set(CloneSet, false);
        set(SaveSet, false);
        set(DeleteSet, false);
        set(DeleteCode, false);
        set(UndoSet, false);
        set(EditDateTime, false);
        break;
    }
}

void frmPatDX::ShowDateTimeEntry(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    const bool entry = mode == 1;
    ui->cDateEntry->setVisible(entry);
    ui->cTimeEntry->setVisible(entry);
    ui->cDBDxSets->setVisible(!entry);
    if (entry)
        ui->cDateEntry->setFocus();
}

void frmPatDX::showDateTime(const QDateTime &moment)
{
    m_SetDate->setValue(
        moment.isValid() ? QVariant(QDateTime(moment.date(), QTime(0, 0))) : QVariant());
    ui->cTimeEntry->setText(
        moment.isValid() ? Vb::format(moment, QStringLiteral("Long Time")) : QString());
}

void frmPatDX::takeDateTimeEntry()
{
    if (m_filling || ui->cDateEntry->isHidden())
        return;
    if (sender() == ui->cTimeEntry && !Vb::isDate(ui->cTimeEntry->text())) {
        MsgBox(QStringLiteral("You have entered an invalid time."), MsgBoxStyle::Exclamation);
        ui->cTimeEntry->setFocus();
        return;
    }
    if (sender() == ui->cDateEntry && !m_SetDate->Validate())
        return;
    const QVariant date = m_SetDate->Value();
    if (date.isNull() || !Vb::isDate(ui->cTimeEntry->text()))
        return;
    const QDateTime moment(date.toDateTime().date(), Vb::cDate(ui->cTimeEntry->text()).time());
    if (moment == m_shown.dxDate)
        return;
    m_shown.dxDate = moment;
    ui->cDBDxSets->setEditText(listText(moment));
    setChanged();
}

bool frmPatDX::validateVisitsAllowed()
{
    bool numeric = true;
    DxSetStore::VisitsAllowedValue(ui->cDxVisitsAllowed->text(), &numeric);
    if (numeric) {
        ui->cDxVisitsAllowed->setStyleSheet(QString());
        return true;
    }
    ui->cDxVisitsAllowed->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0)"));
    ui->cDxVisitsAllowed->setText(QStringLiteral("0"));
    ErrorBeep();
    ui->cDxVisitsAllowed->setFocus();
    return false;
}

bool frmPatDX::closeRequested()
{
    // Each kind of change is asked about; a save that failed keeps the
    // window and its edits.
    if (m_bSetChanged || m_bNewSet) {
        switch (ShowMessage(1600)) {
        case MsgBoxAnswer::Yes:
            if (!SaveDXSet())
                return false;
            break;
        case MsgBoxAnswer::No:
            break;
        default:
            return false;
        }
    }
    if (!isDirty())
        return true;
    switch (MsgBox(AssessmentQuestion, MsgBoxStyle::YesNoCancel | MsgBoxStyle::Question)) {
    case MsgBoxAnswer::Yes:
        return Update();
    case MsgBoxAnswer::No:
        return true;
    default:
        return false;
    }
}

void frmPatDX::showGridMenu(const QPoint &position)
{
    if (m_services.gridMenu)
        m_services.gridMenu(ui->cDBDxSet, ui->cDBDxSet->viewport()->mapToGlobal(position));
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

void frmPatDX::loadPatterns()
{
    m_lookup.loadPatterns(publicDb());
    const QSignalBlocker blocker(ui->cDBDxKeyWord);
    ui->cDBDxKeyWord->setRowCount(0);
    ui->cDBDxKeyWord->setRowCount(int(m_lookup.patterns().size()));
    for (int row = 0; row < m_lookup.patterns().size(); ++row) {
        const DxPatternLookup::Pattern &pattern = m_lookup.patterns().at(row);
        ui->cDBDxKeyWord->setItem(row, 0, readOnlyItem(QString::number(pattern.id)));
        ui->cDBDxKeyWord->setItem(row, 1, readOnlyItem(pattern.name));
    }
    showLookupRows();
}

void frmPatDX::patternChosen()
{
    const int row = ui->cDBDxKeyWord->currentRow();
    if (row < 0 || row >= m_lookup.patterns().size())
        return;
    const WaitCursor wait;
    try {
        m_lookup.lookUp(publicDb(), m_lookup.patterns().at(row).id);
    } catch (const SpinologError &error) {
        reportFailure(QStringLiteral("PatternDiagnosis"), QString(), error);
    }
    showLookupRows();
}

void frmPatDX::showLookupRows()
{
    const bool filling = m_filling;
    m_filling = true;
    QTableWidget *grid = ui->cDBDxGrid;
    const QSignalBlocker blocker(grid->selectionModel());
    const QList<DxPatternLookup::Row> &rows = m_lookup.rows();
    if (grid->rowCount() != rows.size())
        grid->setRowCount(int(rows.size()));
    grid->clearSelection();
    for (int row = 0; row < rows.size(); ++row) {
        const DxPatternLookup::Row &lookup = rows.at(row);
        grid->setItem(row, LookupNum, readOnlyItem(lookup.num));
        grid->setItem(row, LookupId, readOnlyItem(lookup.id));
        grid->setItem(row, LookupIcd, readOnlyItem(lookup.icd));
        grid->setItem(row, LookupBrief, readOnlyItem(lookup.brief));
        if (m_lookup.isSelected(row))
            grid->selectionModel()->select(grid->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    grid->viewport()->update();
    ui->cCmd_0->setEnabled(m_lookup.canApply());
    m_filling = filling;
}

void frmPatDX::lookupSelectionChanged()
{
    if (m_filling)
        return;
    QTableWidget *grid = ui->cDBDxGrid;
    // The rows in the order the user changed them: a ninth selection is
    // refused without a word.
    for (int row = 0; row < grid->rowCount(); ++row) {
        const bool selected = grid->selectionModel()->isRowSelected(row, QModelIndex());
        if (selected && !m_lookup.isSelected(row))
            m_lookup.select(row);
        else if (!selected && m_lookup.isSelected(row))
            m_lookup.deselect(row);
    }
    showLookupRows();
}
