// SPDX-License-Identifier: GPL-2.0-or-later
#include "clssignedinlist.h"

#include "patient/modpatient.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

// Keeps a copy of the signed-in query's rows and builds a menu from that copy, so the menu is only
// as current as the last Refresh.
void clsSignedInList::Refresh(Db::Database &db, Db::Recordset &rs)
{
    rs = db.queryDef(u"qryFDSignedIn"_s).openRecordset(Db::RecordsetType::Snapshot);
    // Cleared after the query has opened, so an exception from opening it leaves the previous
    // list.
    m_records.clear();
    for (; !rs.eof(); rs.moveNext()) {
        m_records.append({ rs.value(u"RecordID"_s).toInt(), rs.value(u"CheckIn"_s).toDateTime(),
            rs.value(u"AptID"_s).toInt(), rs.value(u"Scheduled"_s).toDateTime(),
            rs.value(u"Chart"_s).toString(), rs.value(u"Name"_s).toString(), QString() });
    }
}

void clsSignedInList::ListSignedIn(QMenu *menu) const
{
    menu->clear();
    for (const Record &record : m_records) {
        if (FindOpenPatient(record.chart) >= 0)
            menu->addAction(record.name + u' ' + record.chart);
    }
    // Tests the menu and not the list: patients who were all passed over also lead here.
    if (menu->isEmpty())
        menu->addAction(u"No Unopened Signed In Patients"_s)->setEnabled(false);
}
