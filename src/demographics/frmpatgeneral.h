// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "demographics/demographicswindows.h"
#include "demographics/generalpages.h"
#include "demographics/generalwindowcontext.h"
#include "demographics/patientgeneralrecord.h"
#include "patient/patientwindow.h"

#include <memory>

class PersonalPage;
class ReferralBox;

namespace Ui {
class frmPatGeneral;
}

// The General patient window: everything the practice keeps about a patient
// outside the clinical record, on the pages Personal, Financial, Occupation,
// Responsible Party, Representing Attorney and User Defined Information.
// Opened for an open patient it edits that patient; opened without one (tag
// "NP", caption "New Patient") it enters new patients, one after another
// when "Continue Adding New Patients" is ticked.
//
// The window's record is the patient's rows: one save writes the patient
// row, the financial row, the responsible party's policy row and the
// user-defined row in one transaction, with the handheld's change queue and,
// for a new chart, its four findings rows (PatientGeneralRecord). A failed
// save writes none of them and leaves the window open with its edits. Each
// page binds its fields to the columns of its row; the pages behind the
// Personal page are made when first shown (GeneralPages), and one not made
// leaves its columns as stored. The window's closing question names the
// patient.
class frmPatGeneral : public PatientWindow, public GeneralWindowContext
{
    Q_OBJECT

public:
    explicit frmPatGeneral(const PatientWindowKind &kind);
    ~frmPatGeneral() override;

    // --- What the pages ask of the window -------------------------------------
    // A field changed: the record is modified (ignored while it is shown).
    void MarkDirty() override;
    bool isLoading() const override { return isShowing(); }
    bool isExistingPatient() const override { return m_bExistingPatient; }
    QString chartText() const override;
    PatientHost &host() const override;

    // The record procedure: mode 2 loads (with `refresh`, the activation
    // refresh), mode 6 saves; any other mode only leaves the window clean.
    // False when the save failed (reported; the edits stay).
    bool Data(int mode, bool refresh = false);
    // The update command (the "UPDATE" buttons, Ctrl+S, Yes when closing):
    // checks the right and the required fields, numbers a new chart, saves,
    // and closes the window or, continuing to add, starts the next patient.
    // With `closing` the caller closes the window itself. True when saved.
    bool UpdateCommand(bool closing = false);
    // The window became the active one: balances and labels that other
    // windows may have changed are read again; unsaved edits stay.
    void refreshOnActivation();
    void activated() override { refreshOnActivation(); }
    // True when all required fields are filled; otherwise message 601 lists
    // the missing ones and the Personal page is shown.
    bool ValidateRequired();
    // Resets the fields before a load; the chart, account type, provider and
    // the settings that carry over to the next new patient stay.
    void ClearFields();
    // With a chart: records it as the last patient added. Without: shows
    // the last patient added.
    void PatientLastAdded(const QString &chart = QString());

protected:
    void readData() override;
    void showRecord() override;
    void writeRecord() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void connectCommands();
    void watchKeys(QWidget *fields);
    // A page behind the Personal page was made: it takes the window's keys
    // and, once the window is loaded, shows the patient.
    void pageMade(GeneralPages::Page page);
    // Reports a failed read of the patient's rows and closes, keeping nothing.
    void closeAfterFailedRead(const SpinologError &error);
    // The window's preparation of a page (its lists and captions).
    void preparePage(GeneralPages::Page page);
    // The stored rows into a page.
    void showPage(GeneralPages::Page page);
    // The closing question: message 1600 with the chart and the name; Yes
    // runs the update command.
    int closingQuestion();
    void tabChanged(int index);
    void LoadAccountType(const QString &id);
    void setButtonsEnabled(bool enabled);
    bool mayWrite() const;
    void refreshOpenRecord();
    void leaveNewPatientMode();

    std::unique_ptr<Ui::frmPatGeneral> ui;
    bool m_bExistingPatient = false;
    bool m_readOnly = false;
    // The patient's rows as the last load read them.
    PatientGeneralRecord m_rows;
    // The rows were read in this pass of the event loop: the activation that
    // comes with the window's opening finds them as read, as no other window
    // can have changed them since.
    bool m_rowsJustRead = false;
    // Children of the window.
    PersonalPage *m_personal = nullptr;
    GeneralPages *m_pages = nullptr;
    ReferralBox *m_referrals = nullptr;
};
