// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientrows.h"

#include "patient/modifiedtime.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace PatientRows {

namespace {
// Reads and writes single-purpose rows through the database handed in, keeping no state between
// calls. The queue and last-patient writes first find out whether their row exists, so repeating
// them adds no second one; the findings rows are inserted without such a check.
const QString LastPatientKey = u"LASTPAT"_s;
}

void queuePersonalChange(Db::Database &db, const QVariant &uid)
{
    Db::Recordset queued
        = db.openRecordset(u"SELECT \"UID\" FROM \"tblQZPersonalChanges\" WHERE \"UID\" = ?"_s,
            Db::RecordsetType::Snapshot, { uid });
    if (queued.hasCurrent())
        return;
    db.execute(u"INSERT INTO \"tblQZPersonalChanges\" (\"UID\") VALUES (?)"_s, { uid });
}

void addFindingsRows(Db::Database &db, const QString &chart)
{
    // Chart "A12" gets the types "A12~P", "A12~OP", "A12~PC" and "A12~ASMT". A second call for the
    // same chart would insert all four again, so it belongs to adding a new patient.
    for (const char *suffix : { "~P", "~OP", "~PC", "~ASMT" }) {
        ModifiedTime stamp;
        stamp.CaptureModifiedTime();
        db.execute(u"INSERT INTO \"tblQZFindings\" (\"Chart\", \"Type\", \"ftModifiedHigh\", "
                   u"\"ftModifiedLow\") VALUES (?, ?, ?, ?)"_s,
            { chart, QString(chart + QLatin1String(suffix)), stamp.GetModifiedHigh(),
                stamp.GetModifiedLow() });
    }
}

void recordLastPatient(Db::Database &db, const QString &chart)
{
    const QDateTime now = Clock::now();
    // The update comes first, and a result of 0 means that no row has the key yet, so the row is
    // inserted instead.
    if (db.execute(u"UPDATE \"tblGeneral\" SET \"Data\" = ?, \"ReplicationModified\" = ? "
                   u"WHERE \"ID\" = ?"_s,
            { chart, now, LastPatientKey })
        == 0) {
        db.execute(u"INSERT INTO \"tblGeneral\" (\"ID\", \"Data\", \"ReplicationModified\") "
                   u"VALUES (?, ?, ?)"_s,
            { LastPatientKey, chart, now });
    }
}

QString lastPatientCaption(Db::Database &db)
{
    Db::Recordset last = db.openRecordset(u"SELECT \"Data\" FROM \"tblGeneral\" WHERE \"ID\" = ?"_s,
        Db::RecordsetType::Snapshot, { LastPatientKey });
    if (!last.hasCurrent())
        return QString();
    const QString chart = last.value(u"Data"_s).toString();
    // Only the chart is kept in the general table. The name is read from the patient row at each
    // call, so a corrected name shows at once.
    Db::Recordset patient = db.openRecordset(
        u"SELECT \"Chart\", \"First\", \"Last\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s,
        Db::RecordsetType::Snapshot, { chart });
    if (!patient.hasCurrent())
        return QString();
    return u"Last patient: "_s + patient.value(u"Chart"_s).toString() + u' '
        + patient.value(u"First"_s).toString() + u' ' + patient.value(u"Last"_s).toString();
}

// An inactive type gives no row, just as an unknown id does, so callers test hasCurrent before
// reading its settings.
Db::Recordset activeAccountType(Db::Database &db, const QString &id)
{
    return db.openRecordset(
        u"SELECT * FROM \"tblAccountType\" WHERE \"Status\" = 1 AND \"ID\" = ?"_s,
        Db::RecordsetType::Snapshot, { id });
}

Db::Recordset activeAccountTypes(Db::Database &db)
{
    return db.openRecordset(
        u"SELECT * FROM \"tblAccountType\" WHERE \"Status\" = 1 ORDER BY \"ID\""_s,
        Db::RecordsetType::Snapshot);
}

} // namespace PatientRows
