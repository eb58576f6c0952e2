// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliaschampusprogind.h"

using namespace Qt::StringLiterals;

// Lists the sponsor's relations after a blank row, with codes 0 to 12 equal to the row positions.
// From code 4 on, the number of children is the code less 3, so code 6 is "3 Children".
clsAliasChampusProgInd::clsAliasChampusProgInd()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), QString() },
            { 1, QString(), u"Sponsor"_s },
            { 2, QString(), u"Spouse"_s },
            { 3, QString(), u"Widow"_s },
            { 4, QString(), u"1 Child"_s },
            { 5, QString(), u"2 Children"_s },
            { 6, QString(), u"3 Children"_s },
            { 7, QString(), u"4 Children"_s },
            { 8, QString(), u"5 Children"_s },
            { 9, QString(), u"6 Children"_s },
            { 10, QString(), u"7 Children"_s },
            { 11, QString(), u"8 Children"_s },
            { 12, QString(), u"9 Children"_s },
        })
{ }

// An absent value is not the same as 0: it sets the list index to -1, while 0 is the code of the
// blank row.
void clsAliasChampusProgInd::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
