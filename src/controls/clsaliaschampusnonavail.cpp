// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliaschampusnonavail.h"

using namespace Qt::StringLiterals;

// Lists three non-availability answers after a blank row, with codes 0 to 3 equal to the row
// positions. setValue selects by code; an absent value sets index -1, which differs from the blank
// item's code 0.
clsAliasChampusNonAvail::clsAliasChampusNonAvail()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), QString() },
            { 1, QString(), u"Non-Availablility Statement has been obtained"_s },
            { 2, QString(), u"Non-Availablility Statement not necessary"_s },
            { 3, QString(), u"Other carrier has paid at least 75% of the claim"_s },
        })
{ }

void clsAliasChampusNonAvail::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
