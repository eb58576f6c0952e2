// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsaliasmarital.h"

using namespace Qt::StringLiterals;

// Sets up five marital states under the ItemText scheme; the rows are numbered by position and
// carry no separate code text.
clsAliasMarital::clsAliasMarital()
    : CodedCombo(Scheme::ItemText,
        {
            { 0, QString(), u"Single"_s },
            { 1, QString(), u"Married"_s },
            { 2, QString(), u"Divorced"_s },
            { 3, QString(), u"Widow"_s },
            { 4, QString(), u"Widower"_s },
        })
{ }
