// SPDX-License-Identifier: GPL-2.0-or-later
#include "clspatientrace.h"

using namespace Qt::StringLiterals;

// Supplies the base class with six fixed entries, numbered 0 to 5, whose middle field stays empty;
// binding and selection are inherited.
clsPatientRace::clsPatientRace()
    : CodedCombo(Scheme::ItemText,
        {
            { 0, QString(), u"Afro Amer"_s },
            { 1, QString(), u"Caucasian"_s },
            { 2, QString(), u"Hispanic"_s },
            { 3, QString(), u"Nat Amer"_s },
            { 4, QString(), u"Oriental"_s },
            { 5, QString(), u"Other"_s },
        })
{ }
