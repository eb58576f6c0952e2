// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasreltoinsured.h"

clsAliasRelToInsured::clsAliasRelToInsured()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), QStringLiteral("Self") },
            { 1, QString(), QStringLiteral("Spouse") },
            { 2, QString(), QStringLiteral("Child") },
            { 3, QString(), QStringLiteral("Other") },
        })
{ }

void clsAliasRelToInsured::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
