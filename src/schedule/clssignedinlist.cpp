// SPDX-License-Identifier: GPL-2.0-or-later
#include "clssignedinlist.h"

#include "patient/modpatient.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

#include <QAction>
#include <QMenu>

void clsSignedInList::Refresh(Db::Database &db, Db::Recordset &rs)
{
    rs = db.queryDef(QStringLiteral("qryFDSignedIn")).openRecordset(Db::RecordsetType::Snapshot);
    m_records.clear();
    for (; !rs.eof(); rs.moveNext()) {
        m_records.append({ rs.value(QStringLiteral("RecordID")).toInt(),
            rs.value(QStringLiteral("CheckIn")).toDateTime(),
            rs.value(QStringLiteral("AptID")).toInt(),
            rs.value(QStringLiteral("Scheduled")).toDateTime(),
            rs.value(QStringLiteral("Chart")).toString(),
            rs.value(QStringLiteral("Name")).toString(), QString() });
    }
}

void clsSignedInList::ListSignedIn(QMenu *menu) const
{
    menu->clear();
    for (const Record &record : m_records) {
        if (FindOpenPatient(record.chart) >= 0)
            menu->addAction(record.name + u' ' + record.chart);
    }
    if (menu->isEmpty())
        menu->addAction(QStringLiteral("No Unopened Signed In Patients"))->setEnabled(false);
}
