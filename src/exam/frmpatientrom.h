// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "exam/romrecord.h"
#include "patient/patientwindow.h"
#include "platform/db/recordset.h"

#include <QDateTime>
#include <QIcon>

#include <functional>
#include <memory>

class QTimer;
class RomTodayDelegate;
namespace Ui {
class frmPatientROM;
}

// The range-of-motion exam of a patient (window key "ROM"): the exam being
// edited in the upper pane, one table of the clinic's catalogue at a time in
// the grid, and the patient's earlier exams below. An exam is one visit
// record of type "ROM" whose data string holds a block per table with
// findings. The window opens on a new exam pre-filled from the newest one.
class frmPatientROM : public PatientWindow
{
    Q_OBJECT

public:
    explicit frmPatientROM(const PatientWindowKind &kind);
    ~frmPatientROM() override;

    // An exam without any table block has nothing to store.
    bool hasRecord() const override;

    // The grid's columns.
    enum Column {
        ColMeasured = 1,
        ColNormal = 2,
        ColInitial = 3,
        ColInitialPain = 4,
        ColDown = 5,
        ColToday = 6,
        ColUp = 7,
        ColPain1 = 8,
        ColPain3 = 10,
    };
    static constexpr int FirstDataRow = 2;

protected:
    void readData() override;
    void showRecord() override;
    void writeRecord() override;
    void commitPendingEdits() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Catalogue and grid.
    void LoadROMTables();
    void LoadROMTableFormat(const QString &tableId);
    void InitExamFindingGrid();
    void LoadExamFindingGrid();
    void AddROMTitle(const QString &title);
    void AddROMTest(const QString &measuredValue, int normal, const QString &value, int pain);
    void InitROMTables();
    void rebindPicker();
    void pickerClick(int entry);
    void curExamButton(int index);
    void prevExamButton(int index);

    // Records.
    void ReadData();
    void LoadPreviousExams();
    void UpdateTable();
    void DisplayTable(const QString &block);
    void EditExam();
    void DeleteExam();
    void NewExam();
    // The question before another exam is shown; Yes saves. False when the
    // save failed and the exam being edited stays.
    bool querySaveBeforeSwitch();
    // The bookmark of the selected earlier exam; invalid when none.
    Db::Bookmark selectedExam() const;

    // Entry.
    void gridClick(int row, int col);
    void gridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int row, int col);
    void gridMouseUp(Qt::MouseButton button, int row);
    void timerTick();
    void IncrementDegree();
    bool TogglePainLevel(int row, int col);
    void todayEdited(int row);
    void nextRow();
    void markChanged();
    bool isHeadingRow(int row) const;
    bool takesInput(int row) const;
    void setArrowLook(int row, int col, bool pressed);
    // Sets the row's pain box of the level (1 to 3) and clears the others;
    // 0 clears them all.
    void setPainLevel(int row, int level);

    // Runs a handler's statements, logging an error without a dialog.
    void trapped(const QString &procedure, const std::function<void()> &body);

    std::unique_ptr<Ui::frmPatientROM> ui;
    RomTodayDelegate *m_todayDelegate = nullptr; // child
    QTimer *m_timer = nullptr; // child: cTimer
    QIcon m_arrows[2]; // cImage: down, up
    QIcon m_pressedArrows[2]; // cSelImage

    QList<RomRecord::TableEntry> m_Tables;
    QList<RomRecord::FormatRow> m_Rows;
    int m_CurrentTable = -1;
    bool m_TableEdited = false;
    int m_Step = 1;
    int m_pressedRow = -1;
    int m_pressedCol = -1;
    bool m_filling = false; // the window fills the grid itself

    Db::Recordset m_ExamRS;
    Db::Bookmark m_ExamBookmark; // invalid: a new exam
    QList<Db::Bookmark> m_previous; // the bookmarks of lvwPrevious's items
    QDateTime m_ExamCreated;
};
