// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "codedcombo.h"

#include <optional>

// How far ahead the front desk's scheduled list looks, in minutes: 0 "None",
// 600 "All Day", then 15, 30 and 45 minutes and 1 to 4 hours.
class clsFDLookAhead : public CodedCombo
{
public:
    clsFDLookAhead();

    void setCombo(QComboBox *combo) { bind(combo); }
    // A minute count without an item selects "None"; no value clears the
    // selection.
    void setMinutes(std::optional<qint16> minutes);
    // No value when nothing is selected.
    std::optional<qint16> Minutes() const { return selectedCode(); }
};
