// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/patientwindow.h"

#include <memory>

class QSlider;

namespace Ui {
class frmPatientVAS;
}

// The patient rates the severity and the frequency of the condition on two
// sliders (0 to 100). The window starts from the chart's newest rating and
// every save adds a new "VAS" visit record, so the chart keeps the series.
// A rating is stored as the slider's value divided by ten ("<1:4.5><2: >",
// a slider at 0 stored empty).
class frmPatientVAS : public PatientWindow
{
    Q_OBJECT

public:
    explicit frmPatientVAS(const PatientWindowKind &kind);
    ~frmPatientVAS() override;

    QSlider *severity() const;
    QSlider *frequency() const;

    // The data string of two slider values, and a slider's value of a stored one.
    static QString dataOf(int severity, int frequency);
    static int sliderValue(const QString &stored, int maximum);

protected:
    void readData() override;
    void showRecord() override;
    void writeRecord() override;

private:
    std::unique_ptr<Ui::frmPatientVAS> ui;
    QString m_newest; // the newest record's data string
};
