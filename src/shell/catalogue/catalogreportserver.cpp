// SPDX-License-Identifier: GPL-2.0-or-later
#include "catalogreportserver.h"

#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "shell/catalogue/cataloguerows.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

// Builds report tables from the bound database and hands each to publish once it is complete. The
// attorney, diagnosis and employer lists share runMasterList, which takes captions and fields from
// the catalogue description and strips the ampersands that mark shortcut letters; the patient
// list, the day schedule and the appointment log run SQL of their own. Initialize has to bind the
// database before any of them runs. Only the day schedule can stop early, with result 0, before it
// queries anything.
QString plainCaption(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

} // namespace

CatalogReportServer::~CatalogReportServer() = default;

void CatalogReportServer::Initialize(
    Db::Database *publicDatabase, Db::Database *, const QString &site)
{
    // Only the public database and the site are bound; the system database is accepted but not
    // used.
    bind(publicDatabase, site);
}

int CatalogReportServer::runMasterList(const QString &title, const CatalogueTable &table)
{
    const CatalogueRows rows(database(), table);
    ReportTable report;
    report.title = title;
    report.subtitle = printedLine();
    // One column list drives both the captions and the cells, so they stay aligned; the rows keep
    // the order that load() gives them.
    const QList<CatalogueColumn> columns = table.printedColumns();
    for (const CatalogueColumn &column : columns)
        report.captions << plainCaption(column.caption);
    for (const QVariantMap &entry : rows.load()) {
        QStringList cells;
        for (const CatalogueColumn &column : columns)
            cells << Db::textOf(entry.value(column.field));
        report.rows << cells;
    }
    publish(report);
    // An empty catalogue is published as well and also counts as a produced report.
    return 1;
}

int CatalogReportServer::RunAttorneyMasterList()
{
    return runMasterList(u"Attorney Master List"_s, OfficeCatalogues::attorneys());
}

int CatalogReportServer::RunDiagnosisMasterList()
{
    return runMasterList(u"Diagnosis Master List"_s, OfficeCatalogues::diagnoses());
}

int CatalogReportServer::RunEmployerMasterList()
{
    return runMasterList(u"Employer Master List"_s, OfficeCatalogues::employers());
}

int CatalogReportServer::RunPatientMasterList()
{
    ReportTable report;
    report.title = u"Patient Master List"_s;
    report.subtitle = printedLine();
    report.captions
        = { u"Chart"_s, u"Name"_s, u"Status"_s, u"Birth date"_s, u"Home phone"_s, u"Work phone"_s };
    // Chart comes last in the sort order, so patients of the same name keep a steady order.
    Db::Recordset rs = database().openRecordset(
        u"SELECT \"Chart\", \"Last\", \"First\", \"MI\", \"Status\", \"DOB\", "
        "\"HPhone\", \"WPhone\" FROM \"SG_DP\" ORDER BY \"Last\", \"First\", \"Chart\""_s,
        Db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        // Last "Smith", First "Ann" and MI "B" give "Smith, Ann B"; without a first name the
        // result is "Smith B", as the comma comes only with the first name.
        QString name = Db::textOf(rs.value(u"Last"_s));
        const QString first = Db::textOf(rs.value(u"First"_s));
        if (!first.isEmpty())
            name += u", "_s + first;
        const QString middle = Db::textOf(rs.value(u"MI"_s));
        if (!middle.isEmpty())
            name += QLatin1Char(' ') + middle;
        const QVariant birth = rs.value(u"DOB"_s);
        // The cells must follow the order of the six captions. A Null birth date leaves its cell
        // empty, so the later cells do not shift.
        report.rows << QStringList { Db::textOf(rs.value(u"Chart"_s)), name,
            Db::textOf(rs.value(u"Status"_s)),
            birth.isNull() ? QString() : birth.toDate().toString(u"MM/dd/yyyy"_s),
            Db::textOf(rs.value(u"HPhone"_s)), Db::textOf(rs.value(u"WPhone"_s)) };
    }
    publish(report);
    return 1;
}

