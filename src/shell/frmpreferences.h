// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>

class clsPreference;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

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

    int m_counterSourceShown = 0;
    QCheckBox *m_saveTone = nullptr;
    QCheckBox *m_selText = nullptr;
    QCheckBox *m_enterTab = nullptr;
    QCheckBox *m_pointAndClick = nullptr;
    QComboBox *m_counterSource = nullptr;
    QSpinBox *m_refreshSeconds = nullptr;
    QSpinBox *m_lookAheadMinutes = nullptr;
    QCheckBox *m_dateOverride = nullptr;
    QDateEdit *m_useDate = nullptr;
    QLineEdit *m_insPrinter = nullptr;
    QCheckBox *m_insAddrCorr = nullptr;
    QSpinBox *m_insHCFAType = nullptr;
    QSpinBox *m_insPostType = nullptr;
    QSpinBox *m_maximumPayment = nullptr;
    QCheckBox *m_createInterest = nullptr;
    QSpinBox *m_dueDate = nullptr;
    QLineEdit *m_billPrinter = nullptr;
    QCheckBox *m_billAddrCorr = nullptr;
    QCheckBox *m_useClinic = nullptr;
};
