// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "codedcombo.h"

#include <optional>

// How the patient's signature is on file: 1 "Electronic", 2 "On File", 3 "Original" (list
// index plus 1); 0 clears the selection.
class clsAliasPatientSignature : public CodedCombo
{
public:
    clsAliasPatientSignature();

    // Binds the combo box and appends the texts to its list.
    void setCombo(QComboBox *combo) { bind(combo); }
    // A code outside 0 .. count leaves the selection as it was; 0 or no value clears it.
    void setValue(std::optional<qint16> code);
    // No value when nothing is selected.
    std::optional<qint16> Value() const { return selectedCode(); }
};
