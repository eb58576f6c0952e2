// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxsetgrid.h"

#include "clinical/diagnosis/dxcodedropdown.h"
#include "clinical/diagnosis/dxmodifiercells.h"

#include "core/modsgocommonfunctions.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Keeps the diagnosis slots as the state and the table as a picture of them, which refresh()
// writes out cell by cell. A typed cell reaches cellEdited(), which changes its slot first and
// then refreshes; keys caught by eventFilter() and ids handed to place() change the slots through
// moveRow() and assign(). Texts the code itself writes are set with the table's signals blocked,
// so they do not come back as edits. show(), moveRow() and place() hold their first look-up error
// until the rows are redrawn, then report it.
bool isEditable(int column)
{
    return column == DxSetGrid::IdColumn || column == DxSetGrid::IcdColumn
        || column == DxSetGrid::ModifierColumn;
}

} // namespace

DxSetGrid::DxSetGrid(QTableWidget *grid, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
{
    grid->setColumnCount(ColumnCount);
    grid->setRowCount(DxSlotCount);
    grid->setHorizontalHeaderLabels({ u"#"_s, u"ID"_s, u"I.C.D."_s, u"Modifier"_s,
        u"Brief Description"_s, u"Full Description"_s, u"Narrative Description"_s });
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    constexpr std::array<std::pair<int, int>, 6> widths { { { NumColumn, 30 }, { IdColumn, 90 },
        { IcdColumn, 90 }, { ModifierColumn, 100 }, { BriefColumn, 160 }, { FullColumn, 200 } } };
    for (const auto &[column, width] : widths)
        grid->setColumnWidth(column, width);
    // Needs the row and column counts set above, as an item can only be put in a cell that exists.
    addCells();
    // The catalogue's diagnoses to pick from in the ID and ICD cells.
    m_codes = new DxCodeDropDown(grid, IdColumn, IcdColumn);
    // A table does not own its item delegate, so this object takes it as a child.
    m_codes->setParent(this);
    m_codes->setFailureReporter(
        [this](const SpinologError &error) { report(u"cDBDXID_DropDown"_s, error); });
    grid->setItemDelegate(m_codes);
    // The modifiers, each cell a drop-down list.
    m_modifiers = new DxModifierCells(grid, ModifierColumn, DxSetStore::Modifiers());
    m_modifiers->setParent(this);
    grid->installEventFilter(this);
    connect(grid, &QTableWidget::itemChanged, this, &DxSetGrid::cellEdited);
}

DxSetGrid::~DxSetGrid() = default;

QStringList DxSetGrid::layoutNames()
{
    // In the order of Column, like the header labels.
    return { u"*#"_s, u"*ID"_s, u"*I.C.D."_s, u"Modifier"_s, u"Brief Description"_s,
        u"Full Description"_s, u"Narrative Description"_s };
}

void DxSetGrid::addCells()
{
    // Each cell's item is made once; showing a set changes their texts.
    const QSignalBlocker blocker(m_grid);
    for (int row = 0; row < DxSlotCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QTableWidgetItem(); // owned by the grid
            if (!isEditable(column))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grid->setItem(row, column, item);
        }
        // Rows 0 to 7 read "1:" to "8:". refresh() leaves this column alone, so it is filled only
        // here.
        m_grid->item(row, NumColumn)->setText(QString::number(row + 1) + u':');
    }
}

void DxSetGrid::assign(int index, const QString &id, const QString &modifier, Failure &failure)
{
    clsDXInfo &assigned = m_slots[size_t(index)];
    try {
        assigned.setId(id);
    } catch (const SpinologError &error) {
        // The error goes no further, so that a caller shifting several rows finishes them all;
        // stopping halfway would leave a diagnosis in two slots.
        if (!failure)
            failure = error;
    }
    assigned.Modifier = modifier;
}

void DxSetGrid::report(const QString &procedure, const Failure &failure) const
{
    // Callers need not check first: without a failure or a reporter nothing happens.
    if (failure && m_report)
        m_report(procedure, *failure);
}

void DxSetGrid::show(const DxSetRecord &set)
{
    Failure failure;
    try {
        // The set's diagnoses in one read of the catalogue.
        clsDXInfo::setIds(m_slots, set.ids);
    } catch (const SpinologError &error) {
        failure = error;
    }
    // Done after a failed read too, so that no slot keeps the modifier of the set shown before.
    for (size_t index = 0; index < m_slots.size(); ++index)
        m_slots[index].Modifier = set.modifiers[index];
    refresh();
    report(u"kvDXSet"_s, failure);
}

void DxSetGrid::takeInto(DxSetRecord &set) const
{
    for (size_t index = 0; index < m_slots.size(); ++index) {
        // The set's key, dates and narrative are left as the caller had them.
        set.ids[index] = m_slots[index].id();
        set.modifiers[index] = m_slots[index].Modifier;
    }
}

void DxSetGrid::clear()
{
    for (clsDXInfo &cleared : m_slots)
        cleared.Clear();
    refresh();
}

