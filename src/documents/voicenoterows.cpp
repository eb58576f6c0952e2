// SPDX-License-Identifier: GPL-2.0-or-later
#include "voicenoterows.h"

#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace VoiceNoteRows {

// Opens the recordsets of voice notes: listed() runs a stored query with owner and viewer as
// parameters and returns a forward-only set, while note() binds the key and returns a dynaset,
// whose row can be changed.
Db::Recordset listed(Db::Database &db, const QString &owner, const QString &viewer)
{
    Db::QueryDef query = db.queryDef(u"qryGetVoiceNotes"_s);
    query.setParameter(u"Owner"_s, owner);
    query.setParameter(u"Viewer"_s, viewer);
    return query.openRecordset(Db::RecordsetType::ForwardOnly);
}

Db::Recordset note(Db::Database &db, qint64 key)
{
    return db.openRecordset(u"SELECT * FROM \"tblVoiceNote\" WHERE \"RecordID\" = ?"_s,
        Db::RecordsetType::Dynaset, { key });
}

} // namespace VoiceNoteRows
