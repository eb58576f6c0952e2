// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/questionnaire/clswcactivity.h"
#include "controls/clssmartdate.h"
#include "patient/visitrecordwindow.h"

#include <array>
#include <memory>

class sgvCheckBoxGrid;
class TimeFieldCheck;

namespace Ui {
class frmPatientWorkComp;
}

// The work-injury questionnaire: how the patient lifted or fell, what was
// felt and injured, where the patient went after the accident, and the
// patient's regular work. The chart keeps one "WC" visit record, edited in
// place; its tags are written in the order 1, 2, 3, 4, 5, 8 to 24.
//
// The additional-symptoms panel (two lists and the comments) is filed only
// while "Additional Symptoms" is ticked; unticking a panel that holds
// answers asks first, as the answers then stay out of the record.
class frmPatientWorkComp : public VisitRecordWindow
{
    Q_OBJECT

public:
    explicit frmPatientWorkComp(const PatientWindowKind &kind);
    ~frmPatientWorkComp() override;

    sgvCheckBoxGrid *checkList(int index) const { return m_checkLists.at(size_t(index)); }
    clsWCActivity &activities() { return m_activities; }
    clsSmartDate &accidentDate() { return m_accidentDate; }
    TimeFieldCheck *timeCheck() const { return m_timeCheck; }

    // The accident date as the record keeps it ("Monday, March 4, 2024"),
    // and the date read back from such a text (whatever its weekday part).
    static QString storedDate(const QVariant &date);
    static QVariant readDate(const QString &stored);

protected:
    void readData() override;
    void showData(const TaggedData &record) override;
    void collectData(TaggedData &record) override;
    void commitPendingEdits() override;

private:
    void additionalSymptomsClicked(bool checked);
    void setPanelEnabled(bool on);
    bool panelHasAnswers() const;
    void clearFields();

    std::unique_ptr<Ui::frmPatientWorkComp> ui;
    std::array<sgvCheckBoxGrid *, 13> m_checkLists {}; // children
    clsWCActivity m_activities;
    clsSmartDate m_accidentDate;
    TimeFieldCheck *m_timeCheck = nullptr; // child of the time box
};
