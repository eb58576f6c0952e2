// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "codedcombo.h"

#include <optional>

// A policy's billing cycle: the code is the list index plus 1 (1 "Carrier" to 4 "Hold");
// 0 clears the selection.
class clsAliasBillCycle : public CodedCombo
{
public:
    clsAliasBillCycle();

    // Binds the combo box and appends the texts to its list.
    void setCombo(QComboBox *combo) { bind(combo); }
    // A code outside 0 .. count leaves the selection as it was; 0 or no value clears it.
    void setValue(std::optional<qint16> code);
    // No value when nothing is selected.
    std::optional<qint16> Value() const { return selectedCode(); }
};
