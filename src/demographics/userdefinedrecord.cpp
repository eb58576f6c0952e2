// SPDX-License-Identifier: GPL-2.0-or-later
#include "userdefinedrecord.h"

#include "patient/controlaccess.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"

using namespace Qt::StringLiterals;

namespace {

// The chart's row of the first (and only) page of values.
Db::Recordset chartRow(Db::Database &db, const QString &chart, Db::RecordsetType type)
{
    Db::QueryDef query = db.queryDef(u"qryUserDefinedData"_s);
    query.setParameter(u"Chart"_s, chart);
    query.setParameter(u"Page"_s, 0);
    return query.openRecordset(type);
}

} // namespace

QList<UserDefinedRecord::Caption> UserDefinedRecord::captions(Db::Database &db)
{
    QList<Caption> read;
    Db::Recordset rows = db.openRecordset(u"tblUserDefinedFields"_s, Db::RecordsetType::Snapshot);
    for (; !rows.eof(); rows.moveNext()) {
        if (const std::optional<qint16> id = ControlAccess::code(rows.value(u"id"_s)))
            read.append({ *id, Db::textOf(rows.value(u"Description"_s)) });
    }
    return read;
}

void UserDefinedRecord::setCaption(Db::Database &db, int id, const QString &caption)
{
    Db::Recordset row
        = db.openRecordset(u"SELECT * FROM \"tblUserDefinedFields\" WHERE \"id\" = ?"_s,
            Db::RecordsetType::Dynaset, { id });
    if (row.eof()) {
        row.addNew();
        row.setValue(u"id"_s, id);
    } else {
        row.edit();
    }
    row.setValue(u"Description"_s, caption);
    row.update();
}

bool UserDefinedRecord::read(Db::Database &db, const QString &chart)
{
    m_row = chartRow(db, chart, Db::RecordsetType::Snapshot);
    // What a save merges with another workstation's changes.
    m_shown.remember(m_row);
    return !m_row.eof();
}

void UserDefinedRecord::write(
    Db::Database &db, const QString &chart, bool existing, const Writer &writer)
{
    Db::Recordset row = existing
        ? chartRow(db, chart, Db::RecordsetType::Dynaset)
        : db.openRecordset(
            u"SELECT * FROM \"tblUserDefinedData\" WHERE 1 = 0"_s, Db::RecordsetType::Dynaset);
    if (row.eof()) {
        row.addNew();
        row.setValue(u"Chart"_s, chart);
    } else {
        // Written column by column over another workstation's changes.
        row.edit();
    }
    m_shown.merge(row, [&] {
        row.setValue(u"Page"_s, 0);
        writer(row);
    });
    row.update();
}
