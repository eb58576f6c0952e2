// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliaspatientsignature.h"

clsAliasPatientSignature::clsAliasPatientSignature()
    : CodedCombo(Scheme::PositionPlusOne,
        {
            { 1, QString(), QStringLiteral("Electronic") },
            { 2, QString(), QStringLiteral("On File") },
            { 3, QString(), QStringLiteral("Original") },
        })
{ }

void clsAliasPatientSignature::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
