// SPDX-License-Identifier: GPL-2.0-or-later
#include "clspatientrace.h"

clsPatientRace::clsPatientRace()
    : CodedCombo(Scheme::ItemText,
        {
            { 0, QString(), QStringLiteral("Afro Amer") },
            { 1, QString(), QStringLiteral("Caucasian") },
            { 2, QString(), QStringLiteral("Hispanic") },
            { 3, QString(), QStringLiteral("Nat Amer") },
            { 4, QString(), QStringLiteral("Oriental") },
            { 5, QString(), QStringLiteral("Other") },
        })
{ }
