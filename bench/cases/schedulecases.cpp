// SPDX-License-Identifier: GPL-2.0-or-later
// The front-desk window: the refresh of its two lists and its two searches,
// through the routines the window runs; the appointment editor's reads when
// it opens and its save of a repeat pattern; the resolution dialog's reads
// and save, and a blackout's save.
#include "clinic/benchclinic.h"

#include "core/datasession.h"
#include "patient/clspatient.h"
#include "platform/db/workspace.h"
#include "schedule/appointmentcells.h"
#include "schedule/appointmentday.h"
#include "schedule/appointmenthistory.h"
#include "schedule/blackoutranges.h"
#include "schedule/clslogitem.h"
#include "schedule/resolutionrows.h"

#include "patient/frontdeskfind.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "schedule/appointmentrows.h"
#include "schedule/frontdesklists.h"
#include "schedule/modalitylist.h"

#include <QDateTime>
#include <QVariantMap>

#include <benchmark/benchmark.h>

#include <optional>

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

// An appointment of the average patient tomorrow at 9:00 with a 4 KB
// follow-up log: its RecordID.
qint32 appointmentWithLog(Clinic &clinic, const QDateTime &logKey)
{
    Db::Database &db = clinic.database();
    const QString chart = averagePatientChart();
    const QDateTime apt(QDate::currentDate().addDays(1), QTime(9, 0));
    QString text;
    while (text.size() < 4096)
        text += QStringLiteral("Mon, 12-14 10:00 am\nCalled patient, will call back\n\n");
    db.execute(QStringLiteral("INSERT INTO \"tblLog\" (\"Created\", \"Chart\", \"Category\", "
                              "\"Text\") VALUES (?, ?, 1, ?)"),
        { logKey, chart, text });
    db.execute(QStringLiteral("INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", \"Apt\", "
                              "\"Slot\", \"Provider\", \"Status\", \"Log\") "
                              "VALUES (?, 'Bench, Patient', ?, 1, 'DOC', 0, ?)"),
        { chart, apt, logKey });
    Db::Recordset id = db.openRecordset(
        QStringLiteral("SELECT \"RecordID\" FROM \"tblAppointment\" WHERE \"Chart\" = ? AND "
                       "\"Apt\" = ?"),
        Db::RecordsetType::ForwardOnly, { chart, apt });
    return id.value(0).toInt();
}

// The resolution dialog of an appointment with a 4 KB log: what it reads
// (the appointment, its log entry, the staff actions, the patient's
// personal and financial rows) and its save (the log entry and the
// appointment, one transaction).
Case resolveAppointment(Clinic &clinic)
{
    Db::Database *db = &clinic.database();
    Db::Workspace *workspace = DataSession::current()->gWorkspace.get();
    const QDateTime logKey(QDate(2020, 1, 6), QTime(8, 0));
    const qint32 id = appointmentWithLog(clinic, logKey);
    const QString chart = averagePatientChart();
    auto ours = [db, workspace, id] {
        std::optional<ResolutionRows::Visit> visit = ResolutionRows::loadVisit(*db, id);
        clsLogItem entry(db);
        entry.setCreated(visit->log);
        const QList<ResolutionRows::GlossaryAction> actions = ResolutionRows::glossary(*db, 1);
        clsPatient patient;
        patient.setChart(visit->chart);
        const QString shown = patient.FullName() + patient.HPhone() + patient.WPhone();
        benchmark::DoNotOptimize(shown);
        benchmark::DoNotOptimize(patient.TBalance());
        entry.setText(entry.Text().left(4000) + actions.value(0).text);
        ResolutionRows::save(*db, *workspace, entry, *visit, std::nullopt);
    };
    const std::vector<Statement> reads {
        savedQuery(QStringLiteral("qryVisit"), { { QStringLiteral("id"), id } }),
        savedQuery(QStringLiteral("qryLogItem"), { { QStringLiteral("Created"), logKey } }),
        savedQuery(QStringLiteral("qryLogGlossary"), { { QStringLiteral("Type"), 1 } }),
        savedQuery(QStringLiteral("qryPatientPersonal"), { { QStringLiteral("Chart"), chart } }),
        savedQuery(QStringLiteral("qryPatientFinancial"), { { QStringLiteral("Chart"), chart } }),
    };
    auto rawReads = clinic.rawReader(reads);
    auto log = clinic.prepare(QStringLiteral(
        "UPDATE \"tblLog\" SET \"Text\" = ?, \"ReplicationModified\" = ? WHERE \"Created\" = ?"));
    auto appointment = clinic.prepare(
        QStringLiteral("UPDATE \"tblAppointment\" SET \"Log\" = ?, \"ReplicationModified\" = ? "
                       "WHERE \"RecordID\" = ?"));
    QSqlDatabase *raw = &clinic.raw();
    const QString text = QString(4000, u'x') + QStringLiteral("Called patient, will call back");
    auto rawResolve = [=] {
        rawReads();
        raw->transaction();
        const QVariant now = rawValue(QDateTime::currentDateTime());
        log->bindValue(0, text);
        log->bindValue(1, now);
        log->bindValue(2, rawValue(logKey));
        log->exec();
        appointment->bindValue(0, rawValue(logKey));
        appointment->bindValue(1, now);
        appointment->bindValue(2, id);
        appointment->exec();
        raw->commit();
    };
    return { QStringLiteral("ResolveAppointment"), ours, rawResolve, reads };
}

