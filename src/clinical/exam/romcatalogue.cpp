// SPDX-License-Identifier: GPL-2.0-or-later
#include "romcatalogue.h"

#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/vb/conversion.h"

using namespace Qt::StringLiterals;

namespace {

// Reads the shared range-of-motion tables through two saved queries, with this owner name as the
// parameter of both. Tables lists what there is, and an id from that list is what TableFormat
// takes to fetch the rows of one table.
const QString Shared = u"*PUBLIC"_s;

} // namespace

namespace RomCatalogue {

QList<RomRecord::TableEntry> Tables(Db::Database &db)
{
    Db::QueryDef query = db.queryDef(u"qrySGVGetROMTable"_s);
    query.setParameter(u"Owner"_s, Shared);
    QList<RomRecord::TableEntry> tables;
    for (Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot); !rows.eof();
         rows.moveNext()) {
        // Without an id the table could not be asked for in TableFormat. The skip still reaches
        // moveNext, which stands in the loop header.
        const QVariant id = rows.value(u"id"_s);
        if (id.isNull())
            continue;
        // A Null reads as an invalid value, whose text is empty.
        tables.append({ id.toString(), rows.value(u"Description"_s).toString(), QString() });
    }
    return tables;
}

QList<RomRecord::FormatRow> TableFormat(Db::Database &db, const QString &tableId)
{
    Db::QueryDef query = db.queryDef(u"qrySGVGetROMTableFormat"_s);
    query.setParameter(u"Owner"_s, Shared);
    query.setParameter(u"TableId"_s, tableId);
    QList<RomRecord::FormatRow> format;
    for (Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot); !rows.eof();
         rows.moveNext()) {
        RomRecord::FormatRow row;
        row.MeasuredValue = rows.value(u"MeasuredValue"_s).toString();
        const QVariant title = rows.value(u"title"_s);
        // A Null title counts as a movement; a number other than 0 makes a heading.
        row.Title = !title.isNull() && title.toInt() != 0;
        const QVariant normal = rows.value(u"Normal"_s);
        // Null is tested before the conversion so that "no normal value" becomes -1 and stays
        // distinct from a real normal of 0.
        row.Normal = normal.isNull() ? -1 : Vb::cInt(normal);
        format.append(row);
    }
    return format;
}

} // namespace RomCatalogue
