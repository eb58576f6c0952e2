// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasnatureofillness.h"

clsAliasNatureOfIllness::clsAliasNatureOfIllness()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), QString() },
            { 1, QString(), QStringLiteral("Acute") },
            { 2, QString(), QStringLiteral("Chronic") },
            { 3, QString(), QStringLiteral("Recurrence") },
            { 4, QString(), QStringLiteral("Manifestation") },
            { 5, QString(), QStringLiteral("Acute Exacerbation") },
        })
{ }

void clsAliasNatureOfIllness::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
