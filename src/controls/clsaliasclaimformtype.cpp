// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasclaimformtype.h"

using namespace Qt::StringLiterals;

// Lists seven claim form types with codes 0 to 6 equal to the row positions. There is no blank
// row, so 0 is a real form type and only an absent value makes setValue clear the selection.
clsAliasClaimFormType::clsAliasClaimFormType()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), u"HCFA 1500"_s },
            { 1, QString(), u"NSF (Obsoleted)"_s },
            { 2, QString(), u"Internet Disk Image"_s },
            { 3, QString(), u"New York C4"_s },
            { 4, QString(), u"No Print"_s },
            { 5, QString(), u"PC-ACE Pro32® 1.51.0.300"_s },
            { 6, QString(), u"Claim Services"_s },
        })
{ }

void clsAliasClaimFormType::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
