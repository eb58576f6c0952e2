// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/questionnaire/clsfindings.h"
#include "controls/clssmartdate.h"
#include "patient/visitrecordwindow.h"

#include <memory>

class TimeFieldCheck;

namespace Ui {
class frmPatientHistoryOccurrence;
}

// How the patient's injury came about: the date and time of injury and an
// explanation, with a worksheet of findings picked from the tree of findings
// sections and items (findings catalogue 0). The chart keeps one "HIST"
// visit record, edited in place: tag 1 the date ("3/15/2024"), 2 the time,
// 3 the explanation and 4 the findings, kept with the record. Each tag is
// bound to its control.
class frmPatientHistoryOccurrence : public VisitRecordWindow
{
    Q_OBJECT

public:
    explicit frmPatientHistoryOccurrence(const PatientWindowKind &kind);
    ~frmPatientHistoryOccurrence() override;

    clsFindings &findings() { return *m_findings; }
    clsSmartDate &injuryDate() { return m_injuryDate; }
    TimeFieldCheck *timeCheck() const { return m_timeCheck; }

protected:
    void readData() override;

private:
    std::unique_ptr<Ui::frmPatientHistoryOccurrence> ui;
    clsFindings *m_findings; // child
    clsSmartDate m_injuryDate;
    TimeFieldCheck *m_timeCheck = nullptr; // child of the time box
};
