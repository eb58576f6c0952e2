// SPDX-License-Identifier: GPL-2.0-or-later
// The front-desk window: the refresh of its two lists and its two searches,
// through the routines the window runs; the appointment editor's reads when
// it opens and its save of a repeat pattern.
#include "clinic/benchclinic.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "schedule/appointmentrows.h"
#include "schedule/frontdeskfind.h"
#include "schedule/frontdesklists.h"
#include "schedule/modalitylist.h"

#include <QDateTime>
#include <QVariantMap>

namespace BenchClinic {

namespace {

Statement statementOf(const FrontDeskLists::ListQuery &query)
{
    return { query.sql, query.values };
}

// Both lists of the first page as the window loads them (previous days
// shown, every provider, the day's look-ahead), read to the end.
Case deskRefresh(Clinic &clinic)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime from = FrontDeskLists::windowStart(true, now.date());
    const QDateTime thru = FrontDeskLists::windowEnd(now, now.date(), 600);
    const QString all = FrontDeskLists::allProviders();
    const std::vector<Statement> statements {
        statementOf(FrontDeskLists::scheduledQuery(all, from, thru, 1)),
        statementOf(FrontDeskLists::signedInQuery(all, 1)),
    };
    Db::Database *db = &clinic.database();
    auto ours = [=] {
        Db::Recordset scheduled = FrontDeskLists::openScheduled(*db, all, from, thru, 1);
        readRecordset(scheduled);
        Db::Recordset signedIn = FrontDeskLists::openSignedIn(*db, all, 1);
        readRecordset(signedIn);
    };
    return { QStringLiteral("DeskRefresh"), ours, clinic.rawReader(statements), statements };
}

// The name box: "har" in every status.
Case deskFindName(Clinic &clinic)
{
    const Statement statement = findNameQuery(QStringLiteral("Har"), QString());
    Db::Database *db = &clinic.database();
    auto ours = [db] {
        Db::Recordset found;
        QString status = QStringLiteral("All");
        kvFDFindName(*db, QStringLiteral("har"), status, found);
        if (found.isOpen() && found.recordCount() > 0)
            found.moveFirst();
        readRecordset(found);
    };
    return { QStringLiteral("DeskFindName"), ours, clinic.rawReader({ statement }), { statement } };
}

// The number box: one chart as typed, its candidates as the search reads them.
Case deskFindChart(Clinic &clinic)
{
    const FrontDeskFind::ChartSearch search
        = FrontDeskFind::parseChart(averagePatientChart(), QDate::currentDate());
    QVariantMap values { { QStringLiteral("Status"), QStringLiteral("%") } };
    for (int i = 0; i < FrontDeskFind::ChartCandidates; ++i)
        values.insert(QStringLiteral("Chart%1").arg(i + 1), search.candidates.value(i));
    const Statement statement = savedQuery(QStringLiteral("qryFDFindChart"), values);
    Db::Database *db = &clinic.database();
    auto ours = [db] {
        Db::Recordset found;
        QString chart = averagePatientChart();
        kvFDFindChart(*db, chart, QStringLiteral("All"), FrontDeskFind::Chart, found);
        if (found.isOpen() && found.recordCount() > 0)
            found.moveFirst();
        readRecordset(found);
    };
    return { QStringLiteral("DeskFindChart"), ours, clinic.rawReader({ statement }),
        { statement } };
}

QVariantList planIds(const AppointmentPlan &plan)
{
    QVariantList ids;
    for (const PlanLine &line : plan) {
        if (!line.ID.isEmpty() && !ids.contains(line.ID))
            ids.append(line.ID);
    }
    return ids;
}

// What the editor reads when it opens a new appointment of the average
// patient: the active modalities, the office plan with its procedures, and
// the plan of the newest progress note with its procedures.
Case editorOpen(Clinic &clinic)
{
    Db::Database *db = &clinic.database();
    const QString chart = averagePatientChart();
    const AppointmentPlan office = AppointmentRows::loadOfficePlan(*db, chart, false);
    const AppointmentPlan note
        = AppointmentRows::progressNotePlan(*db, chart).value_or(AppointmentPlan());
    const std::vector<Statement> statements {
        { ModalityList::selectStatement(), {} },
        { QStringLiteral("SELECT * FROM \"tblPlan\" WHERE \"Chart\" = ?"), { chart } },
        { AppointmentRows::proceduresStatement(int(planIds(office).size())), planIds(office) },
        savedQuery(QStringLiteral("qryPatientPlanSpinolog"),
            { { QStringLiteral("Chart"), chart },
                { QStringLiteral("Type"), QStringLiteral("P") } }),
        { AppointmentRows::proceduresStatement(int(planIds(note).size())), planIds(note) },
    };
    auto ours = [db, chart] {
        ModalityList modalities;
        modalities.load(*db);
        AppointmentPlan plan = AppointmentRows::loadOfficePlan(*db, chart, false);
        std::optional<AppointmentPlan> notePlan = AppointmentRows::progressNotePlan(*db, chart);
        if (notePlan)
            AppointmentRows::fillProcedures(*db, *notePlan);
    };
    return { QStringLiteral("EditorOpen"), ours, clinic.rawReader(statements), statements };
}

// The editor's save of a repeat pattern: fifteen new appointments and the
// update of the patient's office plan, in one transaction.
Case editorSavePattern(Clinic &clinic)
{
    Db::Database *db = &clinic.database();
    const QString chart = averagePatientChart();
    AppointmentRecord working;
    working.Chart = chart;
    working.Name = QStringLiteral("Bench, Patient");
    working.Provider = QStringLiteral("DOC2");
    working.Slot = 2;
    working.Remarks = QStringLiteral("Pattern visit");
    working.PlanLines = AppointmentRows::loadOfficePlan(*db, chart, false);
    QList<AppointmentRecord> pattern;
    const QDateTime first(QDate::currentDate().addDays(1), QTime(9, 30));
    for (int i = 0; i < 15; ++i) {
        AppointmentRecord appointment = working;
        appointment.Apt = first.addDays(7 * i);
        pattern.append(appointment);
    }
    auto ours = [db, pattern, working] {
        Db::Transaction transaction(*db);
        for (const AppointmentRecord &appointment : pattern)
            AppointmentRows::save(*db, appointment);
        AppointmentRows::saveOfficePlan(*db, working.Chart, working.PlanLines);
        transaction.commit();
    };

    // The same rows through plain prepared statements.
    QString columns;
    QString marks;
    for (int i = 0; i < 8; ++i) {
        columns += QStringLiteral(", \"%1\"").arg(AppointmentRows::planIdColumn(i));
        marks += QStringLiteral(", ?");
    }
    auto insert
        = clinic.prepare(QStringLiteral("INSERT INTO \"tblAppointment\" (\"Apt\", \"Chart\", "
                                        "\"Slot\", \"Provider\", \"Name\", \"Remarks\", "
                                        "\"Status\", \"ReplicationModified\"")
            + columns + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, 0, ?") + marks + u')');
    QString sets;
    for (int i = 0; i < 8; ++i)
        sets += QStringLiteral("\"%1\" = ?, \"%2\" = ?, ")
                    .arg(AppointmentRows::planIdColumn(i), AppointmentRows::planStatusColumn(i));
    auto update = clinic.prepare(QStringLiteral("UPDATE \"tblPlan\" SET ") + sets
        + QStringLiteral("\"ReplicationModified\" = ? WHERE \"Chart\" = ?"));
    QSqlDatabase *raw = &clinic.raw();
    auto rawSave = [raw, insert, update, pattern, working] {
        raw->transaction();
        const QDateTime now = QDateTime::currentDateTime();
        for (const AppointmentRecord &appointment : pattern) {
            QVariantList values { appointment.Apt, appointment.Chart, appointment.Slot,
                appointment.Provider, appointment.Name, appointment.Remarks, now };
            int column = 0;
            for (const PlanLine &line : appointment.PlanLines) {
                if (line.isActive()) {
                    values.append(line.ID);
                    ++column;
                }
            }
            for (; column < 8; ++column)
                values.append(QVariant());
            for (int i = 0; i < values.size(); ++i)
                insert->bindValue(i, rawValue(values.at(i)));
            insert->exec();
        }
        QVariantList values;
        for (const PlanLine &line : working.PlanLines)
            values << (line.ID.isEmpty() ? QVariant() : QVariant(line.ID))
                   << (line.Status.isEmpty() ? QVariant() : QVariant(line.Status));
        values << now << working.Chart;
        for (int i = 0; i < values.size(); ++i)
            update->bindValue(i, rawValue(values.at(i)));
        update->exec();
        raw->commit();
    };
    const std::vector<Statement> statements {
        { QStringLiteral("SELECT * FROM \"tblPlan\" WHERE \"Chart\" = ?"), { chart } },
    };
    return { QStringLiteral("EditorSavePattern"), ours, rawSave, statements };
}

} // namespace

void addScheduleCases(Clinic &clinic, std::vector<Case> &cases)
{
    cases.push_back(deskRefresh(clinic));
    cases.push_back(deskFindName(clinic));
    cases.push_back(deskFindChart(clinic));
    cases.push_back(editorOpen(clinic));
    cases.push_back(editorSavePattern(clinic));
}

} // namespace BenchClinic
