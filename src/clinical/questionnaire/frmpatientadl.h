// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/questionnaire/clsfindings.h"
#include "patient/visitrecordwindow.h"

#include <memory>

namespace Ui {
class frmPatientADL;
}

// The patient's activities of daily living, picked from the tree of activity
// sections and items (findings catalogue 1) into the grid of selected ones.
// The chart keeps one "ADL" visit record, edited in place; tag 1 holds the
// selection ("12|3,7,~15|1,~").
class frmPatientADL : public VisitRecordWindow
{
    Q_OBJECT

public:
    explicit frmPatientADL(const PatientWindowKind &kind);
    ~frmPatientADL() override;

    clsFindings &findings() { return *m_Findings; }

protected:
    void readData() override;
    void showData(const TaggedData &record) override;
    void collectData(TaggedData &record) override;

private:
    std::unique_ptr<Ui::frmPatientADL> ui;
    clsFindings *m_Findings; // child
};
