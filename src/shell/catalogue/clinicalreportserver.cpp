// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinicalreportserver.h"

#include "platform/db/database.h"
#include "platform/db/fieldtext.h"

#include <QDate>

using namespace Qt::StringLiterals;

// Produces the visit recap, a text table of the notes stored on one day. Initialize() has to bind
// the database first, and ReportUser must be set before each run because it goes into the
// subtitle. RunVisitRecap() then gets the day, queries, formats the rows and publishes them.
ClinicalReportServer::~ClinicalReportServer() = default;

void ClinicalReportServer::Initialize(Db::Database *publicDatabase, const QString &site)
{
    bind(publicDatabase, site);
}

int ClinicalReportServer::RunVisitRecap()
{
    ReportTable report;
    QDate day;
    if (!startDayReport(u"Visit Recap"_s, report, day))
        return 0;
    report.subtitle += u" for "_s + ReportUser;
    report.captions
        = { u"Time"_s, u"Chart"_s, u"Patient"_s, u"Category"_s, u"Visit type"_s, u"Entered by"_s };
    report.emptyText = u"No notes were stored on this day."_s;
    // The range is half open: from midnight of the day up to, but not including, the next
    // midnight. The LEFT JOIN keeps notes whose chart has no patient row.
    Db::Recordset rs = database().openRecordset(
        u"SELECT n.\"NoteDate\", n.\"Chart\", p.\"Last\", p.\"First\", n.\"Category\", "
        "n.\"VisitType\", n.\"EnteredBy\" FROM \"SG_DSIRTF\" n "
        "LEFT JOIN \"SG_DP\" p ON p.\"Chart\" = n.\"Chart\" "
        "WHERE n.\"NoteDate\" >= ? AND n.\"NoteDate\" < ? ORDER BY n.\"NoteDate\", "
        "n.\"Chart\""_s,
        Db::RecordsetType::Snapshot,
        { QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0)) });
    const auto text = [&](int position) { return Db::textOf(rs.value(position)); };
    for (; !rs.eof(); rs.moveNext()) {
        QString patient = text(2);
        if (!text(3).isEmpty())
            patient += u", "_s + text(3);
        report.rows << QStringList { rs.value(0).toDateTime().toString(u"h:mm AP"_s), text(1),
            patient, text(4), text(5), text(6) };
    }
    publish(report);
    return 1;
}
