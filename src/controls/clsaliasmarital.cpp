// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasmarital.h"

clsAliasMarital::clsAliasMarital()
    : CodedCombo(Scheme::ItemText,
        {
            { 0, QString(), QStringLiteral("Single") },
            { 1, QString(), QStringLiteral("Married") },
            { 2, QString(), QStringLiteral("Divorced") },
            { 3, QString(), QStringLiteral("Widow") },
            { 4, QString(), QStringLiteral("Widower") },
        })
{ }
