// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasnewcharges.h"

clsAliasNewCharges::clsAliasNewCharges()
    : CodedCombo(Scheme::PositionPlusOne,
        {
            { 1, QString(), QStringLiteral("Yes") },
            { 2, QString(), QStringLiteral("No") },
        })
{ }

void clsAliasNewCharges::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
