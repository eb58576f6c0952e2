// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "demographics/demographicswindows.h"
#include "demographics/generalwindowcontext.h"
#include "patient/patientwindow.h"
#include "patient/rowmerge.h"
#include "platform/db/recordset.h"

#include <memory>

class AttorneyPage;
class FinancialPage;
class OccupationPage;
class PersonalPage;
class ReferralBox;
class ResponsiblePartyPage;
class UserDefinedPage;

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
// for a new chart, its four findings rows. A failed save writes none of them
// and leaves the window open with its edits. Each page binds its fields to
// the columns of its row; the window's closing question names the patient.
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
    void placePages();
    void connectCommands();
    void watchKeys();
    // The closing question: message 1600 with the chart and the name; Yes
    // runs the update command.
    int closingQuestion();
    void tabChanged(int index);
    void LoadAccountType(const QString &id);
    void setButtonsEnabled(bool enabled);
    bool mayWrite() const;
    void openRecords();
    void refreshOpenRecord();
    void leaveNewPatientMode();

    std::unique_ptr<Ui::frmPatGeneral> ui;
    bool m_bExistingPatient = false;
    bool m_readOnly = false;
    // The patient's rows as the last load read them.
    Db::Recordset m_personalRow;
    Db::Recordset m_financialRow;
    Db::Recordset m_policyRow;
    // Those rows as shown, for the save's merge.
    RowMerge m_personalShown;
    RowMerge m_financialShown;
    RowMerge m_policyShown;
    // Children of the window.
    PersonalPage *m_personal = nullptr;
    FinancialPage *m_financial = nullptr;
    OccupationPage *m_occupation = nullptr;
    ResponsiblePartyPage *m_responsibleParty = nullptr;
    AttorneyPage *m_attorney = nullptr;
    UserDefinedPage *m_userDefined = nullptr;
    ReferralBox *m_referrals = nullptr;
};
