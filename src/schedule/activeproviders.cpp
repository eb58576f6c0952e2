// SPDX-License-Identifier: GPL-2.0-or-later
#include "activeproviders.h"

#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace ActiveProviders {

// Runs the stored query qryActiveProviders and copies its rows, in the order the query returns
// them, into a list. Columns are read by position, id then name, so the query's column order
// matters.
QList<Provider> read(Db::Database &db)
{
    QList<Provider> providers;
    Db::Recordset rows
        = db.queryDef(u"qryActiveProviders"_s).openRecordset(Db::RecordsetType::ForwardOnly);
    for (; !rows.eof(); rows.moveNext()) {
        const QVariant name = rows.value(1);
        providers.append({ rows.value(0).toString(), Db::textOf(name) });
    }
    return providers;
}

} // namespace ActiveProviders
