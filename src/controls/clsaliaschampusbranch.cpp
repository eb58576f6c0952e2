// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliaschampusbranch.h"

using namespace Qt::StringLiterals;

// Lists the service branches after a blank first row, with each code equal to its row's position,
// so a row inserted in the middle would put the later codes out of step.
clsAliasChampusBranch::clsAliasChampusBranch()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), QString() },
            { 1, QString(), u"Army"_s },
            { 2, QString(), u"Air Force"_s },
            { 3, QString(), u"Marines"_s },
            { 4, QString(), u"Navy"_s },
            { 5, QString(), u"Coast Guard"_s },
            { 6, QString(), u"Public Health Service"_s },
            { 7, QString(), u"NOAA"_s },
            { 8, QString(), u"CHAMPVA"_s },
        })
{ }

// Code 0 means the blank item, while no value means index -1, no item at all.
void clsAliasChampusBranch::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
