// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>

#include <memory>

class clsDirty;
class clsPatientStatus;
class clsSpinologOptions;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The per-user options window: six pages ("Toolbars", "Auto Open",
// "Subjective", "Ortho/Neuro" and "ROM" switched off, "SOAP Notes") and the
// buttons "OK" (enabled once something changed) and "Cancel" (which asks
// to save changes). OK is true when the user confirmed.
class frmOptions : public QDialog
{
    Q_OBJECT

public:
    explicit frmOptions(QWidget *parent = nullptr);
    ~frmOptions() override;

    bool OK = false;

    // Fills the lists (initials, sections, patient windows, body views, statuses).
    void Form_Load();
    // Shows the options' values, as the options' editing does before showing the window.
    void showValues(const clsSpinologOptions &options);
    // Copies the window's values into the options (not ROMORDER).
    void takeValues(clsSpinologOptions &options) const;
    // Rebuilds "Display On Top" from the ticked windows; the selection is lost.
    void LoadDisplayOnTopCombo();

    bool isDirty() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void cCmd_Click(int index);
    void cPainScaleInc_LostFocus();

    QTabWidget *m_cTab = nullptr;
    QComboBox *m_cButtonGroup = nullptr;
    QListWidget *m_cAutoOpen = nullptr;
    QComboBox *m_cDisplayOnTop = nullptr;
    QComboBox *m_cStatus = nullptr;
    QComboBox *m_cBodyView = nullptr;
    QLineEdit *m_cPainScaleInc = nullptr;
    QRadioButton *m_cReportNPSInt[3] = { nullptr, nullptr, nullptr }; // elements 1 and 2
    QRadioButton *m_cONView[2] = { nullptr, nullptr };
    QCheckBox *m_cSuppressCustomDX = nullptr;
    QListWidget *m_cROMTables = nullptr;
    QComboBox *m_cInitials = nullptr;
    QRadioButton *m_cToneMuscleType[2] = { nullptr, nullptr };
    QRadioButton *m_cToneDirection[2] = { nullptr, nullptr };
    QCheckBox *m_cToneLRB = nullptr;
    QPushButton *m_cCmd[2] = { nullptr, nullptr };
    std::unique_ptr<clsDirty> m_tracker;
    std::unique_ptr<clsPatientStatus> m_statusList;
    bool m_checkingPainScale = false;
    bool m_closePending = false;
};
