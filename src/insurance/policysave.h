// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <functional>

class PolicyEmployer;
class PolicyFields;
class PolicyRecord;
class QComboBox;
class QWidget;

namespace Db {
class Recordset;
} // namespace Db

// The policy window's save: the pages' values into the shown policy's row
// through PolicyRecord (a new policy whole; a stored one by the columns
// edited since it was shown, merged with what another workstation saved).
// Besides the bound boxes it writes the two columns no box is bound to:
// the billing order (the order list's position) and the employer (when
// "Employed" is ticked on its page, once made). Before anything is
// written, every bound text must fit its column.
class PolicySave
{
public:
    struct Controls
    {
        QComboBox *order = nullptr; // the billing order list
    };
    // `showField` brings a box the user must correct into view (its page).
    PolicySave(PolicyRecord &policy, PolicyFields &fields, const PolicyEmployer &employer,
        Controls controls, std::function<void(QWidget *)> showField);

    // The shown policy's order position (-1 none) and employer as shown.
    void setShownOrder(int position) { m_shownOrder = position; }
    void setShownEmployer(const QString &empId) { m_shownEmpID = empId; }
    void clearShown();
    // The save committed: what was written is what the next save compares with.
    void savedAsWritten();

    // Whether every bound text fits its column; else the user is told which
    // box does not, and it is shown with the focus.
    bool textsFit();
    // Writes the shown policy (or the new one being stored); throws SpinologError.
    void write();

private:
    void writeNewPolicy(Db::Recordset &row) const;
    void writeChanges(Db::Recordset &row) const;

    PolicyRecord &m_policy;
    PolicyFields &m_fields;
    const PolicyEmployer &m_employer;
    Controls m_controls;
    std::function<void(QWidget *)> m_showField;
    int m_shownOrder = -1; // the order list's position when the policy was shown
    QString m_shownEmpID;
};
