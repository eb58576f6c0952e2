// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsappointment.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

void clsAppointment::Add(Db::Database &db)
{
    Db::QueryDef query = db.queryDef(QStringLiteral("qryPatientApptSched"));
    const QDateTime never(QDate(9999, 12, 31), QTime(0, 0));
    query.setParameter(QStringLiteral("Chart"), Chart);
    query.setParameter(QStringLiteral("DateLO"), never);
    query.setParameter(QStringLiteral("DateHI"), never);
    query.setParameter(QStringLiteral("StatusLO"), 0);
    query.setParameter(QStringLiteral("StatusHI"), 0);
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::Dynaset);
    rows.addNew();
    rows.setValue(QStringLiteral("Chart"), Chart);
    rows.setValue(QStringLiteral("Apt"), Apt);
    rows.setValue(QStringLiteral("Slot"), Slot);
    rows.setValue(QStringLiteral("Provider"), Provider);
    rows.setValue(QStringLiteral("Name"), Name);
    rows.setValue(QStringLiteral("Remarks"), Remark.left(50));
    rows.setValue(QStringLiteral("Status"), Status);
    rows.setValue(QStringLiteral("ReplicationModified"), Clock::now());
    rows.update();
}
