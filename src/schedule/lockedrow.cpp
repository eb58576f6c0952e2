// SPDX-License-Identifier: GPL-2.0-or-later
#include "lockedrow.h"

#include "platform/db/database.h"
#include "platform/error/spinologerror.h"

// Opens the row, takes its lock with edit(), then reads a second copy by the same statement and
// key.
LockedRow LockedRow::lock(Db::Database &db, const QString &oneRow, const QVariant &key,
    const QString &deletedText, const QString &source)
{
    LockedRow locked;
    locked.row = db.openRecordset(oneRow, Db::RecordsetType::Dynaset, { key });
    if (locked.row.eof())
        throw SpinologError(ErrorNumber::RecordDeleted, deletedText, source);
    // Set before edit(), so that the lock is taken there and not first at update().
    locked.row.setLockEdits(true);
    locked.row.edit();
    locked.stored = db.openRecordset(oneRow, Db::RecordsetType::Snapshot, { key });
    if (locked.stored.eof())
        throw SpinologError(ErrorNumber::RecordDeleted, deletedText, source);
    return locked;
}
