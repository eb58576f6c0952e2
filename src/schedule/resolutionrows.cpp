// SPDX-License-Identifier: GPL-2.0-or-later
#include "resolutionrows.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"
#include "schedule/clslogitem.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace ResolutionRows {

namespace {

// Reads and writes the rows behind the resolution dialog. loadVisit() keeps the appointment's row
// as it was read in Visit::shown, and save() later merges against it, so a visit must be loaded
// before it can be saved. Inside one transaction, save() first writes the log entry and then
// points the appointment to it.
const QString Source = u"frmAppointmentResolution"_s;
const QString OneRow = u"SELECT * FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s;

QDateTime dateOrInvalid(const QVariant &value)
{
    // Null becomes an invalid QDateTime, which callers can test with isValid().
    return value.isNull() ? QDateTime() : value.toDateTime();
}

} // namespace

std::optional<Visit> loadVisit(Db::Database &db, qint32 recordId)
{
    Db::QueryDef query = db.queryDef(u"qryVisit"_s);
    query.setParameter(u"id"_s, recordId);
    const Db::Recordset row = query.openRecordset(Db::RecordsetType::Snapshot);
    if (row.eof())
        return std::nullopt;
    Visit visit;
    // Remembered from the row as read, since the merge in save() needs these values to tell what
    // others changed.
    visit.shown.remember(row);
    visit.recordId = recordId;
    visit.log = row.value(u"Log"_s);
    const QVariant chart = row.value(u"Chart"_s);
    visit.chart = Db::textOf(chart);
    const QVariant name = row.value(u"Name"_s);
    visit.name = Db::textOf(name);
    visit.status = row.value(u"Status"_s).toInt();
    visit.apt = dateOrInvalid(row.value(u"Apt"_s));
    return visit;
}

QList<GlossaryAction> glossary(Db::Database &db, int type)
{
    Db::QueryDef query = db.queryDef(u"qryLogGlossary"_s);
    query.setParameter(u"Type"_s, type);
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot);
    QList<GlossaryAction> actions;
    for (; !rows.eof(); rows.moveNext()) {
        const QVariant text = rows.value(u"Text"_s);
        actions.append({ Db::textOf(text), rows.value(u"Action"_s).toInt() });
    }
    return actions;
}

void save(Db::Database &db, Db::Workspace &workspace, clsLogItem &entry, const Visit &visit,
    std::optional<int> status)
{
    // The entry is an object in memory that a rollback does not reach, so a copy is kept and put
    // back by the guard on every exit by exception.
    const clsLogItem before = entry;
    auto restore = qScopeGuard([&] { entry = before; });
    Db::TransactionGuard transaction(workspace);
    // Comes before the appointment's row is written, because a new entry has its Created key only
    // after this call, and Log takes that key below.
    entry.Update();
    // Another workstation that resolved the appointment meanwhile started
    // a log entry of its own: this one must not cut it off.
    Db::Recordset row = db.openRecordset(OneRow, Db::RecordsetType::Dynaset, { visit.recordId });
    if (row.eof())
        throw SpinologError(ErrorNumber::RecordDeleted,
            u"The appointment has been deleted by another workstation."_s, Source);
    row.setLockEdits(false);
    row.edit();
    // A working copy, as the visit is const and stays as it was read.
    RowMerge shown = visit.shown;
    shown.merge(row, [&] {
        // Without a status the field is not set at all, so the stored one stays.
        if (status)
            row.setValue(u"Status"_s, *status);
        row.setValue(u"Log"_s, entry.Created());
        row.setValue(u"ReplicationModified"_s, Clock::now());
    });
    row.update();
    transaction.commit();
    // Dismissed only after the commit, so that a commit that throws still puts the entry back.
    restore.dismiss();
}

} // namespace ResolutionRows
