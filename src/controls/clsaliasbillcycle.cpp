// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasbillcycle.h"

using namespace Qt::StringLiterals;

// Lists four billing cycles with codes one above their list positions: "Visit" is at position 1
// and has code 2. setValue selects by code, or clears the selection without one.
clsAliasBillCycle::clsAliasBillCycle()
    : CodedCombo(Scheme::PositionPlusOne,
        {
            { 1, QString(), u"Carrier"_s },
            { 2, QString(), u"Visit"_s },
            { 3, QString(), u"Demand"_s },
            { 4, QString(), u"Hold"_s },
        })
{ }

void clsAliasBillCycle::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
