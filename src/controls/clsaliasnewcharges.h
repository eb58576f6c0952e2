// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "codedcombo.h"

#include <optional>

// Whether a policy takes new charges: 1 "Yes", 2 "No" (list index plus 1); 0 clears the
// selection.
class clsAliasNewCharges : public CodedCombo
{
public:
    clsAliasNewCharges();

    // Binds the combo box and appends the texts to its list.
    void setCombo(QComboBox *combo) { bind(combo); }
    // A code outside 0 .. count leaves the selection as it was; 0 or no value clears it.
    void setValue(std::optional<qint16> code);
    // No value when nothing is selected.
    std::optional<qint16> Value() const { return selectedCode(); }
};
