// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/exam/gphyrecord.h"
#include "clinical/exam/lymphgrids.h"
#include "controls/clsbuttondialog.h"
#include "patient/datedrecordwindow.h"

#include <QPointer>

#include <array>
#include <memory>

class frmCheckList;
namespace Db {
class Recordset;
}
namespace Ui {
class frmPatientGeneralPhysical;
}

// The general physical examination (window key "GeneralPhysical"): vital
// signs and blood pressures, posture, mental state, build and gait, head with
// the lymph nodes, heart with auscultation, lungs with the lobes and the
// chest. Each exam is a dated "GPHY" visit record; the picker lists "New
// Physical Exam" (a copy of the newest exam) and the stored exams.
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
    // Reads the shared lists of the check lists and combos, once, as the
    // first tab holding them is shown, and gives them the exam's values kept
    // until then.
    void setUpLists();
    void comparisonRule(bool prefill);
    void heartRule();
    void lungRule();

    std::unique_ptr<Ui::frmPatientGeneralPhysical> ui;
    std::array<clsButtonDialog, 3> m_buttons;
    std::array<std::unique_ptr<Db::Recordset>, 3> m_checkLists;
    QPointer<frmCheckList> m_checkListDialog; // child, made at its first use
    clsLymphNodes m_lymphNodes;
    clsLobes m_lobes;
    bool m_listsSetUp = false;
    // The check lists' and combos' values of the exam shown while their
    // lists are not read.
    std::array<QString, 3> m_pendingCheckLists;
    std::array<QString, 6> m_pendingCombos;
};