int CatalogReportServer::RunAppointmentScheduleReport()
{
    ReportTable report;
    QDate day;
    // The day comes back through the last argument; a false result ends the run before the query
    // and publishes nothing.
    if (!startDayReport(u"Appointment Schedule"_s, report, day))
        return 0;
    report.captions
        = { u"Time"_s, u"Provider"_s, u"Chart"_s, u"Patient"_s, u"Slots"_s, u"Remarks"_s };
    report.emptyText = u"No appointments on this day."_s;
    // Blackout markers block the book; they are not appointments.
    Db::Recordset rs = database().openRecordset(
        u"SELECT \"Apt\", \"Provider\", \"Chart\", \"Name\", \"Slot\", \"Remarks\" "
        "FROM \"tblAppointment\" WHERE \"Apt\" >= ? AND \"Apt\" < ? "
        "AND COALESCE(\"Chart\", '') <> ? ORDER BY \"Apt\", \"Provider\""_s,
        Db::RecordsetType::Snapshot,
        { QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0)), u"%%Blackout"_s });
    // The range runs from midnight up to, but not including, the next midnight, so 11:59 PM is
    // listed and 12:00 AM of the next day is not. A Null Chart is compared as empty text, since a
    // plain <> on Null would drop that appointment.
    for (; !rs.eof(); rs.moveNext()) {
        report.rows << QStringList { rs.value(u"Apt"_s).toDateTime().toString(u"h:mm AP"_s),
            Db::textOf(rs.value(u"Provider"_s)), Db::textOf(rs.value(u"Chart"_s)),
            Db::textOf(rs.value(u"Name"_s)), Db::textOf(rs.value(u"Slot"_s)),
            Db::textOf(rs.value(u"Remarks"_s)) };
    }
    publish(report);
    return 1;
}

int CatalogReportServer::RunAppointmentLog(
    const QString &chart, const QDateTime &last, const QDateTime &first, const QVariant &)
{
    ReportTable report;
    report.title = u"Appointment Log"_s;
    report.subtitle = chart + u"  -  "_s + printedLine();
    report.captions = { u"Appointment"_s, u"Provider"_s, u"Status"_s, u"Slots"_s, u"Remarks"_s };
    report.emptyText = u"No appointments."_s;
    // From the start of the earlier day to the end of the later one.
    QDate from = first.isValid() ? first.date() : QDate();
    QDate to = last.isValid() ? last.date() : QDate();
    // The days may come in either order: 10 March and 3 March are swapped so that the range starts
    // on the 3rd. With one side open there is nothing to swap.
    if (from.isValid() && to.isValid() && to < from)
        std::swap(from, to);
    // An open side gets a far-off date instead of a different query, so the SQL and its three
    // bound values keep one form.
    const QDateTime lower
        = from.isValid() ? QDateTime(from, QTime(0, 0)) : QDateTime(QDate(100, 1, 1), QTime(0, 0));
    // The upper bound is exclusive, hence the added day: a range to 10 March ends before midnight
    // of 11 March and so includes the whole of the 10th.
    const QDateTime upper = to.isValid() ? QDateTime(to.addDays(1), QTime(0, 0))
                                         : QDateTime(QDate(9999, 12, 31), QTime(0, 0));
    // The position in the list is the stored status number, so the order must not change: 0 is
    // Open, 4 is Missed, and 1, 6 and 7 all print as Kept.
    const QStringList statuses = { u"Open"_s, u"Kept"_s, u"Signed in"_s, u"Rescheduled"_s,
        u"Missed"_s, u"Staff error"_s, u"Kept"_s, u"Kept"_s };
    // RecordID settles the order of appointments that start at the same time.
    Db::Recordset rs = database().openRecordset(
        u"SELECT \"Apt\", \"Provider\", \"Status\", \"Slot\", \"Remarks\" "
        "FROM \"tblAppointment\" WHERE \"Chart\" = ? AND \"Apt\" >= ? "
        "AND \"Apt\" < ? ORDER BY \"Apt\", \"RecordID\""_s,
        Db::RecordsetType::Snapshot, { chart, lower, upper });
    for (; !rs.eof(); rs.moveNext()) {
        // A Null status becomes 0 and prints as Open. A number outside 0 to 7 is printed as it is,
        // so 9 gives "9".
        const int status = rs.value(u"Status"_s).toInt();
        report.rows << QStringList { rs.value(u"Apt"_s).toDateTime().toString(
                                         u"MM/dd/yyyy h:mm AP"_s),
            Db::textOf(rs.value(u"Provider"_s)),
            status >= 0 && status < statuses.size() ? statuses.at(status) : QString::number(status),
            Db::textOf(rs.value(u"Slot"_s)), Db::textOf(rs.value(u"Remarks"_s)) };
    }
    publish(report);
    return 1;
}
