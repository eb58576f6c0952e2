// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasbillcycle.h"

clsAliasBillCycle::clsAliasBillCycle()
    : CodedCombo(Scheme::PositionPlusOne,
        {
            { 1, QString(), QStringLiteral("Carrier") },
            { 2, QString(), QStringLiteral("Visit") },
            { 3, QString(), QStringLiteral("Demand") },
            { 4, QString(), QStringLiteral("Hold") },
        })
{ }

void clsAliasBillCycle::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
