// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/history/carestatuslist.h"
#include "patient/patientwindow.h"

#include <QPointer>

#include <array>
#include <memory>

class DatedRecordPager;
class QRadioButton;
class clsIndAssessment;
class sgvCheckBoxGrid;

namespace Ui {
class frmPatientAssessment;
}

// The practitioner's assessment of the patient's condition at a visit: a care
// status, the current progress on sixteen user-captioned steps, what the
// condition results from and the contribution of pre-existing symptoms (two
// check lists) and a typed assessment. Each is a dated "ASMT" visit record;
// the picker lists "New Assessment" (a copy of the newest one) and the stored
// records, newest first. Beside the record the patient's complaints are shown
// with an assessment each, which is not stored.
//
// The record's items, always all and in this order: 1 the care status id,
// 3 the progress option (0 to 15), 4 and 5 the two check lists, 6 the typed
// assessment, 3101 and 3102 two items kept as read.
class frmPatientAssessment : public PatientWindow
{
    Q_OBJECT

public:
    explicit frmPatientAssessment(const PatientWindowKind &kind);
    ~frmPatientAssessment() override;

    // The record the controls show, as it is stored.
    QString recordData();
    // Shows a stored record in the controls (every field reset first).
    void showData(const QString &stored);

protected:
    void readData() override;
    void showRecord() override;
    void writeRecord() override;
    void commitPendingEdits() override;
    void toolBarCommand(ToolBarButton button) override;

private:
    void GetProgressHeaders();
    void DeleteAssessment();
    void showPicked();
    void saveOpenSubjective();
    void clearFields();

    std::unique_ptr<Ui::frmPatientAssessment> ui;
    DatedRecordPager *m_pager = nullptr; // child
    CareStatusList m_careStatuses;
    std::unique_ptr<clsIndAssessment> m_indAssessment;
    std::array<sgvCheckBoxGrid *, 2> m_checkLists {}; // children
    std::array<QRadioButton *, 16> m_progress {}; // children
    QString m_kept3101;
    QString m_kept3102;
};
