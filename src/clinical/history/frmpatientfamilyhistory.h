// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/recordbindings.h"
#include "patient/visitrecordwindow.h"

#include <QVariant>

#include <memory>
#include <optional>

class clsAliasMarital;

namespace Ui {
class frmPatientFamilyHistory;
}

// The patient's family situation and family history: the spouse's
// occupation, children, caregiving, deaths in the family, family illnesses
// and impairments, kept as one "FMLY" visit record per chart (items 1 to 10,
// in tag order, the yes-or-no items 4, 5 and 7 always "1" or "0"), each item
// bound to its control. The counts and the list of deaths are written empty
// while their switch ("Patient has children", "Have any family members
// died") is clear. The marital status is the patient's own (SG_DP.MARSTAT),
// bound to the patient's row, shown and saved here; a stored status that is
// none of the list's texts is kept as it is.
class frmPatientFamilyHistory : public VisitRecordWindow
{
    Q_OBJECT

public:
    explicit frmPatientFamilyHistory(const PatientWindowKind &kind);
    ~frmPatientFamilyHistory() override;

    // The record the controls show, as it is stored.
    QString recordData();

protected:
    void readData() override;
    void showData(const TaggedData &record) override;
    void collectData(TaggedData &record) override;
    void writeRecord() override;
    void commitPendingEdits() override;

private:
    void maritalRule();
    void childrenRule();
    void deathsRule();
    // The marital status in the patient's row, merged with `stored`, the status
    // stored now (nothing for a chart the window showed without a row).
    void writeMaritalStatus(const std::optional<QVariant> &stored);

    std::unique_ptr<Ui::frmPatientFamilyHistory> ui;
    std::unique_ptr<clsAliasMarital> m_marital;
    // The patient's marital status as read (none without a patient row),
    // and its binding.
    std::optional<QVariant> m_maritalStatus;
    RecordBindings m_patient;
    bool m_listReady = false;
};
