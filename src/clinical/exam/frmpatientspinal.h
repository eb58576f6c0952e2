// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/patientwindow.h"

#include <memory>

class Palpation;
namespace Ui {
class frmPatientSpinal;
}

// The spinal palpation of a patient (window key "Spinal"): hosts the
// palpation chart, which reads and stores itself. Save keeps the window
// open; the third tool-bar button clears the spine.
class frmPatientSpinal : public PatientWindow
{
    Q_OBJECT

public:
    explicit frmPatientSpinal(const PatientWindowKind &kind);
    ~frmPatientSpinal() override;

    Palpation *palpation() const;
    bool hasRecord() const override;

protected:
    void readData() override;
    void showRecord() override;
    void writeRecord() override;
    void toolBarCommand(ToolBarButton button) override;
    // The window given the focus hands it to the chart.
    void focusInEvent(QFocusEvent *event) override;

private:
    std::unique_ptr<Ui::frmPatientSpinal> ui;
    bool m_loaded = false;
};
