// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/diagnosis/clsdxinfo.h"
#include "clinical/diagnosis/diagnosisservices.h"
#include "clinical/diagnosis/dxpatternlookup.h"
#include "clinical/diagnosis/dxsetstore.h"
#include "controls/clsgrid.h"
#include "patient/patientwindow.h"

#include <array>
#include <memory>

class AssessmentEditor;
class TableLayoutGrid;
class clsSmartDate;
class clsSmartTime;
class QAbstractButton;
class QTableWidgetItem;

namespace Ui {
class frmPatDX;
}

// The patient's diagnosis sets: one set shown at a time, picked from the
// list of sets newest first, with its eight diagnoses (id, ICD code and
// modifier), its narrative, its diagnosis date and time and its visit
// counter (visits allowed, expiry date). Diagnoses are typed by id or ICD
// code, or picked from a pattern in the look-up panel and applied in the
// order they were picked.
//
// A second tab keeps the patient's assessments with the assessment editor.
//
// The window has its own tool panel (New, Save, Undo, Delete) serving the
// tab shown. The set (with its counter) and the assessment keep their own
// unsaved changes: the set is saved by its own button and Ctrl+S, with its
// counter row and the handheld's queue entry in one transaction; the frame's
// Update saves the assessment, as do Save and Ctrl+S on its tab. Leaving a
// tab with changes asks about them; closing asks about each kind that has
// changes, and Cancel keeps the window open.
class frmPatDX : public PatientWindow
{
    Q_OBJECT

public:
    // The buttons of the window's panel, by their index.
    enum Button {
        NewSet = 0,
        CloneSet = 1,
        SaveSet = 2,
        DeleteSet = 3,
        DeleteCode = 5,
        UndoSet = 6,
        EditDateTime = 7,
        SelectAll = 32,
        SelectNone = 33,
    };
    // The button states: a stored set shown, a set being edited, no set.
    enum class SetState { Saved = 1, Editing = 2, NoSet = 3 };
    enum Tab { SetsTab = 0, AssessmentTab = 1 };

    frmPatDX(const PatientWindowKind &kind, DiagnosisServices services);
    ~frmPatDX() override;

    // The shown set's slots, as the grid shows them.
    const clsDXInfo &slot(int index) const { return m_DXInfo.at(index); }
    bool isSetChanged() const { return m_bSetChanged; }
    bool isNewSet() const { return m_bNewSet; }
    QAbstractButton *button(Button index) const;
    AssessmentEditor *assessment() const { return m_assessment; }

    // The shared grid menu's item on the set grid: 0 Customize..., 2 Default
    // Settings, 3 Save Settings.
    Q_INVOKABLE void GridMenu(int index);

    // Saves the shown set (a set without codes and narrative is not stored);
    // false when the save failed, which has been reported.
    bool SaveDXSet();
    void kvDXSetNew();
    void kvDXSetClone();
    // Asks, then deletes the set chosen in the list.
    void deleteChosenSet();
    void kvDXSetUndo();
    // 1 removes the grid's current row, -1 opens a blank row at it.
    void MoveRow(int direction);
    // Fills the set from the look-up's selection, in the order it was made.
    void DxSelected();
    void SetDXButtons(SetState state);
    void ShowDateTimeEntry(int mode = 0);

protected:
    // Reads the assessments and the sets and shows the newest set.
    void readData() override;
    // The frame's record is the assessment.
    void showRecord() override;
    void writeRecord() override;
    void commitPendingEdits() override;
    bool closeRequested() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpGrids();
    void setUpKeys();
    void connectEdits();
    void buttonPressed(int index);
    void openAssessment();
    void saveAssessment();
    void assessmentEdited();
    void setAssessmentButtons();
    void tabChanged(int index);
    void showTab(int index);
    bool mayLeaveSets();
    bool mayLeaveAssessment();
    void showGridMenu(const QPoint &position);

    void fillSetList(int current);
    void showSet(int listIndex);
    void ClearDXSet();
    void EnableDXSet(bool enable);
    void showCounter(const std::optional<DxCounter> &counter);
    void refreshGrid();
    void gridCellEdited(QTableWidgetItem *item);
    void enterInGrid();
    void setChanged();
    void showDateTime(const QDateTime &moment);
    void takeDateTimeEntry();
    bool validateVisitsAllowed();
    void newStamp(const QDateTime &stamp);
    DxSetRecord setOnScreen() const;

    void loadPatterns();
    void patternChosen();
    void lookupSelectionChanged();
    void showLookupRows();

    std::unique_ptr<Ui::frmPatDX> ui;
    DiagnosisServices m_services;
    std::array<clsDXInfo, DxSlotCount> m_DXInfo;
    QList<DxSetRecord> m_sets;
    DxSetRecord m_shown; // the set on screen as last shown or saved
    bool m_bSetChanged = false;
    bool m_bNewSet = false;
    qint64 m_LoadedUid = 0; // the stored set undo returns to
    bool m_filling = false; // the window fills its own controls
    std::unique_ptr<clsSmartDate> m_ExpiresOn;
    std::unique_ptr<clsSmartDate> m_SetDate;
    std::unique_ptr<clsSmartTime> m_SetTime;
    DxPatternLookup m_lookup;
    SetState m_setState = SetState::NoSet;
    AssessmentEditor *m_assessment = nullptr; // child of the Assessment tab
    bool m_assessmentReady = false;
    int m_shownTab = SetsTab;
    bool m_switchingTab = false; // the window moves the tab itself
    std::unique_ptr<TableLayoutGrid> m_gridLayout;
    clsGrid m_Grid; // keeps m_gridLayout's layout
};
