// SPDX-License-Identifier: GPL-2.0-or-later
#include "diagnosiscounterrows.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace DiagnosisCounterRows {

// Fetches a single row by sorting on EnteredOn and then RecordID, both descending: of two counters
// entered at the same moment, RecordID 8 wins over 7.
Db::Recordset newest(Db::Database &db, const QString &chart)
{
    return db.openRecordset(u"SELECT * FROM \"tblVisitCounter\" WHERE \"Chart\" = ? AND "
                            "\"Type\" = 2 ORDER BY \"EnteredOn\" DESC, \"RecordID\" DESC LIMIT 1"_s,
        Db::RecordsetType::Snapshot, { chart });
}

} // namespace DiagnosisCounterRows
