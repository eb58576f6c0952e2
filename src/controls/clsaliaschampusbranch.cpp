// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliaschampusbranch.h"

clsAliasChampusBranch::clsAliasChampusBranch()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), QString() },
            { 1, QString(), QStringLiteral("Army") },
            { 2, QString(), QStringLiteral("Air Force") },
            { 3, QString(), QStringLiteral("Marines") },
            { 4, QString(), QStringLiteral("Navy") },
            { 5, QString(), QStringLiteral("Coast Guard") },
            { 6, QString(), QStringLiteral("Public Health Service") },
            { 7, QString(), QStringLiteral("NOAA") },
            { 8, QString(), QStringLiteral("CHAMPVA") },
        })
{ }

void clsAliasChampusBranch::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
