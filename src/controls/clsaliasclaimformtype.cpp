// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasclaimformtype.h"

clsAliasClaimFormType::clsAliasClaimFormType()
    : CodedCombo(Scheme::Position,
        {
            { 0, QString(), QStringLiteral("HCFA 1500") },
            { 1, QString(), QStringLiteral("NSF (Obsoleted)") },
            { 2, QString(), QStringLiteral("Internet Disk Image") },
            { 3, QString(), QStringLiteral("New York C4") },
            { 4, QString(), QStringLiteral("No Print") },
            { 5, QString(), QStringLiteral("PC-ACE Pro32® 1.51.0.300") },
            { 6, QString(), QStringLiteral("Claim Services") },
        })
{ }

void clsAliasClaimFormType::setValue(std::optional<qint16> code)
{
    if (code)
        selectCode(*code);
    else
        setListIndex(-1);
}
