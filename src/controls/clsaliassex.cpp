// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliassex.h"

using namespace Qt::StringLiterals;

// Lists two items that carry the letter codes "F" and "M".
clsAliasSex::clsAliasSex()
    : CodedCombo(Scheme::TextCode,
        {
            { 0, u"F"_s, u"Female"_s },
            { 1, u"M"_s, u"Male"_s },
        })
{ }
