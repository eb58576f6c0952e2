// SPDX-License-Identifier: GPL-2.0-or-later
#include "nyc4record.h"

#include "insurance/nyc4reports.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

namespace {

// Moves C-4 reports between their table rows and the maps of NYC4Reports, keeping for a RecordID
// the row as it was last read or written here. read and insert put a row into that memory, update
// merges against it and then renews it, and remove drops it. A report is therefore to be read or
// inserted through the same object before it is updated. A row found missing by read or update
// ends in this function's exception.
[[noreturn]] void gone(const QString &name, const QString &what)
{
    throw SpinologError(ErrorNumber::NoCurrentRecord, u"The New York C4 form of "_s + name + what,
        u"frmPatInsCarrier"_s);
}

} // namespace

QString NYC4Record::leaveQuestion()
{
    return u"Save changes to current New York C4 form?"_s;
}

QVariantMap NYC4Record::read(Db::Database &db, qint32 recordId, const QString &name)
{
    const Db::Recordset row = NYC4Reports::reportRow(db, recordId);
    if (!row.hasCurrent())
        gone(name, u" is no longer stored: it was deleted on another workstation."_s);
    // The stored version first: the values are read after it.
    m_shown[recordId].remember(row);
    return NYC4Reports::ReadNYC4Record(row);
}

qint32 NYC4Record::insert(Db::Database &db, const QString &chart, const QDateTime &wanted,
    const QVariantMap &report, QDateTime &stamp)
{
    // A stamp another report of the chart has takes the next second.
    stamp = NYC4Reports::uniqueStamp(db, chart, wanted);
    Db::Recordset row = NYC4Reports::reportRow(db, -1);
    row.addNew();
    NYC4Reports::SaveNYC4Data(row, chart, stamp, report, Clock::nowToTheSecond());
    row.update();
    // update() alone does not settle which row is current; moving to the one just written makes
    // the RecordID, and the version remembered below, those of the new report.
    row.setBookmark(row.lastModified());
    const qint32 added = row.value(u"RecordID"_s).toInt();
    // Remembered as after a read, so the new report can be updated without reading it again.
    m_shown[added].remember(row);
    return added;
}

void NYC4Record::update(Db::Database &db, qint32 recordId, const QString &chart,
    const QDateTime &created, const QVariantMap &report, const QString &name)
{
    const QDateTime now = Clock::nowToTheSecond();
    Db::Recordset row = NYC4Reports::reportRow(db, recordId);
    if (!row.hasCurrent())
        gone(name, u" was deleted on another workstation: your changes were not saved."_s);
    // Merged with another workstation's save since the report was read; a
    // field both changed is refused.
    RowMerge &shown = m_shown[recordId];
    row.setLockEdits(false);
    row.edit();
    // The callback writes the page's values into the row while the merge compares with the
    // remembered version. A refusal throws from here, so the row's update below is not reached.
    shown.merge(row, [&] { NYC4Reports::SaveNYC4Data(row, chart, created, report, now); });
    row.update();
    // Comes after the update: when that throws, the next try still merges against the version the
    // user was shown.
    shown.savedAsWritten();
}

void NYC4Record::remove(Db::Database &db, qint32 recordId)
{
    db.execute(u"DELETE FROM \"tblThirdPartyNYC4\" WHERE \"RecordID\" = ?"_s, { recordId });
    // Dropped only once the delete has gone through; if it throws, the report stays remembered.
    m_shown.remove(recordId);
}
