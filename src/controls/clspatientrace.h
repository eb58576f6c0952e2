// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "codedcombo.h"

// A patient's race, stored as the item's own text.
class clsPatientRace : public CodedCombo
{
public:
    clsPatientRace();

    // Binds the combo box and appends the texts to its list.
    void setCombo(QComboBox *combo) { bind(combo); }
    // The empty text clears the selection; a text not in the list leaves it.
    void setValue(const QString &text) { selectCodeText(text); }
    // The combo box's text as shown; "" when nothing is selected.
    QString Value() const { return selectedCodeText(); }
};
