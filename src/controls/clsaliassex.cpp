// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliassex.h"

clsAliasSex::clsAliasSex()
    : CodedCombo(Scheme::TextCode,
        {
            { 0, QStringLiteral("F"), QStringLiteral("Female") },
            { 1, QStringLiteral("M"), QStringLiteral("Male") },
        })
{ }
