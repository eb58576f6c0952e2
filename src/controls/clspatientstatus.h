// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "codedcombo.h"

#include <QStringList>

// A patient's status, stored as its text: "Active", "Inactive", "PRN", "New
// Patient", "Dismissed", "Deceased", "Delete". Filters put "All" in front
// with AddItem.
class clsPatientStatus : public CodedCombo
{
public:
    clsPatientStatus();

    // Binds the combo box and appends the statuses to its list.
    void setCombo(QComboBox *combo);
    // Selects the first entry equal to the text; any other text selects the
    // first item.
    void setValue(const QString &status);
    // The entry at the selection; "" when nothing is selected.
    QString Value() const;
    // Inserts the text at the list position (0 .. count - 1) in the list and
    // in the statuses; another position raises "Subscript out of range" (9).
    void AddItem(const QString &text, qint16 position);

private:
    QStringList m_statuses;
};
