// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsfdlookahead.h"

using namespace Qt::StringLiterals;

// Fills the coded combo with look-ahead times, each item's code being its number of minutes, and
// turns a minute count into a selection.
clsFDLookAhead::clsFDLookAhead()
    : CodedCombo(Scheme::Mapped,
        {
            { 0, QString(), u"None"_s },
            { 600, QString(), u"All Day"_s },
            { 15, QString(), u"15 minutes"_s },
            { 30, QString(), u"30 minutes"_s },
            { 45, QString(), u"45 minutes"_s },
            { 60, QString(), u"1 hour"_s },
            { 120, QString(), u"2 hours"_s },
            { 180, QString(), u"3 hours"_s },
            { 240, QString(), u"4 hours"_s },
        })
{ }

void clsFDLookAhead::setMinutes(std::optional<qint16> minutes)
{
    if (!minutes) {
        setListIndex(-1);
        return;
    }
    for (const Item &item : items()) {
        if (item.code == *minutes) {
            selectCode(*minutes);
            return;
        }
    }
    // No item matched, as with 90 minutes; index 0 is "None" only as long as that item stays first
    // in the table.
    setListIndex(0);
}
