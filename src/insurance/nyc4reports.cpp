// SPDX-License-Identifier: GPL-2.0-or-later
#include "nyc4reports.h"

#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"
#include "platform/vb/format.h"

using namespace Qt::StringLiterals;

namespace NYC4Reports {

// Converts a C-4 report between a row of tblThirdPartyNYC4 and a map keyed by column name, with
// this one table of columns driving both directions. ReadNYC4Record and SaveNYC4Data walk it and
// switch on each column's kind, so a column added here is read and written without touching either
// loop, while a new kind needs a case in both. Chart, NYC4Created and ReplicationModified are not
// in the table: SaveNYC4Data takes them as arguments. For a new report, uniqueStamp has to settle
// the stamp before the row is written.
const QList<Column> &columns()
{
    // Built at the first call and shared from then on. The number closing an option group's entry
    // is its count of options, so 3 admits the codes 0 to 2 and 2 admits 0 and 1; the other kinds
    // leave it at 0.
    static const QList<Column> all {
        { u"NYC4IntervalType"_s, Kind::Option, u"IntervalType"_s, 3 },
        { u"NYC4ProviderType"_s, Kind::Option, u"ProviderType"_s, 3 },
        { u"NYC4WCBPilot"_s, Kind::Check, u"ckWCBPilot"_s },
        { u"NYC4WCBCaseNo"_s, Kind::Text, u"WCBCaseNo"_s },
        { u"NYC4CarrierCaseNo"_s, Kind::Text, u"CarrierCaseNo"_s },
        { u"NYC4InjuryDate"_s, Kind::Date, u"DTPInjuryDate"_s },
        { u"NYC4InjuryTime"_s, Kind::Date, u"DTPInjuryTime"_s },
        { u"NYC4InjuryAddress"_s, Kind::Text, u"InjuryAddress"_s },
        { u"NYC4InjuryHistory"_s, Kind::Text, u"InjuryHistory"_s },
        { u"NYC4InjuryPreexisting"_s, Kind::Text, u"InjuryPreexisting"_s },
        { u"NYC4ExamDate"_s, Kind::Date, u"DTPExamDate"_s },
        { u"NYC4FirstTreatmentDate"_s, Kind::Date, u"DTPFirstTreatmentDate"_s },
        { u"NYC4MMI"_s, Kind::Check, u"ckMMI"_s },
        { u"NYC4NextVisitDate"_s, Kind::Date, u"DTPNextVisitDate"_s },
        { u"NYC4AuthRequired"_s, Kind::Check, u"ckAuthRequired"_s },
        { u"NYC4DescribeTreatment"_s, Kind::Text, u"DescribeTreatment"_s },
        { u"NYC4Impairment"_s, Kind::Check, u"ckImpairment"_s },
        { u"NYC4DescribeImpairment"_s, Kind::Text, u"DescribeImpairment"_s },
        { u"NYC4FirstDisabilityDate"_s, Kind::Date, u"DTPFirstDisabilityDate"_s },
        { u"NYC4PatientWorking"_s, Kind::Check, u"ckPatientWorking"_s },
        { u"NYC4PatientDisabled"_s, Kind::Check, u"ckPatientDisabled"_s },
        { u"NYC4DisabilityType"_s, Kind::Option, u"DisabilityType"_s, 2 },
        { u"NYC4PercentLoss"_s, Kind::Percent, u"PercentLoss"_s },
        { u"NYC4PatientCanWork"_s, Kind::Check, u"ckPatientCanWork"_s },
        { u"NYC4InjuryWasCause"_s, Kind::Check, u"ckInjuryWasCause"_s },
        { u"NYC4DescribeWorkCapacity"_s, Kind::Text, u"DescribeWorkCapacity"_s },
    };
    return all;
}

QList<Entry> OpenNC4Set(Db::Database &db, const QString &chart)
{
    // On the (Chart, NYC4Created) index; two reports of one second keep
    // the order they were added in.
    Db::Recordset rows = db.openRecordset(
        u"SELECT \"RecordID\", \"NYC4Created\" FROM \"tblThirdPartyNYC4\" WHERE \"Chart\" = ? "
        "ORDER BY \"NYC4Created\" DESC, \"RecordID\" DESC"_s,
        Db::RecordsetType::Snapshot, { chart });
    QList<Entry> entries;
    // The positions 0 and 1 follow the order of the SELECT list and must change with it. A chart
    // without reports gives an empty list.
    for (; !rows.eof(); rows.moveNext())
        entries.append({ rows.value(0).toInt(), rows.value(1).toDateTime() });
    return entries;
}

Db::Recordset reportRow(Db::Database &db, qint32 recordId)
{
    // The same query as in storedReport, but as a Dynaset, because NYC4Record adds and edits
    // through the recordset returned here.
    return db.openRecordset(u"SELECT * FROM \"tblThirdPartyNYC4\" WHERE \"RecordID\" = ?"_s,
        Db::RecordsetType::Dynaset, { recordId });
}

Db::Recordset storedReport(Db::Database &db, qint32 recordId)
{
    return db.openRecordset(u"SELECT * FROM \"tblThirdPartyNYC4\" WHERE \"RecordID\" = ?"_s,
        Db::RecordsetType::Snapshot, { recordId });
}

QVariantMap ReadNYC4Record(const Db::Recordset &row)
{
    QVariantMap report;
    for (const Column &column : columns()) {
        const QVariant stored = row.value(column.name);
        switch (column.kind) {
        case Kind::Option: {
            bool number = false;
            // A failed conversion also yields 0, which is a real option's code, so the flag
            // decides instead of the number. A Null never sets the flag and ends as -1 too. In a
            // group of 3, a stored " 2 " gives 2, while "3", "x" and an empty text give -1.
            const int code = stored.isNull() ? -1 : stored.toString().trimmed().toInt(&number);
            report.insert(column.name, number && code >= 0 && code < column.options ? code : -1);
            break;
        }
        case Kind::Check:
            // Tested as a double, so a fraction such as 0.5 counts as checked, where a conversion
            // to a whole number could lose it. A stored -1 gives 1; a text that is no number
            // converts to 0 and gives a clear box.
            report.insert(column.name,
                !stored.isNull() && stored.toString().trimmed() != u"0"_s && stored.toDouble() != 0
                    ? 1
                    : 0);
            break;
        case Kind::Text:
            report.insert(column.name, Db::textOf(stored));
            break;
        case Kind::Date:
            // A value that does not convert to a valid date-time is handed on as no date, the same
            // as a Null, so the page never receives an invalid QDateTime.
            report.insert(column.name,
                stored.isNull() || !stored.toDateTime().isValid() ? QVariant()
                                                                  : QVariant(stored.toDateTime()));
            break;
        case Kind::Percent:
            report.insert(column.name, stored.isNull() ? 0 : stored.toInt());
            break;
        }
    }
    return report;
}

void SaveNYC4Data(Db::Recordset &row, const QString &chart, const QDateTime &created,
    const QVariantMap &report, const QDateTime &now)
{
    row.setValue(u"Chart"_s, chart);
    row.setValue(u"ReplicationModified"_s, now);
    row.setValue(u"NYC4Created"_s, created);
    for (const Column &column : columns()) {
        // A column absent from the map arrives as a null value and is still written: a check as 0,
        // a text as empty, a date as Null, a percent as 0. Only an option group is left alone. The
        // map must therefore hold the whole report, not just the edited columns.
        const QVariant value = report.value(column.name);
        switch (column.kind) {
        case Kind::Option:
            // Nothing chosen: the stored code (or the table's default) stays.
            if (value.isNull() || value.toInt() < 0)
                continue;
            row.setValue(column.name, value.toInt());
            break;
        case Kind::Check:
            row.setValue(column.name, value.toInt() != 0 ? 1 : 0);
            break;
        case Kind::Text: {
            // An empty box is an empty text, never Null (a null QString binds as Null).
            const QString text = value.toString();
            row.setValue(column.name, text.isNull() ? u""_s : text);
            break;
        }
        case Kind::Date:
            row.setValue(column.name,
                value.isNull() || !value.toDateTime().isValid() ? QVariant()
                                                                : QVariant(value.toDateTime()));
            break;
        case Kind::Percent:
            // The range is enforced on writing only; ReadNYC4Record passes on whatever number is
            // stored. A map value of 150 goes into the row as 100, and -5 as 0.
            row.setValue(column.name, qBound(0, value.toInt(), 100));
            break;
        }
    }
}

QDateTime uniqueStamp(Db::Database &db, const QString &chart, const QDateTime &wanted)
{
    QDateTime stamp = wanted;
    // Rebuilding the time from hour, minute and second drops the milliseconds, so 10:15:30.250
    // becomes 10:15:30. The query below compares for equality and would miss a report stamped in
    // the same second if the fraction stayed.
    stamp.setTime(QTime(wanted.time().hour(), wanted.time().minute(), wanted.time().second()));
    // One query for each second tried. With 10:15:30 and 10:15:31 taken in this chart, the third
    // pass returns 10:15:32. Reports of other charts do not count, so the same stamp may occur in
    // several charts.
    for (;;) {
        Db::Recordset taken = db.openRecordset(
            u"SELECT \"RecordID\" FROM \"tblThirdPartyNYC4\" WHERE \"Chart\" = ? AND "
            "\"NYC4Created\" = ?"_s,
            Db::RecordsetType::Snapshot, { chart, stamp });
        if (taken.eof())
            return stamp;
        stamp = stamp.addSecs(1);
    }
}

QString stampText(const QDateTime &created)
{
    return Vb::format(created, u"General Date"_s);
}

} // namespace NYC4Reports
