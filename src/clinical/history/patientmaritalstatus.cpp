// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientmaritalstatus.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace PatientMaritalStatus {

namespace {

// Names the column for reading and writing the value. The SQL in read() spells it out again, so
// the two must change together.
const QString Column = u"MARSTAT"_s;

} // namespace

std::optional<QVariant> read(Db::Database &db, const QString &chart)
{
    Db::Recordset row = db.openRecordset(u"SELECT \"MARSTAT\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s,
        Db::RecordsetType::Snapshot, { chart });
    // No row gives nullopt, while a row whose status is null gives a null QVariant, so a caller
    // can tell them apart.
    if (!row.hasCurrent())
        return std::nullopt;
    return row.value(Column);
}

void write(Db::Database &db, const QString &chart, const QVariant &status)
{
    Db::Recordset row = db.openRecordset(
        u"SELECT * FROM \"SG_DP\" WHERE \"Chart\" = ?"_s, Db::RecordsetType::Dynaset, { chart });
    if (row.eof())
        return;
    row.edit();
    row.setValue(Column, status);
    // The stamp goes into the same update as the status, so neither is stored without the other.
    row.setValue(u"ReplicationModified"_s, Clock::now());
    row.update();
}

} // namespace PatientMaritalStatus
