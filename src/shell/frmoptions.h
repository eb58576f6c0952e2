// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>

#include <array>
#include <memory>

class EditedRecord;
class clsPatientStatus;
class clsSpinologOptions;
class QRadioButton;

namespace Ui {
class frmOptions;
}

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
    void trackChanges();
    void cCmd_Click(int index);
    void cPainScaleInc_LostFocus();

    std::unique_ptr<Ui::frmOptions> ui;
    // The option-button arrays by their index (cReportNPSInt has 1 and 2).
    std::array<QRadioButton *, 3> m_cReportNPSInt {};
    std::array<QRadioButton *, 2> m_cONView {};
    std::array<QRadioButton *, 2> m_cToneMuscleType {};
    std::array<QRadioButton *, 2> m_cToneDirection {};
    // The options shown: Cancel puts their leave question, whose Yes stores
    // them as OK does.
    std::unique_ptr<EditedRecord> m_tracker;
    std::unique_ptr<clsPatientStatus> m_statusList;
    bool m_checkingPainScale = false;
    bool m_closePending = false;
};
