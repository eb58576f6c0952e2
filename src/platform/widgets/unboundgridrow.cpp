// SPDX-License-Identifier: GPL-2.0-or-later
#include "unboundgridrow.h"

#include "platform/vb/conversion.h"

// Decides whether two bookmarks name the same row, comparing numbers as doubles so that 7 matches
// 7 across integer types.
bool UnboundGridRow::hasBookmark(const QVariant &other) const
{
    if (bookmark.isNull() || other.isNull())
        return false;
    if (Vb::isNumber(bookmark) && Vb::isNumber(other))
        return bookmark.toDouble() == other.toDouble();
    return bookmark == other;
}
