// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/diagnosis/clsdxinfo.h"
#include "clinical/diagnosis/dxsetshown.h"
#include "clinical/diagnosis/dxsetstore.h"
#include "clinical/diagnosis/dxtoolpanel.h"
#include "controls/clsgrid.h"
#include "patient/patientwindow.h"

#include <memory>

class AssessmentEditor;
class DxAssessmentTab;
class DxCounterBox;
class DxDateEntry;
class DxPatternPanel;
class DxSetGrid;
class DxSetList;
class QAbstractButton;
class TableLayoutGrid;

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
// A second tab keeps the patient's assessments with the assessment editor,
// made when the tab is first shown.
//
// The window has its own tool panel (New, Save, Undo, Delete) serving the
// tab shown. It edits two records, asked about in this order on closing:
// - the set, with its counter: saved by the panel's Save and Ctrl+S, its
//   counter row and the handheld's queue entry in one transaction; the
//   frame's Update leaves it alone. Closing asks "Would you like to save
//   your changes?" (Yes, No, Cancel).
// - the assessment, the frame's own record: saved by Update and by Save and
//   Ctrl+S on its tab. Closing asks "Would you like to save changes to
//   Assessment?" (Yes, No, Cancel).
// Leaving a tab with changes asks about them.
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
    using SetState = DxToolPanel::SetState;
    enum Tab { SetsTab = 0, AssessmentTab = 1 };

    explicit frmPatDX(const PatientWindowKind &kind);
    ~frmPatDX() override;

    // The shown set's slots, as the grid shows them.
    const clsDXInfo &slot(int index) const;
    // Whether the shown set holds unsaved changes.
    bool isSetChanged() const { return m_setRecord.isModified(); }
    // Whether the shown set was started by New and is not stored yet.
    bool isNewSet() const;
    QAbstractButton *button(Button index) const;
    AssessmentEditor *assessment() const;

    // The shared grid menu's item on the set grid: 0 Customize..., 2 Default
    // Settings, 3 Save Settings.
    Q_INVOKABLE void GridMenu(int index);

    // Saves the shown set (a set without codes and narrative is not stored);
    // false when the save failed, which has been reported.
    bool SaveDXSet();
    // The set saved by the window's own command (its Save button, Ctrl+S):
    // a set that kept another workstation's values is shown as stored.
    void saveSetByCommand();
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
    // Reads the assessments and the sets; the newest set is shown.
    void readData() override;
    // The frame's record is the assessment.
    void showRecord() override;
    void writeRecord() override;
    void commitPendingEdits() override;

private:
    void setUpRecords();
    void setUpKeys();
    void connectEdits();
    void buttonPressed(int index);
    void openAssessment();
    int shownTab() const { return m_panel->servesSets() ? SetsTab : AssessmentTab; }
    void tabChanged(int index);
    void showTab(int index);
    bool mayLeaveSets();
    // Reads the sets again and shows the stored one; false when the read failed.
    bool showStoredSet();
    void showGridMenu(const QPoint &position);

    void showLoadedSet();
    void showListed(int index);
    void listedSetChosen(int listIndex);
    void ClearDXSet();
    void EnableDXSet(bool enable);
    void setEdited();
    void dateEntered(const QDateTime &moment);
    void newStamp(const QDateTime &stamp);
    DxSetRecord setOnScreen() const;

    std::unique_ptr<Ui::frmPatDX> ui;
    // The parts of the form, each minding its own controls; they go before
    // the form's controls do.
    std::unique_ptr<DxSetList> m_setList;
    std::unique_ptr<DxSetGrid> m_setGrid;
    std::unique_ptr<DxDateEntry> m_dateEntry;
    std::unique_ptr<DxCounterBox> m_counter;
    std::unique_ptr<DxPatternPanel> m_patterns;
    std::unique_ptr<DxToolPanel> m_panel;
    EditedRecord m_setRecord; // the shown set with its counter; record() is the assessment
    DxSetRecord m_shown; // the set on screen as last shown or saved
    DxSetShown m_asShown; // the stored set and its counter as shown, for the save's merge
    qint64 m_LoadedUid = 0; // the stored set undo returns to
    DxAssessmentTab *m_assessmentTab = nullptr; // child
    std::unique_ptr<TableLayoutGrid> m_gridLayout;
    clsGrid m_Grid; // keeps m_gridLayout's layout
};
