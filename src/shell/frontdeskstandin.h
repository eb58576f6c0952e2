// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/frontdeskaccess.h"

#include <QDateTime>
#include <QWidget>

#include <memory>

class PatientPanel;
class clsPatientStatus;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;

// A plain front desk until the front-desk subsystem registers its own: the
// day's scheduled patients and every patient of the public database, each
// row with its chart in column 0, the "Auto Open" box and the search fields
// the shell resets, above them the patient panel. The lists are read when it is made and by its
// refresh.
class FrontDeskStandIn : public QWidget, public FrontDeskAccess
{
    Q_OBJECT

public:
    explicit FrontDeskStandIn(QWidget *parent = nullptr);
    ~FrontDeskStandIn() override;

    QWidget *window() override { return this; }
    QString selectedChart() const override;
    bool autoOpen() const override;
    void ResetSearchFields(const QString &status) override;
    void FrontDeskTimerTick() override;

    void RefreshFrontDesk();
    QDateTime lastRefresh() const { return m_lastRefresh; }
    PatientPanel *patientPanel() const { return m_patientPanel; }

private:
    void fillScheduled();
    void fillPatients();

    QTabWidget *m_cTab = nullptr;
    QTableWidget *m_cSchedule = nullptr;
    QTableWidget *m_cFindPatient = nullptr;
    QComboBox *m_cStatus = nullptr;
    QLineEdit *m_cName = nullptr;
    QLineEdit *m_cChart = nullptr;
    QCheckBox *m_cAutoOpen = nullptr;
    PatientPanel *m_patientPanel = nullptr;
    QDateTime m_lastRefresh;
    std::unique_ptr<clsPatientStatus> m_statuses;
};
