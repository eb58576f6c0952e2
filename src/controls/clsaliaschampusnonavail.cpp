// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliaschampusnonavail.h"

clsAliasChampusNonAvail::clsAliasChampusNonAvail()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), QString() },
            { 1, QString(), QStringLiteral("Non-Availablility Statement has been obtained") },
            { 2, QString(), QStringLiteral("Non-Availablility Statement not necessary") },
            { 3, QString(), QStringLiteral("Other carrier has paid at least 75% of the claim") },
        })
{ }

void clsAliasChampusNonAvail::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
