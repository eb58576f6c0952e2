// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "codedcombo.h"

#include <optional>

// An appointment's resolution: 0 "Open", 3 "Reschedule", 4 "Missed", 5 "Staff Error". The
// codes 1 and 2 have no item: setting them leaves the selection as it was.
class clsVisitStatus : public CodedCombo
{
public:
    clsVisitStatus();

    // Binds the combo box and appends the texts to its list.
    void setCombo(QComboBox *combo) { bind(combo); }
    // A code without an item leaves the selection as it was; no value clears it.
    void setValue(std::optional<qint16> code);
    // No value when nothing is selected.
    std::optional<qint16> Value() const { return selectedCode(); }
};
