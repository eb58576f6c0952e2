// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class QVariant;

// What the subjective window makes of its body view: the drawing it starts
// with, and what a click on a region does.
namespace BodyViewChoice {

// The index of the drawing the per-user option names, when it is the
// number of one of the `views` drawings; else the first.
int startingView(const QVariant &option, int views);

struct Click
{
    enum Kind {
        ListComplaints, // no complaint open: the complaints of the region's superset `code`
        AddRegion, // a complaint open: the region `code` goes to the palette
        Refuse, // a specific region away from the Related tab: a beep, nothing added
    } kind
        = ListComplaints;
    QString code;
};

// With no complaint open (view mode 1) a click lists the complaints of the
// region's number; with one open it adds the region, "PY" and its number
// unless "Specific" is ticked, "PY" and the specific region's text on the
// Related tab, and nothing elsewhere.
Click click(int viewMode, bool specific, bool onRelatedTab, int regionNumber,
    const QString &specificRegion);

} // namespace BodyViewChoice
