// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "codedcombo.h"

// Where mail about a non-assigned claim goes: "INS" "Carrier", "PAT" "Patient", "SUB"
// "Subscriber", "NOT" "None".
class clsAliasMailNonAssignTo : public CodedCombo
{
public:
    clsAliasMailNonAssignTo();

    // Binds the combo box and appends the texts to its list.
    void setCombo(QComboBox *combo) { bind(combo); }
    // The empty text clears the selection; a text that is no code leaves it.
    void setValue(const QString &code) { selectCodeText(code); }
    // The code of the selected item; "" when nothing is selected.
    QString Value() const { return selectedCodeText(); }
};
