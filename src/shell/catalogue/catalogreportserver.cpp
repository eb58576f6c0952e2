// SPDX-License-Identifier: GPL-2.0-or-later
#include "catalogreportserver.h"

#include "platform/db/database.h"
#include "shell/catalogue/cataloguerows.h"

#include <QDate>

namespace {

QString shownText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QString plainCaption(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

} // namespace

CatalogReportServer::~CatalogReportServer() = default;

void CatalogReportServer::Initialize(
    Db::Database *publicDatabase, Db::Database *, const QString &site)
{
    bind(publicDatabase, site);
}

int CatalogReportServer::runMasterList(const QString &title, const CatalogueTable &table)
{
    const CatalogueRows rows(database(), table);
    ReportTable report;
    report.title = title;
    report.subtitle = printedLine();
    const QList<CatalogueColumn> columns = table.printedColumns();
    for (const CatalogueColumn &column : columns)
        report.captions << plainCaption(column.caption);
    for (const QVariantMap &entry : rows.load()) {
        QStringList cells;
        for (const CatalogueColumn &column : columns)
            cells << shownText(entry.value(column.field));
        report.rows << cells;
    }
    publish(report);
    return 1;
}

int CatalogReportServer::RunAttorneyMasterList()
{
    return runMasterList(QStringLiteral("Attorney Master List"), OfficeCatalogues::attorneys());
}

int CatalogReportServer::RunDiagnosisMasterList()
{
    return runMasterList(QStringLiteral("Diagnosis Master List"), OfficeCatalogues::diagnoses());
}

int CatalogReportServer::RunEmployerMasterList()
{
    return runMasterList(QStringLiteral("Employer Master List"), OfficeCatalogues::employers());
}

int CatalogReportServer::RunPatientMasterList()
{
    ReportTable report;
    report.title = QStringLiteral("Patient Master List");
    report.subtitle = printedLine();
    report.captions = { QStringLiteral("Chart"), QStringLiteral("Name"), QStringLiteral("Status"),
        QStringLiteral("Birth date"), QStringLiteral("Home phone"), QStringLiteral("Work phone") };
    Db::Recordset rs = database().openRecordset(
        QStringLiteral(
            "SELECT \"Chart\", \"Last\", \"First\", \"MI\", \"Status\", \"DOB\", "
            "\"HPhone\", \"WPhone\" FROM \"SG_DP\" ORDER BY \"Last\", \"First\", \"Chart\""),
        Db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        QString name = shownText(rs.value(QStringLiteral("Last")));
        const QString first = shownText(rs.value(QStringLiteral("First")));
        if (!first.isEmpty())
            name += QStringLiteral(", ") + first;
        const QString middle = shownText(rs.value(QStringLiteral("MI")));
        if (!middle.isEmpty())
            name += QLatin1Char(' ') + middle;
        const QVariant birth = rs.value(QStringLiteral("DOB"));
        report.rows << QStringList { shownText(rs.value(QStringLiteral("Chart"))), name,
            shownText(rs.value(QStringLiteral("Status"))),
            birth.isNull() ? QString() : birth.toDate().toString(QStringLiteral("MM/dd/yyyy")),
            shownText(rs.value(QStringLiteral("HPhone"))),
            shownText(rs.value(QStringLiteral("WPhone"))) };
    }
    publish(report);
    return 1;
}

int CatalogReportServer::RunAppointmentScheduleReport()
{
    ReportTable report;
    QDate day;
    if (!startDayReport(QStringLiteral("Appointment Schedule"), report, day))
        return 0;
    report.captions = { QStringLiteral("Time"), QStringLiteral("Provider"), QStringLiteral("Chart"),
        QStringLiteral("Patient"), QStringLiteral("Slots"), QStringLiteral("Remarks") };
    report.emptyText = QStringLiteral("No appointments on this day.");
    // Blackout markers block the book; they are not appointments.
    Db::Recordset rs = database().openRecordset(
        QStringLiteral("SELECT \"Apt\", \"Provider\", \"Chart\", \"Name\", \"Slot\", \"Remarks\" "
                       "FROM \"tblAppointment\" WHERE \"Apt\" >= ? AND \"Apt\" < ? "
                       "AND COALESCE(\"Chart\", '') <> ? ORDER BY \"Apt\", \"Provider\""),
        Db::RecordsetType::Snapshot,
        { QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0)),
            QStringLiteral("%%Blackout") });
    for (; !rs.eof(); rs.moveNext()) {
        report.rows << QStringList {
            rs.value(QStringLiteral("Apt")).toDateTime().toString(QStringLiteral("h:mm AP")),
            shownText(rs.value(QStringLiteral("Provider"))),
            shownText(rs.value(QStringLiteral("Chart"))),
            shownText(rs.value(QStringLiteral("Name"))),
            shownText(rs.value(QStringLiteral("Slot"))),
            shownText(rs.value(QStringLiteral("Remarks")))
        };
    }
    publish(report);
    return 1;
}

int CatalogReportServer::RunAppointmentLog(
    const QString &chart, const QDateTime &last, const QDateTime &first, const QVariant &)
{
    ReportTable report;
    report.title = QStringLiteral("Appointment Log");
    report.subtitle = chart + QStringLiteral("  -  ") + printedLine();
    report.captions = { QStringLiteral("Appointment"), QStringLiteral("Provider"),
        QStringLiteral("Status"), QStringLiteral("Slots"), QStringLiteral("Remarks") };
    report.emptyText = QStringLiteral("No appointments.");
    // From the start of the earlier day to the end of the later one.
    QDate from = first.isValid() ? first.date() : QDate();
    QDate to = last.isValid() ? last.date() : QDate();
    if (from.isValid() && to.isValid() && to < from)
        std::swap(from, to);
    const QDateTime lower
        = from.isValid() ? QDateTime(from, QTime(0, 0)) : QDateTime(QDate(100, 1, 1), QTime(0, 0));
    const QDateTime upper = to.isValid() ? QDateTime(to.addDays(1), QTime(0, 0))
                                         : QDateTime(QDate(9999, 12, 31), QTime(0, 0));
    const QStringList statuses = { QStringLiteral("Open"), QStringLiteral("Kept"),
        QStringLiteral("Signed in"), QStringLiteral("Rescheduled"), QStringLiteral("Missed"),
        QStringLiteral("Staff error"), QStringLiteral("Kept"), QStringLiteral("Kept") };
    Db::Recordset rs = database().openRecordset(
        QStringLiteral("SELECT \"Apt\", \"Provider\", \"Status\", \"Slot\", \"Remarks\" "
                       "FROM \"tblAppointment\" WHERE \"Chart\" = ? AND \"Apt\" >= ? "
                       "AND \"Apt\" < ? ORDER BY \"Apt\", \"RecordID\""),
        Db::RecordsetType::Snapshot, { chart, lower, upper });
    for (; !rs.eof(); rs.moveNext()) {
        const int status = rs.value(QStringLiteral("Status")).toInt();
        report.rows << QStringList { rs.value(QStringLiteral("Apt"))
                                         .toDateTime()
                                         .toString(QStringLiteral("MM/dd/yyyy h:mm AP")),
            shownText(rs.value(QStringLiteral("Provider"))),
            status >= 0 && status < statuses.size() ? statuses.at(status) : QString::number(status),
            shownText(rs.value(QStringLiteral("Slot"))),
            shownText(rs.value(QStringLiteral("Remarks"))) };
    }
    publish(report);
    return 1;
}
