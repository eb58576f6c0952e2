// SPDX-License-Identifier: GPL-2.0-or-later
#include "policyrecord.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"

#include <optional>

using namespace Qt::StringLiterals;

PolicyRecord::PolicyRecord()
{
    m_shown.setStamps({ u"ModDate"_s });
}

Db::Recordset PolicyRecord::read(Db::Database &db, qint32 recordId)
{
    return db.openRecordset(u"SELECT * FROM \"tblThirdParty\" WHERE \"RecordID\" = ?"_s,
        Db::RecordsetType::Dynaset, { recordId });
}

QDateTime PolicyRecord::uniqueCreated(Db::Database &db, const QString &chart)
{
    // A policy is named by its chart and Created, to the second: a second
    // already taken in the chart gives the next one. An insert holds the
    // patient's key lock, so two workstations never take the same one.
    QDateTime created = Clock::nowToTheSecond();
    for (;;) {
        Db::Recordset taken = db.openRecordset(
            u"SELECT \"RecordID\" FROM \"tblThirdParty\" WHERE \"Chart\" = ? AND \"Created\" = ?"_s,
            Db::RecordsetType::Snapshot, { chart, created });
        if (taken.eof())
            return created;
        created = created.addSecs(1);
    }
}

qint32 PolicyRecord::insert(Db::Database &db, Db::Workspace *workspace, const QString &chart,
    const QString &carrierId, const Writer &write)
{
    const QDateTime now = Clock::nowToTheSecond();
    std::optional<Db::TransactionGuard> transaction;
    if (workspace)
        transaction.emplace(*workspace);
    // Two workstations adding a policy of the chart take their seconds in turn.
    if (db.inTransaction())
        db.lockKey(u"patient:"_s + chart);
    Db::Recordset row = read(db, -1);
    row.addNew();
    row.setValue(u"Chart"_s, chart);
    row.setValue(u"Created"_s, uniqueCreated(db, chart));
    row.setValue(u"id"_s, carrierId);
    row.setValue(u"ZOrder"_s, 0);
    if (write)
        write(row);
    row.setValue(u"ModDate"_s, now);
    row.setValue(u"ReplicationModified"_s, now);
    row.update();
    row.setBookmark(row.lastModified());
    const qint32 added = row.value(u"RecordID"_s).toInt();
    if (transaction)
        transaction->commit();
    return added;
}

void PolicyRecord::update(
    Db::Database &db, qint32 recordId, const QString &name, const Writer &write)
{
    const QDateTime now = Clock::nowToTheSecond();
    Db::Recordset row = read(db, recordId);
    if (!row.hasCurrent())
        throw SpinologError(ErrorNumber::NoCurrentRecord,
            u"The policy of "_s + name
                + u" was deleted on another workstation: your changes were not saved."_s,
            u"frmPatInsCarrier"_s);
    row.setLockEdits(false);
    row.edit();
    m_shown.merge(row, [&] {
        if (write)
            write(row);
        row.setValue(u"ModDate"_s, now);
        row.setValue(u"ReplicationModified"_s, now);
    });
    row.update();
}
