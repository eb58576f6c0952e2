// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/exam/romexamgrid.h"
#include "clinical/exam/romexamrecords.h"
#include "clinical/exam/romrecord.h"
#include "patient/patientwindow.h"

#include <functional>
#include <memory>

class RecordListModel;

namespace Ui {
class frmPatientROM;
}

// The range-of-motion exam of a patient (window key "ROM"): the exam being
// edited in the upper pane, one table of the clinic's catalogue at a time in
// the grid, and the patient's earlier exams below. An exam is one visit
// record of type "ROM" whose data string holds a block per table with
// findings; it is the window's record. The window opens on a new exam
// pre-filled from the newest one.
class frmPatientROM : public PatientWindow
{
    Q_OBJECT

public:
    explicit frmPatientROM(const PatientWindowKind &kind);
    ~frmPatientROM() override;

    // An exam without any table block has nothing to store.
    bool hasRecord() const override;

    // The grid's columns.
    using enum RomExamGrid::Column;

protected:
    void readData() override;
    void showRecord() override;
    void writeRecord() override;
    void commitPendingEdits() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();

    // Catalogue and grid.
    void LoadROMTables();
    void LoadROMTableFormat(const QString &tableId);
    // The grid cleared, or filled with m_Rows; neither is an edit.
    void InitExamFindingGrid();
    void LoadExamFindingGrid();
    void InitROMTables();
    void rebindPicker();
    void pickerClick(int entry);
    void curExamButton(int index);
    void prevExamButton(int index);

    // Records.
    void LoadPreviousExams();
    void UpdateTable();
    void DisplayTable(const QString &block);
    void EditExam();
    void DeleteExam();
    void NewExam();
    // The exam's leave question before another exam is shown: Yes saves, No
    // drops the edits. False when the exam being edited stays (Esc, the
    // box's close box, a save that failed).
    bool querySaveBeforeSwitch();
    // The bookmark of the selected earlier exam; invalid when none.
    Db::Bookmark selectedExam() const;

    // Runs a handler's statements, logging an error without a dialog.

    std::unique_ptr<Ui::frmPatientROM> ui;
    RomExamGrid *m_grid = nullptr; // child of cExamFinding
    RomExamRecords m_exams;
    RecordListModel *m_previous; // lvwPrevious's exams, owned by this window

    QList<RomRecord::TableEntry> m_Tables;
    QList<RomRecord::FormatRow> m_Rows;
    int m_CurrentTable = -1;
};
