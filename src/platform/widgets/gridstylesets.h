// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/gridstyleset.h"

#include <QHash>
#include <QString>
#include <QVariant>

// The named looks of a grid, found by name without regard to letter case.
class GridStyleSets
{
public:
    void add(const QString &name, const GridStyleSet &style);
    // The look of that name; nullptr when there is none.
    const GridStyleSet *find(const QString &name) const;
    // What a look gives for a font, text or background role; nothing where
    // it leaves the grid's own (and for no look).
    static QVariant roleValue(const GridStyleSet *style, int role);

private:
    QHash<QString, GridStyleSet> m_styles; // by lower-case name
};
