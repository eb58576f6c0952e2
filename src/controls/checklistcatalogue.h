// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"

#include <QLatin1String>
#include <QList>
#include <QString>

#include <memory>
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

// A shared row of a list as the grids over the catalogue list it.
struct SharedRow
{
    QString description; // empty for a Null description
    Db::Bookmark row;
};

// Every row of the Type, whoever owns it, for a check list that keeps
// `catalogue` for its writes: opened on the first call, left as it is on a
// later one. `source` names the caller for errors. Throws SpinologError.
void openType(
    std::unique_ptr<Db::Recordset> &catalogue, const QString &source, const QString &type);

// The shared rows of the Type in the catalogue's order, read through
// `catalogue`: opened on the first call (qrySGVCheckList, a dynaset the
// caller keeps for its writes) and read again on every later one. `source`
// names the caller for errors. Throws SpinologError.
QList<SharedRow> readShared(
    std::unique_ptr<Db::Recordset> &catalogue, const QString &source, const QString &type);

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

// The index of the entry of the name, or -1: the entry listing the
// catalogue's row of that name, else an entry the catalogue lacks that
// carries the name (entries have a `Description`).
template<typename Entry>
int entryNamed(const QList<Entry> &entries, Db::Recordset *catalogue, const QString &name)
{
    int index = -1;
    if (catalogue) {
        if (const std::optional<Db::Bookmark> row = find(*catalogue, name))
            index = entryOfRow(entries, *row);
    }
    for (int i = 0; i < entries.size() && index < 0; ++i) {
        if (!entries.at(i).catalogueRow && entries.at(i).Description == name)
            index = i;
    }
    return index;
}

// A name typed over a listed entry's (`typed`, Null when the name was not
// edited): the catalogue row is renamed and `description` follows; an entry
// whose row is gone is told "The entry was previously deleted.". A rename
// the right refuses throws (SpinologError, permission denied) so that the
// row stays in editing with what was typed.
void renameListed(Db::Recordset *catalogue, const std::optional<Db::Bookmark> &row,
    QString &description, const QVariant &typed, const QString &source);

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
