// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasnatureofillness.h"

using namespace Qt::StringLiterals;

// Lists five kinds of illness after a blank row, with codes 0 to 5 equal to the row positions.
// setValue selects by code, so 0 means the blank row and an absent value means no selection.
clsAliasNatureOfIllness::clsAliasNatureOfIllness()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), QString() },
            { 1, QString(), u"Acute"_s },
            { 2, QString(), u"Chronic"_s },
            { 3, QString(), u"Recurrence"_s },
            { 4, QString(), u"Manifestation"_s },
            { 5, QString(), u"Acute Exacerbation"_s },
        })
{ }

void clsAliasNatureOfIllness::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
