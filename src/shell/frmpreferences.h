// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>

#include <memory>

class clsPreference;

namespace Ui {
class frmPreferences;
}

// The workstation preferences dialog: every preference of clsPreference and
// the front desk's working-date override, on four pages ("General", "Front
// Desk", "Insurance", "Patient Billing"). It shows the values in effect and
// "OK" writes them to the settings as texts; the caller reads them again.
class frmPreferences : public QDialog
{
    Q_OBJECT

public:
    frmPreferences(const clsPreference &preferences, QWidget *parent = nullptr);
    ~frmPreferences() override;

    // Writes the dialog's values; false (after telling the user) when the
    // settings cannot be written.
    bool save();

private:
    void cmdOK_Click();

    void showValues(const clsPreference &preferences);

    std::unique_ptr<Ui::frmPreferences> ui;
    int m_counterSourceShown = 0;
};
