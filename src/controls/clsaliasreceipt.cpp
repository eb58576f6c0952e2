// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasreceipt.h"

using namespace Qt::StringLiterals;

// Lists three receipt choices whose codes do not follow their positions: "No" comes last, at
// position 2, but has code 0.
clsAliasReceipt::clsAliasReceipt()
    : CodedCombo(Scheme::Mapped,
        {
            { 1, QString(), u"Yes"_s },
            { 2, QString(), u"Payment"_s },
            { 0, QString(), u"No"_s },
        })
{ }

void clsAliasReceipt::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
