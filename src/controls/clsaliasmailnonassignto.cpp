// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasmailnonassignto.h"

clsAliasMailNonAssignTo::clsAliasMailNonAssignTo()
    : CodedCombo(Scheme::TextCode,
        {
            { 0, QStringLiteral("INS"), QStringLiteral("Carrier") },
            { 1, QStringLiteral("PAT"), QStringLiteral("Patient") },
            { 2, QStringLiteral("SUB"), QStringLiteral("Subscriber") },
            { 3, QStringLiteral("NOT"), QStringLiteral("None") },
        })
{ }
