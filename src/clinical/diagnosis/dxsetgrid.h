// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/diagnosis/clsdxinfo.h"
#include "clinical/diagnosis/dxsetstore.h"
#include "platform/error/spinologerror.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class DxCodeDropDown;
class DxModifierCells;
class QTableWidget;
class QTableWidgetItem;

// The grid of a diagnosis set: its eight slots, one row each (place, id,
// ICD code, modifier, and the catalogue's brief, full and narrative texts).
//
// - An id or ICD code typed in a row, or picked from the catalogue's list
//   of the cell (cDBDXID), looks the diagnosis up. A code the
//   catalogue does not know beeps and keeps the cursor in its cell; a known
//   one moves the cursor on to the row's modifier.
// - A modifier is picked from its cell's list (DxModifierCells).
// - Ctrl+V (or Ctrl+F7) opens a blank row at the cursor, the last diagnosis
//   dropping off; Ctrl+X (or Ctrl+F9) removes the cursor's row, the rows
//   below moving up. Delete in the modifier column clears the modifier.
// - Every change the user makes is told by edited(); the grid's own refills
//   never are.
// - A diagnosis whose look-up fails keeps its code without the catalogue's
//   texts, and the change goes on; its first failure is reported when the
//   change is made.
class DxSetGrid : public QObject
{
    Q_OBJECT

public:
    enum Column {
        NumColumn,
        IdColumn,
        IcdColumn,
        ModifierColumn,
        BriefColumn,
        FullColumn,
        NarrativeColumn,
        ColumnCount
    };
    using FailureReporter = std::function<void(const QString &procedure, const SpinologError &)>;

    // Sets the grid up: its columns and eight rows.
    explicit DxSetGrid(QTableWidget *grid, QObject *parent = nullptr);
    ~DxSetGrid() override;

    // The columns as the grid-layout keeper names them; the codes always show.
    static QStringList layoutNames();

    // Failed look-ups are reported here, with the procedure that made them.
    void setFailureReporter(FailureReporter report) { m_report = std::move(report); }

    const clsDXInfo &slot(int index) const { return m_slots.at(size_t(index)); }
    // Shows the set's diagnoses with their modifiers.
    void show(const DxSetRecord &set);
    // Puts the diagnoses and modifiers shown into the set.
    void takeInto(DxSetRecord &set) const;
    void clear();

    // 1 removes the cursor's row, -1 opens a blank row at it.
    void moveRow(int direction);
    // Places the diagnoses one a row from the cursor's row on; an occupied
    // row moves down rather than being overwritten. The cursor ends on the
    // modifier of the row after the last placed.
    void place(const QStringList &ids);

Q_SIGNALS:
    void edited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Failure = std::optional<SpinologError>;
    // Gives the slot a diagnosis and its modifier; a failed look-up is kept
    // in `failure` when it is the change's first.
    void assign(int index, const QString &id, const QString &modifier, Failure &failure);
    void report(const QString &procedure, const Failure &failure) const;
    void addCells();
    void refresh();
    void cellEdited(QTableWidgetItem *item);

    QPointer<QTableWidget> m_grid;
    DxCodeDropDown *m_codes = nullptr; // child
    DxModifierCells *m_modifiers = nullptr; // child
    std::array<clsDXInfo, DxSlotCount> m_slots;
    FailureReporter m_report;
};
