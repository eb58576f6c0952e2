// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasdiscounttrans.h"

using namespace Qt::StringLiterals;

// Lists the three targets of a discount by position. Code 0 is "Patient", not a blank, so clearing
// takes an absent value.
clsAliasDiscountTrans::clsAliasDiscountTrans()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), u"Patient"_s },
            { 1, QString(), u"Insurance"_s },
            { 2, QString(), u"Both"_s },
        })
{ }

void clsAliasDiscountTrans::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
