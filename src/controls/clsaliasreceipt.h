// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "codedcombo.h"

#include <optional>

// Whether an account gets a receipt: 1 "Yes", 2 "Payment", 0 "No" (listed in that order).
class clsAliasReceipt : public CodedCombo
{
public:
    clsAliasReceipt();

    // Binds the combo box and appends the texts to its list.
    void setCombo(QComboBox *combo) { bind(combo); }
    // A code without an item leaves the selection as it was; no value clears it.
    void setValue(std::optional<qint16> code);
    // No value when nothing is selected.
    std::optional<qint16> Value() const { return selectedCode(); }
};
