// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliassymptomindicator.h"

clsAliasSymptomIndicator::clsAliasSymptomIndicator()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), QString() },
            { 1, QString(), QStringLiteral("Illness") },
            { 2, QString(), QStringLiteral("LMP") },
        })
{ }

void clsAliasSymptomIndicator::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
