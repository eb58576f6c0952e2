// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"

#include <QLatin1String>
#include <QList>
#include <QString>

#include <optional>

// What the list editors and check lists share over the check-list catalogue
// (tblSGVCheckList), whose rows CheckListRows reads and writes: its column
// names, how items compare, how lists of items are stored, and how an entry
// of a list finds its row.
namespace CheckListCatalogue {

inline constexpr QLatin1String Description("Description");
inline constexpr QLatin1String Type("Type");
inline constexpr QLatin1String Owner("Owner");
// The owner of shared rows, which the owner-filtered list queries read.
inline constexpr QLatin1String SharedOwner("*PUBLIC");

// Two items are the same when their texts match without regard to letter
// case, as the catalogue has always compared them.
bool sameItem(const QString &a, const QString &b);

// The index of the entry listing the catalogue row, or -1: entries carry
// the row they list as `catalogueRow` (none for a text the catalogue lacks).
template<typename Entry> int entryOfRow(const QList<Entry> &entries, const Db::Bookmark &row)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).catalogueRow && *entries.at(i).catalogueRow == row)
            return i;
    }
    return -1;
}

// "~"-terminated item lists. An item holding "~" or "&" is written with an
// entity ("&#126;", "&amp;") so that the list never breaks; reading decodes
// them, and text without entities reads as it always did.
QString encodeItem(const QString &item);
QString decodeItem(const QString &item);
// The pieces before each "~", decoded; text after the last "~" is ignored and
// empty pieces are kept (callers decide what an empty piece means).
QStringList splitItems(const QString &text);

} // namespace CheckListCatalogue
