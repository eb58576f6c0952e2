// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "codedcombo.h"

#include <optional>

// The nature of the illness on a claim: the code is the list index; 0 is the blank first item.
class clsAliasNatureOfIllness : public CodedCombo
{
public:
    clsAliasNatureOfIllness();

    // Binds the combo box and appends the texts to its list.
    void setCombo(QComboBox *combo) { bind(combo); }
    // A code outside the list leaves the selection as it was; no value clears it.
    void setValue(std::optional<qint16> code);
    // No value when nothing is selected.
    std::optional<qint16> Value() const { return selectedCode(); }
    // The text of a code, "" for a code the list does not have (and for the
    // blank first item).
    QString Text(qint16 code) const { return textOfCode(code); }
};
