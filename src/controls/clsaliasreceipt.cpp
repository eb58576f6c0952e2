// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasreceipt.h"

clsAliasReceipt::clsAliasReceipt()
    : CodedCombo(Scheme::Mapped,
        {
            { 1, QString(), QStringLiteral("Yes") },
            { 2, QString(), QStringLiteral("Payment") },
            { 0, QString(), QStringLiteral("No") },
        })
{ }

void clsAliasReceipt::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
