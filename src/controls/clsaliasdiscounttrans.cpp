// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasdiscounttrans.h"

clsAliasDiscountTrans::clsAliasDiscountTrans()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), QStringLiteral("Patient") },
            { 1, QString(), QStringLiteral("Insurance") },
            { 2, QString(), QStringLiteral("Both") },
        })
{ }

void clsAliasDiscountTrans::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