// A provider's day with ten active markers (five one-row blackouts of an
// hour's quarters, five more ranges' ends) blacked out from 8:00 to 17:00:
// the ten switched off and a new range added, one transaction. Each run
// starts from the ten markers again (not timed).
Case blackoutSave(Clinic &clinic)
{
    Db::Database *db = &clinic.database();
    Db::Workspace *workspace = DataSession::current()->gWorkspace.get();
    const QDate day = QDate::currentDate().addDays(3);
    const QString provider = QStringLiteral("DOC2");
    const QDateTime from(day, QTime(8, 0));
    const QDateTime through(day, QTime(17, 0));
    auto markersAgain = [db, day, provider] {
        db->execute(QStringLiteral("DELETE FROM \"tblAppointment\" WHERE \"Chart\" = '%%Blackout' "
                                   "AND \"Provider\" = ? AND \"Apt\" >= ? AND \"Apt\" < ?"),
            { provider, QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0)) });
        for (int i = 0; i < 10; ++i)
            db->execute(QStringLiteral("INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", "
                                       "\"Apt\", \"Slot\", \"Provider\", \"Status\", "
                                       "\"BlackoutEnd\") VALUES ('%%Blackout', ?, ?, 0, ?, 99, ?)"),
                { i % 2 == 0 ? QStringLiteral("Blackout") : QString(),
                    QDateTime(day, QTime(9 + i / 2, (i % 2) * 30)), provider, i % 2 == 0 ? 0 : -1 });
    };
    auto ours = [db, workspace, from, through, provider] {
        BlackoutRanges::save(*db, *workspace,
            { .selectionType = BlackoutRanges::Outside,
                .start = from,
                .end = through,
                .provider = provider,
                .remarks = QStringLiteral("Staff meeting") });
    };
    const Statement switchOff { QStringLiteral(
                                    "UPDATE \"tblAppointment\" SET \"Status\" = 100, "
                                    "\"BlackoutEnd\" = 0, \"ReplicationModified\" = ? WHERE "
                                    "\"Apt\" >= ? AND \"Apt\" <= ? AND \"Provider\" = ? AND "
                                    "\"Status\" = 99"),
        { QDateTime::currentDateTime(), from, through, provider } };
    auto off = clinic.prepare(switchOff.sql);
    auto add = clinic.prepare(QStringLiteral(
        "INSERT INTO \"tblAppointment\" (\"BlackoutEnd\", \"Chart\", \"Apt\", \"Slot\", "
        "\"Provider\", \"Name\", \"Status\", \"Remarks\", \"ReplicationModified\") "
        "VALUES (?, '%%Blackout', ?, 0, ?, ?, 99, ?, ?)"));
    QSqlDatabase *raw = &clinic.raw();
    auto rawSave = [=] {
        raw->transaction();
        const QVariant now = rawValue(QDateTime::currentDateTime());
        off->bindValue(0, now);
        off->bindValue(1, rawValue(from));
        off->bindValue(2, rawValue(through));
        off->bindValue(3, provider);
        off->exec();
        for (const bool end : { false, true }) {
            add->bindValue(0, end ? -1 : 0);
            add->bindValue(1, rawValue(end ? through : from));
            add->bindValue(2, provider);
            add->bindValue(3, end ? QString() : QStringLiteral("Blackout"));
            add->bindValue(4, end ? QString() : QStringLiteral("Staff meeting"));
            add->bindValue(5, now);
            add->exec();
        }
        raw->commit();
    };
    // The lifting's read, by day and provider: its plan.
    const Statement reactivateRead { QStringLiteral(
                                         "SELECT \"RecordID\", \"Apt\", \"BlackoutEnd\" FROM "
                                         "\"tblAppointment\" WHERE \"Apt\" >= ? AND \"Apt\" < ? "
                                         "AND \"Provider\" = ? AND \"Status\" = 99 ORDER BY "
                                         "\"Apt\", CASE WHEN \"BlackoutEnd\" <> 0 THEN 1 ELSE 0 "
                                         "END, \"RecordID\""),
        { QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0)), provider } };
    return { QStringLiteral("BlackoutSave"), ours, rawSave, { switchOff, reactivateRead },
        markersAgain, markersAgain };
}

