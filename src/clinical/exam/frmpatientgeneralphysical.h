// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/exam/gphyrecord.h"
#include "clinical/exam/lymphgrids.h"
#include "controls/clsbuttondialog.h"
#include "patient/datedrecordwindow.h"

#include <QPointer>

#include <array>
#include <memory>

class GphyPage;
class frmCheckList;
class CheckListRows;
namespace Ui {
class frmPatientGeneralPhysical;
}

// The general physical examination (window key "GeneralPhysical"): vital
// signs and blood pressures, posture, mental state, build and gait, head with
// the lymph nodes, heart with auscultation, lungs with the lobes and the
// chest. Each exam is a dated "GPHY" visit record; the picker lists "New
// Physical Exam" (a copy of the newest exam) and the stored exams.
//
// The window opens on its vital signs; each other tab is a form of its own,
// made (and its shared lists read) when the tab is first shown. Until then
// the window holds that tab's part of the exam shown, as its controls would
// give it back, and saves it so.
class frmPatientGeneralPhysical : public DatedRecordWindow
{
    Q_OBJECT

public:
    explicit frmPatientGeneralPhysical(const PatientWindowKind &kind);
    ~frmPatientGeneralPhysical() override;

    // The exam the controls show, and showing one.
    GphyRecord record() const;
    void showExam(const GphyRecord &record);

    clsLymphNodes &lymphNodes() { return m_lymphNodes; }
    clsLobes &lobes() { return m_lobes; }
    clsButtonDialog &checkListButton(int index) { return m_buttons[size_t(index)]; }

    enum Tab { VitalSignsTab, PosturalTab, HeadTab, HeartTab, LungsTab, TabCount };
    // The tab's form, made now when it was not yet (none for the vital signs).
    GphyPage *page(Tab tab);

protected:
    void readData() override;
    void showRecord() override;
    void writeRecord() override;
    void commitPendingEdits() override;
    void toolBarCommand(ToolBarButton button) override;

private:
    void pickerChanged() override;
    void NewExam();
    void DeleteExam();
    void EditCheckList(int index);
    GphyPage *makePage(Tab tab);
    void comparisonRule(bool prefill);

    std::unique_ptr<Ui::frmPatientGeneralPhysical> ui;
    std::array<clsButtonDialog, 3> m_buttons;
    std::array<std::unique_ptr<CheckListRows>, 3> m_checkLists;
    QPointer<frmCheckList> m_checkListDialog; // child, made at its first use
    clsLymphNodes m_lymphNodes;
    clsLobes m_lobes;
    // By tab: children of their tab's page once made.
    std::array<GphyPage *, TabCount> m_pages {};
    // The exam shown, for the tabs not made yet.
    GphyRecord m_shown;
};
