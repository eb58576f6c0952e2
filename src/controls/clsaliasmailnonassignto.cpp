// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasmailnonassignto.h"

using namespace Qt::StringLiterals;

// Lists four mail destinations under text codes, so callers select and read "INS" or "PAT", not
// the numbers beside them.
clsAliasMailNonAssignTo::clsAliasMailNonAssignTo()
    : CodedCombo(Scheme::TextCode,
        {
            { 0, u"INS"_s, u"Carrier"_s },
            { 1, u"PAT"_s, u"Patient"_s },
            { 2, u"SUB"_s, u"Subscriber"_s },
            { 3, u"NOT"_s, u"None"_s },
        })
{ }