// The day templates of the clinic's three providers for every weekday: 32
// quarter-hour slots from 8:00 (added once, before anything is timed).
void addDayTemplates(Clinic &clinic)
{
    Db::Database &db = clinic.database();
    Db::Transaction transaction(db);
    for (const char *provider : { "DOC", "DOC2", "DOC3" }) {
        for (int dayCode = 1; dayCode <= 7; ++dayCode) {
            for (int slot = 0; slot < 32; ++slot)
                db.execute(QStringLiteral("INSERT INTO \"tblProviderSchedule\" (\"Provider\", "
                                          "\"DayCode\", \"Time\", \"Slot\") VALUES (?, ?, ?, 1)"),
                    { QString::fromLatin1(provider), dayCode,
                        QDateTime(QDate(1899, 12, 30), QTime(8, 0).addSecs(900 * slot)) });
        }
    }
    transaction.commit();
}

// The book's day view of today: the template and the appointments read,
// merged, grouped, the blackout ranges marked and the planned procedures'
// descriptions read, as the window builds it before its grid reads the rows.
Case bookDayView(Clinic &clinic, const QString &name, const QString &provider)
{
    Db::Database *db = &clinic.database();
    const QDate today = QDate::currentDate();
    const QStringList providers { QStringLiteral("DOC"), QStringLiteral("DOC2"),
        QStringLiteral("DOC3") };
    auto ours = [db, provider, today, providers] {
        AppointmentDay::Built built = AppointmentDay::build(*db, provider, today, today, providers);
        const AppointmentCells::Descriptions descriptions
            = AppointmentCells::readDescriptions(*db, built.rows);
        benchmark::DoNotOptimize(descriptions);
    };
    const std::vector<Statement> statements {
        savedQuery(QStringLiteral("qryAptProvSched"),
            { { QStringLiteral("ProviderID"), provider },
                { QStringLiteral("DayCode"), today.dayOfWeek() % 7 + 1 } }),
        savedQuery(QStringLiteral("qryApt"),
            { { QStringLiteral("From"), QDateTime(today, QTime(0, 0)) },
                { QStringLiteral("Thru"), QDateTime(today, QTime(23, 59, 59)) },
                { QStringLiteral("ProviderID"), provider } }),
    };
    return { name, ours, clinic.rawReader(statements), statements };
}

// A patient's history of 701 appointments read as the book shows it.
Case bookHistory(Clinic &clinic)
{
    Db::Database &db = clinic.database();
    const QString chart = QStringLiteral("H700");
    {
        Db::Transaction transaction(db);
        const QDateTime first(QDate(2012, 1, 2), QTime(9, 0));
        for (int i = 0; i < 701; ++i)
            db.execute(QStringLiteral("INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", "
                                      "\"Apt\", \"Slot\", \"Provider\", \"Status\", "
                                      "\"Remarks\") VALUES (?, 'History, Patient', ?, 1, 'DOC', ?, "
                                      "'Adjustment')"),
                { chart, first.addDays(5 * i), i % 10 == 0 ? 4 : 1 });
        transaction.commit();
    }
    Db::Database *history = &db;
    auto ours = [history, chart] {
        const QVector<AppointmentRecord> rows = AppointmentHistory::read(*history, chart);
        const AppointmentCells::Descriptions descriptions
            = AppointmentCells::readDescriptions(*history, rows);
        benchmark::DoNotOptimize(descriptions);
    };
    const std::vector<Statement> statements { { QStringLiteral(
                                                    "SELECT * FROM \"tblAppointment\" WHERE "
                                                    "\"Chart\" = ? AND (\"Apt\" < ? OR \"Apt\" "
                                                    "IS NULL) ORDER BY CASE WHEN \"Apt\" IS NULL "
                                                    "THEN 1 ELSE 0 END, \"Apt\" DESC, "
                                                    "\"RecordID\" DESC"),
        { chart, QDateTime(QDate(9999, 12, 31), QTime(0, 0)) } } };
    return { QStringLiteral("BookHistory700"), ours, clinic.rawReader(statements), statements };
}

} // namespace

void addScheduleCases(Clinic &clinic, std::vector<Case> &cases)
{
    cases.push_back(deskRefresh(clinic));
    cases.push_back(deskFindName(clinic));
    cases.push_back(deskFindChart(clinic));
    cases.push_back(editorOpen(clinic));
    cases.push_back(editorSavePattern(clinic));
    // The saves run in a workspace transaction, as the program's do.
    DataSession &session = *DataSession::current();
    if (!session.gWorkspace) {
        session.gWorkspace = std::make_unique<Db::Workspace>();
        session.gWorkspace->attach(clinic.database());
    }
    cases.push_back(resolveAppointment(clinic));
    cases.push_back(blackoutSave(clinic));
    addDayTemplates(clinic);
    cases.push_back(bookDayView(clinic, QStringLiteral("BookDayView"), QStringLiteral("DOC2")));
    cases.push_back(bookDayView(clinic, QStringLiteral("BookDayComposite"), QStringLiteral("*")));
    cases.push_back(bookHistory(clinic));
}

} // namespace BenchClinic