void DxSetGrid::refresh()
{
    // Otherwise each changed text would emit itemChanged and run cellEdited(), which refreshes
    // again.
    const QSignalBlocker blocker(m_grid);
    for (int row = 0; row < DxSlotCount; ++row) {
        const clsDXInfo &shown = slot(row);
        m_grid->item(row, IdColumn)->setText(shown.id());
        m_grid->item(row, IcdColumn)->setText(shown.ICD());
        m_grid->item(row, ModifierColumn)->setText(shown.Modifier);
        m_grid->item(row, BriefColumn)->setText(shown.Brief);
        m_grid->item(row, FullColumn)->setText(shown.Full);
        m_grid->item(row, NarrativeColumn)->setText(shown.Narrative);
    }
}

void DxSetGrid::cellEdited(QTableWidgetItem *item)
{
    const int row = item->row();
    const int column = item->column();
    if (row < 0 || row >= DxSlotCount || !isEditable(column))
        return;
    if (column == ModifierColumn) {
        // Taken as it stands, without a look-up; the cell already shows it, so nothing is redrawn.
        m_slots[size_t(row)].Modifier = item->text();
        Q_EMIT edited();
        return;
    }
    // Copied now, because refresh() below replaces the cell's text with the slot's.
    const QString typed = item->text();
    clsDXInfo &typedSlot = m_slots[size_t(row)];
    try {
        if (column == IdColumn)
            typedSlot.setId(typed);
        else
            typedSlot.setICD(typed);
    } catch (const SpinologError &error) {
        report(u"cDBDxSet_KeyPress"_s, error);
    }
    // Emptied text is not unknown: clearing a code is an ordinary edit and moves on to the
    // modifier.
    const bool unknown = !typedSlot.isKnown() && !typed.trimmed().isEmpty();
    // A code the catalogue does not know is not taken, whichever column it
    // was typed in: it would reach the set without a diagnosis to name.
    if (unknown)
        typedSlot.Clear();
    refresh();
    Q_EMIT edited();
    if (unknown) {
        // The cursor stays in its cell, with what was typed to correct.
        ErrorBeep();
        {
            const QSignalBlocker blocker(m_grid);
            m_grid->item(row, column)->setText(typed);
        }
        // Left to the event loop, as itemChanged can arrive while the cell's editor is still
        // committing, and the next one is opened after that has ended.
        QTimer::singleShot(0, this, [this, row, column] {
            m_grid->setCurrentCell(row, column);
            m_grid->editItem(m_grid->item(row, column));
        });
    } else {
        QTimer::singleShot(0, this, [this, row] {
            m_grid->setCurrentCell(row, ModifierColumn);
            m_modifiers->open(m_grid->currentIndex());
        });
    }
}

void DxSetGrid::moveRow(int direction)
{
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    if (row < 0 || row >= DxSlotCount || (direction != 1 && direction != -1))
        return;
    Failure failure;
    const auto copySlot = [this, &failure](int from, int to) {
        assign(to, slot(from).id(), slot(from).Modifier, failure);
    };
    int emptied = DxSlotCount - 1;
    if (direction == -1) {
        // From the bottom up, so that no slot is overwritten before it is copied. At row 5, slot 6
        // goes to 7 and 5 to 6, then 5 is emptied; what 7 held is gone.
        for (int moved = DxSlotCount - 1; moved > row; --moved)
            copySlot(moved - 1, moved);
        emptied = row;
    } else {
        // From the cursor down: at row 5, slot 6 goes to 5 and 7 to 6, then 7 is emptied.
        for (int moved = row; moved < DxSlotCount - 1; ++moved)
            copySlot(moved + 1, moved);
    }
    m_slots[size_t(emptied)].Clear();
    refresh();
    m_grid->setCurrentCell(row, column);
    Q_EMIT edited();
    report(u"MoveRow"_s, failure);
}

void DxSetGrid::place(const QStringList &ids)
{
    Failure failure;
    // Without a current cell currentRow() is -1, and placing starts at the first row.
    int row = std::max(m_grid->currentRow(), 0);
    for (const QString &id : ids) {
        // moveRow() works at the table's current row, so the cursor has to be here before it is
        // called.
        m_grid->setCurrentCell(row, IdColumn);
        if (!slot(row).id().isEmpty())
            moveRow(-1);
        assign(row, id, QString(), failure);
        // Ids beyond the last row are left out: three placed from row 6 fill rows 6 and 7, and the
        // third is dropped.
        if (row >= DxSlotCount - 1)
            break;
        ++row;
    }
    refresh();
    m_grid->setCurrentCell(row, ModifierColumn);
    report(u"DxSelected"_s, failure);
}

bool DxSetGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_grid || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // An exact match: with Shift held as well, the keys are left to the table.
    const bool ctrlAlone = key->modifiers() == Qt::ControlModifier;
    if (ctrlAlone && (key->key() == Qt::Key_V || key->key() == Qt::Key_F7)) {
        moveRow(-1);
        return true;
    }
    if (ctrlAlone && (key->key() == Qt::Key_X || key->key() == Qt::Key_F9)) {
        moveRow(1);
        return true;
    }
    const int row = m_grid->currentRow();
    if (key->key() == Qt::Key_Delete && m_grid->currentColumn() == ModifierColumn && row >= 0
        && row < DxSlotCount) {
        // Unlike the row keys, Delete is not consumed and still goes on to the table.
        m_slots[size_t(row)].Modifier.clear();
        refresh();
        Q_EMIT edited();
    }
    return QObject::eventFilter(watched, event);
}
