// SPDX-License-Identifier: GPL-2.0-or-later
#include "workrestrictionrows.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace WorkRestrictionRows {

// Reads, adds and renames the actions of tblSGVWorkRestrictions, going to the database on each
// call; the RecordID given to an added row is also the key by which the actions are later sorted.
QStringList actions(Db::Database &db)
{
    Db::Recordset rows = db.openRecordset(u"SELECT \"Action\" FROM \"tblSGVWorkRestrictions\" "
                                          "ORDER BY \"RecordID\" NULLS LAST, \"Action\""_s,
        Db::RecordsetType::Snapshot);
    QStringList actions;
    for (; !rows.eof(); rows.moveNext())
        actions.append(rows.value(0).toString());
    return actions;
}

void add(Db::Database &db, const QString &action)
{
    const Db::Recordset last = db.openRecordset(
        u"SELECT MAX(\"RecordID\") FROM \"tblSGVWorkRestrictions\""_s, Db::RecordsetType::Snapshot);
    // MAX over an empty table is null, which toInt turns into 0, so the first row gets 1; after a
    // highest RecordID of 12 comes 13.
    const int number = last.eof() ? 1 : last.value(0).toInt() + 1;
    db.execute(u"INSERT INTO \"tblSGVWorkRestrictions\" (\"Action\", \"RecordID\", "
               "\"Description\", \"ReplicationModified\") VALUES (?, ?, '', ?)"_s,
        { action, number, Clock::now() });
}

// RecordID is left alone, so renamed rows keep their number in the order.
void rename(Db::Database &db, const QString &from, const QString &to)
{
    db.execute(u"UPDATE \"tblSGVWorkRestrictions\" SET \"Action\" = ?, "
               "\"Description\" = '', \"ReplicationModified\" = ? "
               "WHERE \"Action\" = ?"_s,
        { to, Clock::now(), from });
}

} // namespace WorkRestrictionRows
