// SPDX-License-Identifier: GPL-2.0-or-later
#include "appointmenthistory.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/vb/format.h"
#include "schedule/appointmentrows.h"

using namespace Qt::StringLiterals;

namespace AppointmentHistory {

// Builds a chart's appointment history from one forward-only query, turning each row into a
// BookRow. read() has the shared column reader fill the record, then adds the row's own slot count
// and the text that timeText() makes from the start time. An appointment without a valid time gets
// an empty text.
QString timeText(const QDateTime &apt)
{
    if (!apt.isValid())
        return QString();
    // The 20 characters up to the minutes, and the a/p letter right after.
    const QString full = Vb::format(apt, u"ddd mm-dd-yyyy hh:nn a/p"_s);
    return full.left(20) + full.right(1);
}

QVector<BookRow> read(Db::Database &db, const QString &chart)
{
    // Down the chart-and-time index: the chart's rows only, before the
    // "no date" of 12/31/9999.
    Db::Recordset rows = db.openRecordset(u"SELECT * FROM \"tblAppointment\" WHERE \"Chart\" = ? "
                                          "AND (\"Apt\" < ? OR \"Apt\" IS NULL) "
                                          "ORDER BY CASE WHEN \"Apt\" IS NULL THEN 1 ELSE 0 END, "
                                          "\"Apt\" DESC, \"RecordID\" DESC"_s,
        Db::RecordsetType::ForwardOnly, { chart, QDateTime(QDate(9999, 12, 31), QTime(0, 0)) });
    // Stays empty when the chart has no matching rows.
    QVector<BookRow> history;
    const AppointmentRows::ListedColumns listed(rows);
    // Column positions are looked up once, ahead of the loop, and serve every row.
    const int slot = rows.fieldPosition(u"Slot"_s);
    for (; !rows.eof(); rows.moveNext()) {
        BookRow record;
        AppointmentRows::readListed(rows, listed, record);
        record.Slot = rows.value(slot).toInt();
        // Needs record.Apt, so it must follow readListed().
        record.TimeText = timeText(record.Apt);
        history.append(std::move(record));
    }
    return history;
}

} // namespace AppointmentHistory
