// SPDX-License-Identifier: GPL-2.0-or-later
#include "userrows.h"

#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace UserRows {

QList<ListedUser> listed(Db::Database &db)
{
    Db::QueryDef query = db.queryDef(u"qryUsers"_s);
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::ForwardOnly);
    QList<ListedUser> users;
    for (; !rows.eof(); rows.moveNext())
        users.append({ Db::textOf(rows, u"id"_s), Db::textOf(rows, u"Name"_s) });
    return users;
}

} // namespace UserRows
