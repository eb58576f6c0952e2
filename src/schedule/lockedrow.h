// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/recordset.h"

#include <QString>
#include <QVariant>

namespace Db {
class Database;
}

// A row opened for an edit with its lock taken, and the row as stored once
// the lock is held, so that a comparison with what was read earlier sees
// every write made in between. Inside the caller's transaction.
struct LockedRow
{
    Db::Recordset row; // in Edit mode
    Db::Recordset stored;

    // `oneRow` selects the row by the one value `key`. A row that is gone
    // raises "record is deleted" (3167) with `deletedText` from `source`.
    static LockedRow lock(Db::Database &db, const QString &oneRow, const QVariant &key,
        const QString &deletedText, const QString &source);
};
