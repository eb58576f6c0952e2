// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliaschampusstatus.h"

clsAliasChampusStatus::clsAliasChampusStatus()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), QString() },
            { 1, QString(), QStringLiteral("Active Duty") },
            { 2, QString(), QStringLiteral("Recalled to Active Duty") },
            { 3, QString(), QStringLiteral("Civilian") },
            { 4, QString(), QStringLiteral("Deceased") },
            { 5, QString(), QStringLiteral("Former Member") },
            { 6, QString(), QStringLiteral("Medal of Honor") },
            { 7, QString(), QStringLiteral("Permanently Disabled") },
            { 8, QString(), QStringLiteral("Academy Student / Navy OCS") },
            { 9, QString(), QStringLiteral("100% Disabled") },
            { 10, QString(), QStringLiteral("National Guard") },
            { 11, QString(), QStringLiteral("Temporary Disable") },
            { 12, QString(), QStringLiteral("Retired") },
            { 13, QString(), QStringLiteral("Foreign Military(NATO)") },
            { 14, QString(), QStringLiteral("Reserves") },
            { 15, QString(), QStringLiteral("Other") },
            { 16, QString(), QStringLiteral("Unknown") },
        })
{ }

void clsAliasChampusStatus::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
