// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasnewcharges.h"

using namespace Qt::StringLiterals;

// Lists "Yes" and "No" with codes one above their positions, so "No" is 2, not 0.
clsAliasNewCharges::clsAliasNewCharges()
    : CodedCombo(Scheme::PositionPlusOne,
        {
            { 1, QString(), u"Yes"_s },
            { 2, QString(), u"No"_s },
        })
{ }

void clsAliasNewCharges::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
