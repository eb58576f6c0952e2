// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/visitrecordwindow.h"

#include <array>
#include <memory>

class QCheckBox;
class clsSmartDate;
class kvEditNumeric;
class sgvAddItemCombo;
class sgvCheckBoxGrid;

namespace Ui {
class frmPatientAutomobile;
}

// The patient's automobile accident questionnaire: the patient's vehicle and
// the accident, the patient at the moment of impact, and the other vehicle.
// One "AUTO" visit record per chart, rewritten by every save; its items are
// written for every tag from 1 to 32 but 12, in tag order. The other-vehicle
// items carry values only while "Was another vehicle involved?" is ticked,
// and "Foot was knocked off brake" only while the driver's foot was on it.
class frmPatientAutomobile : public VisitRecordWindow
{
    Q_OBJECT

public:
    explicit frmPatientAutomobile(const PatientWindowKind &kind);
    ~frmPatientAutomobile() override;

    // The record the controls show, as it is stored.
    QString recordData();

protected:
    void showData(const TaggedData &record) override;
    void collectData(TaggedData &record) override;
    void commitPendingEdits() override;
    void readData() override;

private:
    void clearFields();
    void applyItem(const QString &tag, const QString &value);
    void otherVehicleRule();
    void brakeRule();

    std::unique_ptr<Ui::frmPatientAutomobile> ui;
    std::unique_ptr<clsSmartDate> m_accidentDate;
    std::array<sgvAddItemCombo *, 12> m_combos {}; // children
    std::array<sgvCheckBoxGrid *, 4> m_checkLists {}; // children
    std::array<QCheckBox *, 6> m_impact {}; // children
    bool m_listsReady = false;
};
