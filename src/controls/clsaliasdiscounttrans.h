// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "codedcombo.h"

#include <optional>

// What a discount applies to: the code is the list index (0 "Patient", 1 "Insurance", 2 "Both").
class clsAliasDiscountTrans : public CodedCombo
{
public:
    clsAliasDiscountTrans();

    // Binds the combo box and appends the texts to its list.
    void setCombo(QComboBox *combo) { bind(combo); }
    // A code outside the list leaves the selection as it was; no value clears it.
    void setValue(std::optional<qint16> code);
    // No value when nothing is selected.
    std::optional<qint16> Value() const { return selectedCode(); }
};
