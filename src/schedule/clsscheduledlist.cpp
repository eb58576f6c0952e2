// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsscheduledlist.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

void clsScheduledList::Refresh(Db::Database &db, Db::Recordset &rs)
{
    Db::QueryDef query = db.queryDef(QStringLiteral("qryFDScheduled"));
    const QDate from = PreviousDays ? QDate(1900, 1, 1) : Clock::today();
    query.setParameter(QStringLiteral("From"), QDateTime(from, QTime(0, 0)));
    query.setParameter(QStringLiteral("Thru"), Clock::now().addSecs(qint64(LookAheadMin) * 60));
    rs = query.openRecordset(Db::RecordsetType::Snapshot);
    m_records.clear();
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant alert = rs.value(QStringLiteral("Alert"));
        m_records.append({ rs.value(QStringLiteral("RecordID")).toInt(),
            rs.value(QStringLiteral("Apt")).toDateTime(),
            alert.isNull() ? QDateTime(QDate(1900, 1, 1), QTime(0, 0)) : alert.toDateTime(),
            rs.value(QStringLiteral("Chart")).toString(),
            rs.value(QStringLiteral("Name")).toString(), QString() });
    }
}
