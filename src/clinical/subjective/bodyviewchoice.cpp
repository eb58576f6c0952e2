// SPDX-License-Identifier: GPL-2.0-or-later
#include "bodyviewchoice.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace BodyViewChoice {

// Both functions only decide and leave the drawing and the beep to the caller. An option " 2 "
// counts as 2; text, a negative number or one not below `views` gives 0.
int startingView(const QVariant &option, int views)
{
    bool numeric = false;
    const int view = option.toString().trimmed().toInt(&numeric);
    return numeric && view >= 0 && view < views ? view : 0;
}

Click click(
    int viewMode, bool specific, bool onRelatedTab, int regionNumber, const QString &specificRegion)
{
    // Tested first, so "Specific" has no effect in this mode.
    if (viewMode == 1)
        return { Click::ListComplaints, QString::number(regionNumber) };
    if (!specific)
        return { Click::AddRegion, u"PY"_s + QString::number(regionNumber) };
    if (!onRelatedTab)
        return { Click::Refuse, QString() };
    return { Click::AddRegion, u"PY"_s + specificRegion };
}

} // namespace BodyViewChoice
