// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/recordbindings.h"
#include "platform/vb/currency.h"

#include <QDateTime>
#include <QWidget>

#include <memory>

class GeneralWindowContext;

namespace Db {
class Recordset;
}
namespace Ui {
class FinancialPage;
}

// The "Financial" page: balances and collection amounts (read only) and the
// billing settings of the patient's tblFinancial row, each bound to its
// column; the three percent-or-amount pairs (two columns each) are read and
// written by hand.
class FinancialPage : public QWidget
{
    Q_OBJECT

public:
    explicit FinancialPage(GeneralWindowContext &window, QWidget *parent = nullptr);
    ~FinancialPage() override;

    // The share of ClearFields: "Collect current patient" checked again.
    void clearFields();
    // The load step. Balances and DisplayCollection always; the collection
    // check box and the other fields only when `refresh` is false, so that a
    // refresh keeps the user's unsaved edits. A Null number reads as 0.
    void load(Db::Recordset &financial, bool refresh);
    // The save step, inside the window's transaction; the row is in Edit or
    // AddNew. A row being added also gets the chart (chartText()) and zero
    // balances, statement and front-desk amounts.
    void save(Db::Recordset &financial);
    // Copies an account type's billing defaults (the tblAccountType row) into
    // the page's fields; a Null default leaves its field as it was.
    void applyAccountTypeDefaults(Db::Recordset &accountType);
    // Shows the collection amounts of the loaded row.
    void DisplayCollection();
    // "Edit Minimum Due...": disabled for a new patient, hidden otherwise.
    void setNewPatient(bool newPatient);
    // Where the window puts the Personal page's "Appointment Reminders" frame
    // (beside the statement settings); the page lays it out, the window owns
    // what it puts there.
    QWidget *remindersHost() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Fields;
    // The loaded row's amounts that the collection labels show.
    struct Collection
    {
        Currency statementDue;
        Currency statementPastDue;
        QDateTime pastDueDate;
        Currency coPay;
        Currency patientBalance;
        Currency currentPatient;
        bool currentPatientNull = false;
        bool patientBalanceNull = false;
    };

    void bindFields();

    GeneralWindowContext &m_window;
    std::unique_ptr<Ui::FinancialPage> ui;
    std::unique_ptr<Fields> m_fields;
    RecordBindings m_bindings; // over the fields above
    Collection m_collection;
};
