// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/exam/romrecord.h"

#include <QList>
#include <QString>

namespace Db {
class Database;
}

// The clinic's catalogue of range-of-motion tables, shared by every user
// ("*PUBLIC"), as the saved queries return it.
namespace RomCatalogue {

// The tables, in the order the catalogue gives them, each without a block.
// Rows without an id are left out; a missing description is empty.
QList<RomRecord::TableEntry> Tables(Db::Database &db);

// The rows of a table, untested and without pain: its heading rows and its
// movements with their normal values (negative: none).
QList<RomRecord::FormatRow> TableFormat(Db::Database &db, const QString &tableId);

} // namespace RomCatalogue
