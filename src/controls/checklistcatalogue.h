// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"

#include <QLatin1String>
#include <QString>

#include <optional>

namespace Db {
class Recordset;
}

// The rows of the check-list catalogue (tblSGVCheckList) as the list
// editors and check lists read and write them through an updatable
// recordset over one Type. Every write is saved at once.
namespace CheckListCatalogue {

inline constexpr QLatin1String Description("Description");
inline constexpr QLatin1String Type("Type");
inline constexpr QLatin1String Owner("Owner");
// The owner of shared rows, which the owner-filtered list queries read.
inline constexpr QLatin1String SharedOwner("*PUBLIC");

// Two items are the same when their texts match without regard to letter
// case, as the catalogue has always compared them.
bool sameItem(const QString &a, const QString &b);

// The first row whose Description is the text (compared in the program,
// never through a criterion built from the text).
std::optional<Db::Bookmark> find(Db::Recordset &recordset, const QString &text);

// Every write of a shared row (Owner "*PUBLIC") goes through the gate of
// the customisation right (SharedRows): without it the user is told "You are
// not allowed to change the shared lists." and nothing is written.

// Appends a row of the Type with the description as given and stamps it;
// the recordset ends on the new row, whose bookmark is returned. Nothing
// when the right is missing.
std::optional<Db::Bookmark> append(Db::Recordset &recordset, const QString &type,
    const QString &description, const QString &owner = QString(SharedOwner));

// Gives the row a new description and stamps it; false when refused.
bool rename(Db::Recordset &recordset, const Db::Bookmark &row, const QString &description);

// Deletes the row; false when refused.
bool remove(Db::Recordset &recordset, const Db::Bookmark &row);

// "~"-terminated item lists. An item holding "~" or "&" is written with an
// entity ("&#126;", "&amp;") so that the list never breaks; reading decodes
// them, and text without entities reads as it always did.
QString encodeItem(const QString &item);
QString decodeItem(const QString &item);
// The pieces before each "~", decoded; text after the last "~" is ignored and
// empty pieces are kept (callers decide what an empty piece means).
QStringList splitItems(const QString &text);

} // namespace CheckListCatalogue
