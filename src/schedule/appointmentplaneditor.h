// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>

class EditedRecord;
class ModalityList;
class UnboundGrid;
struct AppointmentRecord;
struct PlanLine;

// The appointment editor's plan lines: the grid of the working appointment's
// eight lines and its editing, the plan types the lines are taken from, and
// the slot count the active lines add up to. The grid belongs to the editor
// window; the working appointment, the modality list and the record are the
// window's, and outlive this object.
class AppointmentPlanEditor : public QObject
{
    Q_OBJECT

public:
    enum Column { PlanId = 0, PlanStatus = 1, PlanProcedures = 2, PlanSlot = 3 };

    // `setSlotCount` shows a new slot count in the window. Adds the grid's
    // four columns and connects its signals.
    AppointmentPlanEditor(UnboundGrid *grid, AppointmentRecord &working, ModalityList &modalities,
        EditedRecord &record, std::function<void(int)> setSlotCount, QObject *parent = nullptr);
    ~AppointmentPlanEditor() override;

    // The grid starts reading the working appointment's lines.
    void showLines();
    // Reads the lines again, after they changed behind the grid.
    void rebind();
    // The slots of the active lines that have procedures.
    int slotSum() const;
    // The plan type chosen in the window's list: 0 the office plan, 1 the
    // plan of the patient's last progress note.
    void applyPlanType(int index);

private:
    class Rows;

    PlanLine *currentLine();
    void setCell(int column, const QVariant &value);
    void storeRow(int mode);
    void cellChanged(int column);
    void rowColChange(const QVariant &lastRow, int lastCol);
    void click();
    void picked(int column, const QVariant &bookmark);

    UnboundGrid *m_grid;
    AppointmentRecord &m_working;
    ModalityList &m_modalities;
    EditedRecord &m_record;
    std::function<void(int)> m_setSlotCount;
    std::unique_ptr<Rows> m_rows;
    bool m_rejectedCell = false;
    bool m_updating = false;
};
