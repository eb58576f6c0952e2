// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliaspatientsignature.h"

using namespace Qt::StringLiterals;

// Lists three kinds of signature with codes one above their positions: "On File" is at position 1
// and has code 2. An absent value clears the selection.
clsAliasPatientSignature::clsAliasPatientSignature()
    : CodedCombo(Scheme::PositionPlusOne,
        {
            { 1, QString(), u"Electronic"_s },
            { 2, QString(), u"On File"_s },
            { 3, QString(), u"Original"_s },
        })
{ }

void clsAliasPatientSignature::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
