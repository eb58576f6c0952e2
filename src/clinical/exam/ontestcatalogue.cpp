// SPDX-License-Identifier: GPL-2.0-or-later
#include "ontestcatalogue.h"

#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace OnTestCatalogue {

// Reads the public test catalogue through one of two saved queries into a plain list, row by row,
// in the order the query returns them. The list is complete before it is returned and does not
// depend on the recordset.
QList<Test> Tests(Db::Database &db, bool grouped)
{
    Db::QueryDef query
        = db.queryDef(grouped ? u"qrySGVGetONTestsByGroup"_s : u"qrySGVGetONTests"_s);
    query.setParameter(u"Owner"_s, u"*PUBLIC"_s);
    if (grouped)
        query.setParameter(u"GroupID"_s, u"*"_s);
    QList<Test> tests;
    for (Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot); !rows.eof();
         rows.moveNext()) {
        Test test;
        // Only the grouped query is asked for these columns; otherwise both group texts stay
        // empty.
        if (grouped) {
            test.groupId = Db::textOf(rows, u"GroupID"_s);
            test.groupDesc = Db::textOf(rows, u"GroupDesc"_s);
        }
        test.id = Db::textOf(rows, u"id"_s);
        test.description = Db::textOf(rows, u"Description"_s);
        const QVariant type = rows.value(u"Type"_s);
        test.type = type.isNull() ? 0 : type.toInt();
        test.format = Db::textOf(rows, u"Format"_s);
        tests.append(test);
    }
    return tests;
}

} // namespace OnTestCatalogue
