// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QWidget>

class GeneralWindowContext;

namespace Db {
class Recordset;
}

// The "Financial" page: balances and collection amounts (read only) and the
// billing settings of the patient's tblFinancial row.
class FinancialPage : public QWidget
{
    Q_OBJECT

public:
    explicit FinancialPage(GeneralWindowContext &window, QWidget *parent = nullptr);
    ~FinancialPage() override;

    // The share of ClearFields: "Collect current patient" checked again.
    void clearFields();
    // The load step. Balances, the collection check box and DisplayCollection
    // always; the other fields only when `refresh` is false.
    void load(Db::Recordset &financial, bool refresh);
    // The save step, inside the window's transaction; the row is in Edit or AddNew.
    void save(Db::Recordset &financial);
    // Copies an account type's billing defaults (the tblAccountType row) into
    // the page's fields; a Null default leaves its field as it was.
    void applyAccountTypeDefaults(Db::Recordset &accountType);
    // Shows the collection amounts of the loaded row.
    void DisplayCollection();
    // "Edit Minimum Due...": disabled for a new patient, hidden otherwise.
    void setNewPatient(bool newPatient);

private:
    GeneralWindowContext &m_window;
};
