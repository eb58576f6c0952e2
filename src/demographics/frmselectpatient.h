// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clsgrid.h"
#include "controls/clspatientstatus.h"

#include <QDialog>

#include <memory>

class PatientFinder;

namespace Ui {
class frmSelectPatient;
}

// "Select Patient": finds one patient by name (with a status filter) or by
// chart, additional chart, X-ray number, home phone or social security
// number, and hands the chosen patient's chart and full name to the opener.
// Each use is a fresh dialog, shown modal; OK is false unless "&OK" confirmed
// a row of the grid.
class frmSelectPatient : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelectPatient(QWidget *parent = nullptr);
    ~frmSelectPatient() override;

    // The result, read by the opener once the dialog has closed.
    QString Chart() const { return m_chart; }
    QString FullName() const { return m_fullName; }
    bool OK() const { return m_ok; }

    // The searches and the two buttons, as the keys and buttons run them.
    void FindName();
    void FindChart();
    void cmdOK();
    void cmdCancel();

    // Esc and the frame's close box: no choice.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();

    std::unique_ptr<Ui::frmSelectPatient> ui;
    std::unique_ptr<PatientFinder> m_finder;
    clsPatientStatus m_statusList;
    clsGrid m_gridLayout;
    QString m_chart;
    QString m_fullName;
    bool m_ok = false;
    bool m_closePending = false;
};
