// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsscheduledlist.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

// Runs the saved query over a time window and copies its rows into memory, where they are read by
// index; the caller's recordset is left at its end.
void clsScheduledList::Refresh(Db::Database &db, Db::Recordset &rs)
{
    Db::QueryDef query = db.queryDef(u"qryFDScheduled"_s);
    const QDate from = PreviousDays ? QDate(1900, 1, 1) : Clock::today();
    query.setParameter(u"From"_s, QDateTime(from, QTime(0, 0)));
    // With the default of 15 minutes, a refresh at 14:50 reaches to 15:05.
    query.setParameter(u"Thru"_s, Clock::now().addSecs(qint64(LookAheadMin) * 60));
    rs = query.openRecordset(Db::RecordsetType::Snapshot);
    m_records.clear();
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant alert = rs.value(u"Alert"_s);
        // The last value is the sex, which is left empty here.
        m_records.append({ rs.value(u"RecordID"_s).toInt(), rs.value(u"Apt"_s).toDateTime(),
            alert.isNull() ? QDateTime(QDate(1900, 1, 1), QTime(0, 0)) : alert.toDateTime(),
            rs.value(u"Chart"_s).toString(), rs.value(u"Name"_s).toString(), QString() });
    }
}
