// SPDX-License-Identifier: GPL-2.0-or-later
#include "treatmentplanrows.h"

#include "patient/soapdata.h"
#include "platform/clock/clock.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace TreatmentPlanRows {

namespace {

const QString PlanType = u"P"_s;

} // namespace

Stored newest(Db::Database &db, const QString &chart)
{
    const Db::Recordset row = SoapData::GetSoapData(db, chart, PlanType);
    Stored stored;
    stored.version = SoapData::RecordVersion(row);
    if (!row.eof() && !row.isNull(u"Data"_s))
        stored.data = row.value(u"Data"_s).toString();
    return stored;
}

QVariant newestVersion(Db::Database &db, const QString &chart)
{
    return SoapData::NewestVersion(db, chart, PlanType);
}

QVariant write(Db::Database &db, const QString &chart, const QVariant &key, const QString &data,
    const QString &userName)
{
    Db::Recordset row = SoapData::RowToWrite(db, key);
    if (row.eof()) {
        row.addNew();
        row.setValue(u"Chart"_s, chart);
        row.setValue(u"Created"_s, Clock::nowToTheSecond());
        row.setValue(u"Type"_s, PlanType);
    } else {
        row.edit();
    }
    row.setValue(u"Data"_s, data);
    SoapData::SetWriteStamp(row, userName);
    row.update();
    const QVariant written = row.lastModified().key().value(0);
    SoapData::WriteMirror(db, chart, PlanType, data, SoapData::MirrorChange::Queue);
    return written;
}

} // namespace TreatmentPlanRows
