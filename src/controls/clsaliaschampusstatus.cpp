// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliaschampusstatus.h"

using namespace Qt::StringLiterals;

// Lists sixteen service statuses after a blank row, with codes 0 to 16 equal to the row positions.
// The order is therefore part of the coding: a row put between "Civilian" (3) and "Deceased" (4)
// would move the later texts away from their codes, while one added at the end would not.
clsAliasChampusStatus::clsAliasChampusStatus()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), QString() },
            { 1, QString(), u"Active Duty"_s },
            { 2, QString(), u"Recalled to Active Duty"_s },
            { 3, QString(), u"Civilian"_s },
            { 4, QString(), u"Deceased"_s },
            { 5, QString(), u"Former Member"_s },
            { 6, QString(), u"Medal of Honor"_s },
            { 7, QString(), u"Permanently Disabled"_s },
            { 8, QString(), u"Academy Student / Navy OCS"_s },
            { 9, QString(), u"100% Disabled"_s },
            { 10, QString(), u"National Guard"_s },
            { 11, QString(), u"Temporary Disable"_s },
            { 12, QString(), u"Retired"_s },
            { 13, QString(), u"Foreign Military(NATO)"_s },
            { 14, QString(), u"Reserves"_s },
            { 15, QString(), u"Other"_s },
            { 16, QString(), u"Unknown"_s },
        })
{ }

// No value clears the list with index -1; code 0 is the blank row, an item of its own.
void clsAliasChampusStatus::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
