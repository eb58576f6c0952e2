// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

// A row of an unbound grid as read from its owner, with the looks and the
// highlight the owner gave it.
struct UnboundGridRow
{
    QVector<QVariant> values;
    QVariant bookmark;
    QString style;
    QHash<int, QString> cellStyles;
    bool marked = false;

    // Whether this is the row of the bookmark. Bookmarks come back as the
    // owner gave them; a position may have been handed out as an int and
    // come back as a long. A Null bookmark is no row's.
    bool hasBookmark(const QVariant &other) const;
};
