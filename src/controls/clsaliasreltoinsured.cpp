// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasreltoinsured.h"

using namespace Qt::StringLiterals;

// Lists four relations to the insured by position. Code 0 is "Self", a real answer, so an unknown
// relation must be passed as no value.
clsAliasRelToInsured::clsAliasRelToInsured()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), u"Self"_s },
            { 1, QString(), u"Spouse"_s },
            { 2, QString(), u"Child"_s },
            { 3, QString(), u"Other"_s },
        })
{ }

void clsAliasRelToInsured::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
