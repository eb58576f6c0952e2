// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/diagnosis/treatmentplancatalogues.h"
#include "clinical/diagnosis/treatmentplandata.h"
#include "patient/patientwindow.h"

#include <QDateTime>
#include <QVariant>

#include <memory>

namespace Ui {
class frmPatientTreatmentPlan;
}

// The patient's treatment plan: the doctor picks a modality, then clicks
// the body regions it is applied to; each click adds the region under the
// modality in the therapy grid, or removes it when it is there already. A
// modality row (blue and bold) comes with its first region and goes with its
// last. Also the visit status and the travel-card message the office
// program shows at check-out.
//
// The window starts from the chart's newest "P" record; its first save adds
// a new one and later saves before it closes rewrite that row, each mirrored
// for the handheld. Modalities and regions the catalogues no longer offer
// are shown by their id and kept.
class frmPatientTreatmentPlan : public PatientWindow
{
    Q_OBJECT

public:
    explicit frmPatientTreatmentPlan(const PatientWindowKind &kind);
    ~frmPatientTreatmentPlan() override;

    // Appends a modality row at the end of the grid and makes it current.
    void AddModality(const QString &id, const QString &description);
    // Adds a region row after the last region of the current modality.
    void AddRegion(const QString &id, const QString &description, const QString &viewIndex);
    // A catalogue was edited: 1 visit statuses, 2 modalities, 3 regions.
    void RefreshList(int index);

    // The plan as the window shows it.
    TreatmentPlanData plan() const;
    QString currentModality() const { return m_modalityId; }
    // Clicks in the lists, by their row.
    void chooseModality(int row);
    void toggleRegion(int row);

protected:
    void readData() override;
    void showRecord() override;
    void writeRecord() override;

private:
    void fillLists();
    void setUpTherapy();
    int modalityRow(const QString &id) const;
    int groupEnd(int modalityRow) const;
    void selectRegionsOfCurrent();
    void therapySelectionChanged();
    void applyView();

    std::unique_ptr<Ui::frmPatientTreatmentPlan> ui;
    TreatmentPlanCatalogues m_catalogues;
    QString m_storedData; // the newest record's data string, empty for none
    bool m_careStatusKnown = true; // whether the catalogue holds its care status
    QVariant m_savedRow; // RecordID of the row this window saved, Null before
    QString m_modalityId; // the current modality, "" for none
};
