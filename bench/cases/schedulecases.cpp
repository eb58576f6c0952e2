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

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// Builds the schedule benchmark cases, each pairing a closure that runs the program's own routines
// with one that does comparable work through plain prepared statements, plus a list of SQL
// statements with their values. Fixed inputs such as dates, plans and record ids are worked out
// once while a case is built and captured by value, so repeated runs work on the same data.
// Several cases also insert their rows at that point. The closures keep pointers to the clinic's
// databases, and two keep the session's workspace, so these must outlive the cases.
Statement statementOf(const FrontDeskLists::ListQuery &query)
{
    return { query.sql, query.values };
}

// Both lists of the first page as the window loads them (previous days
// shown, every provider, the day's look-ahead), read to the end.
Case deskRefresh(Clinic &clinic)
{
    // The clock is read once, so the recordset side and the plain statements share the same bounds
    // however long the benchmark runs.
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
    return { u"DeskRefresh"_s, ours, clinic.rawReader(statements), statements };
}

// The name box: "har" in every status.
Case deskFindName(Clinic &clinic)
{
    const Statement statement = findNameQuery(u"Har"_s, QString());
    Db::Database *db = &clinic.database();
    auto ours = [db] {
        Db::Recordset found;
        QString status = u"All"_s;
        kvFDFindName(*db, u"har"_s, status, found);
        // A search that opened nothing or matched nothing has no first row to move to, so both
        // tests come before moveFirst. readRecordset is called either way.
        if (found.isOpen() && found.recordCount() > 0)
            found.moveFirst();
        readRecordset(found);
    };
    return { u"DeskFindName"_s, ours, clinic.rawReader({ statement }), { statement } };
}

// The number box: one chart as typed, its candidates as the search reads them.
Case deskFindChart(Clinic &clinic)
{
    const FrontDeskFind::ChartSearch search
        = FrontDeskFind::parseChart(averagePatientChart(), QDate::currentDate());
    // The LIKE wildcard stands for every status, matching the "All" that the search below is
    // given.
    QVariantMap values { { u"Status"_s, u"%"_s } };
    // Every ChartN parameter of the saved query gets a value: value(i) falls back to an empty one
    // when the parse gave fewer candidates. The names count from 1, so i = 0 fills Chart1.
    for (int i = 0; i < FrontDeskFind::ChartCandidates; ++i)
        values.insert(u"Chart%1"_s.arg(i + 1), search.candidates.value(i));
    const Statement statement = savedQuery(u"qryFDFindChart"_s, values);
    Db::Database *db = &clinic.database();
    auto ours = [db] {
        Db::Recordset found;
        QString chart = averagePatientChart();
        kvFDFindChart(*db, chart, u"All"_s, FrontDeskFind::Chart, found);
        if (found.isOpen() && found.recordCount() > 0)
            found.moveFirst();
        readRecordset(found);
    };
    return { u"DeskFindChart"_s, ours, clinic.rawReader({ statement }), { statement } };
}

// Collects the procedure ids of a plan in order of first appearance, leaving out empty lines and
// repeats: lines A, empty, B, A give A, B. Callers size the placeholder list of
// proceduresStatement from this result and bind the same result, so count and values agree.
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
    // Both plans are loaded here only to learn which procedure ids the plain statements must bind;
    // the closure loads them again on each run.
    const AppointmentPlan office = AppointmentRows::loadOfficePlan(*db, chart, false);
    // Without a progress note plan this is an empty plan, so planIds returns no ids and
    // proceduresStatement is asked for zero placeholders.
    const AppointmentPlan note
        = AppointmentRows::progressNotePlan(*db, chart).value_or(AppointmentPlan());
    // The order follows the closure below: modalities, office plan and its procedures, then the
    // note's plan and its procedures.
    const std::vector<Statement> statements {
        { ModalityList::selectStatement(), {} },
        { u"SELECT * FROM \"tblPlan\" WHERE \"Chart\" = ?"_s, { chart } },
        { AppointmentRows::proceduresStatement(int(planIds(office).size())), planIds(office) },
        savedQuery(u"qryPatientPlanSpinolog"_s, { { u"Chart"_s, chart }, { u"Type"_s, u"P"_s } }),
        { AppointmentRows::proceduresStatement(int(planIds(note).size())), planIds(note) },
    };
    auto ours = [db, chart] {
        ModalityList modalities;
        modalities.load(*db);
        AppointmentPlan plan = AppointmentRows::loadOfficePlan(*db, chart, false);
        std::optional<AppointmentPlan> notePlan = AppointmentRows::progressNotePlan(*db, chart);
        // The note's plan arrives without its procedures filled in, and there may be no plan at
        // all, so this second step depends on the first.
        if (notePlan)
            AppointmentRows::fillProcedures(*db, *notePlan);
    };
    return { u"EditorOpen"_s, ours, clinic.rawReader(statements), statements };
}

// The editor's save of a repeat pattern: fifteen new appointments and the
// update of the patient's office plan, in one transaction.
Case editorSavePattern(Clinic &clinic)
{
    Db::Database *db = &clinic.database();
    const QString chart = averagePatientChart();
    // The record every appointment of the pattern is copied from; the copies differ only in Apt.
    // Its plan lines are the patient's present office plan, so saving the plan back writes the
    // lines it was loaded with.
    AppointmentRecord working;
    working.Chart = chart;
    working.Name = u"Bench, Patient"_s;
    working.Provider = u"DOC2"_s;
    working.Slot = 2;
    working.Remarks = u"Pattern visit"_s;
    working.PlanLines = AppointmentRows::loadOfficePlan(*db, chart, false);
    QList<AppointmentRecord> pattern;
    const QDateTime first(QDate::currentDate().addDays(1), QTime(9, 30));
    // Weekly visits at 9:30: i = 0 falls tomorrow and i = 14 falls 98 days after that.
    for (int i = 0; i < 15; ++i) {
        AppointmentRecord appointment = working;
        appointment.Apt = first.addDays(7 * i);
        pattern.append(appointment);
    }
    auto ours = [db, pattern, working] {
        // The commit comes after the plan update, so the fifteen appointments and the office plan
        // are stored together.
        Db::Transaction transaction(*db);
        for (const AppointmentRecord &appointment : pattern)
            AppointmentRows::save(*db, appointment);
        AppointmentRows::saveOfficePlan(*db, working.Chart, working.PlanLines);
        transaction.commit();
    };

    // The same rows through plain prepared statements.
    QString columns;
    QString marks;
    // Column names and marks grow in the same loop, because the insert needs exactly one mark for
    // each plan column.
    for (int i = 0; i < 8; ++i) {
        columns += u", \"%1\""_s.arg(AppointmentRows::planIdColumn(i));
        marks += u", ?"_s;
    }
    // Status is the literal 0 and takes no mark. That leaves six marks before it, one for
    // ReplicationModified and eight for the plan, fifteen in all, and the bind order below has to
    // follow this column order.
    auto insert = clinic.prepare(u"INSERT INTO \"tblAppointment\" (\"Apt\", \"Chart\", "
                                 "\"Slot\", \"Provider\", \"Name\", \"Remarks\", "
                                 "\"Status\", \"ReplicationModified\""_s
        + columns + u") VALUES (?, ?, ?, ?, ?, ?, 0, ?"_s + marks + u')');
    // Each plan position contributes an id and a status, so the update has 16 marks from this
    // loop, then the modification time and the chart: 18 values. The closure binds them in that
    // order and relies on the plan having eight lines.
    QString sets;
    for (int i = 0; i < 8; ++i)
        sets += u"\"%1\" = ?, \"%2\" = ?, "_s.arg(
            AppointmentRows::planIdColumn(i), AppointmentRows::planStatusColumn(i));
    auto update = clinic.prepare(
        u"UPDATE \"tblPlan\" SET "_s + sets + u"\"ReplicationModified\" = ? WHERE \"Chart\" = ?"_s);
    QSqlDatabase *raw = &clinic.raw();
    auto rawSave = [raw, insert, update, pattern, working] {
        raw->transaction();
        const QDateTime now = QDateTime::currentDateTime();
        for (const AppointmentRecord &appointment : pattern) {
            QVariantList values { appointment.Apt, appointment.Chart, appointment.Slot,
                appointment.Provider, appointment.Name, appointment.Remarks, now };
            // Active lines are packed to the left, whatever their position in the plan. Three
            // active lines fill the first three plan columns and the loop after this one sets the
            // other five to null.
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
        // Unlike the insert, the update keeps every line in its own position, active or not, and
        // stores an empty id or status as null. Leaving a line out would shift all later values
        // onto the wrong marks.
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
    // Only the plan's read is listed here; the insert and the update appear in the closure alone.
    const std::vector<Statement> statements {
        { u"SELECT * FROM \"tblPlan\" WHERE \"Chart\" = ?"_s, { chart } },
    };
    return { u"EditorSavePattern"_s, ours, rawSave, statements };
}

// An appointment of the average patient tomorrow at 9:00 with a 4 KB
// follow-up log: its RecordID.
qint32 appointmentWithLog(Clinic &clinic, const QDateTime &logKey)
{
    Db::Database &db = clinic.database();
    const QString chart = averagePatientChart();
    const QDateTime apt(QDate::currentDate().addDays(1), QTime(9, 0));
    QString text;
    // One entry is 52 characters, so the loop stops after 79 of them, at 4108 characters.
    while (text.size() < 4096)
        text += u"Mon, 12-14 10:00 am\nCalled patient, will call back\n\n"_s;
    // Created serves as the key of the log entry. The appointment inserted next stores the same
    // value in its Log column, and that is the link from visit to entry.
    db.execute(u"INSERT INTO \"tblLog\" (\"Created\", \"Chart\", \"Category\", "
               "\"Text\") VALUES (?, ?, 1, ?)"_s,
        { logKey, chart, text });
    db.execute(u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", \"Apt\", "
               "\"Slot\", \"Provider\", \"Status\", \"Log\") "
               "VALUES (?, 'Bench, Patient', ?, 1, 'DOC', 0, ?)"_s,
        { chart, apt, logKey });
    // The new row's id is found again by chart and time, so the time bound here must be the very
    // one that was inserted.
    Db::Recordset id
        = db.openRecordset(u"SELECT \"RecordID\" FROM \"tblAppointment\" WHERE \"Chart\" = ? AND "
                           "\"Apt\" = ?"_s,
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
    // The pointer is taken once, while the case is built. The session's workspace must therefore
    // exist by now and must not be replaced while the case is in use.
    Db::Workspace *workspace = DataSession::current()->gWorkspace.get();
    const QDateTime logKey(QDate(2020, 1, 6), QTime(8, 0));
    const qint32 id = appointmentWithLog(clinic, logKey);
    const QString chart = averagePatientChart();
    auto ours = [db, workspace, id] {
        // The visit has to be loaded first, since its log value selects the entry and its chart
        // selects the patient.
        std::optional<ResolutionRows::Visit> visit = ResolutionRows::loadVisit(*db, id);
        clsLogItem entry(db);
        entry.setCreated(visit->log);
        const QList<ResolutionRows::GlossaryAction> actions = ResolutionRows::glossary(*db, 1);
        clsPatient patient;
        patient.setChart(visit->chart);
        const QString shown = patient.FullName() + patient.HPhone() + patient.WPhone();
        // Nothing else uses these values, so DoNotOptimize keeps the compiler from dropping the
        // work that produces them.
        benchmark::DoNotOptimize(shown);
        benchmark::DoNotOptimize(patient.TBalance());
        // The cut keeps the entry from growing with each run. The first run trims 4108 characters
        // to 4000 and adds the action's text, and the next trims that addition off again before
        // adding it anew. With an empty glossary, value(0) returns a default action instead of
        // reading out of range.
        entry.setText(entry.Text().left(4000) + actions.value(0).text);
        ResolutionRows::save(*db, *workspace, entry, *visit, std::nullopt);
    };
    const std::vector<Statement> reads {
        savedQuery(u"qryVisit"_s, { { u"id"_s, id } }),
        savedQuery(u"qryLogItem"_s, { { u"Created"_s, logKey } }),
        savedQuery(u"qryLogGlossary"_s, { { u"Type"_s, 1 } }),
        savedQuery(u"qryPatientPersonal"_s, { { u"Chart"_s, chart } }),
        savedQuery(u"qryPatientFinancial"_s, { { u"Chart"_s, chart } }),
    };
    // The plain reads run before the transaction begins, so it covers just the two updates.
    auto rawReads = clinic.rawReader(reads);
    auto log = clinic.prepare(
        u"UPDATE \"tblLog\" SET \"Text\" = ?, \"ReplicationModified\" = ? WHERE \"Created\" = ?"_s);
    auto appointment
        = clinic.prepare(u"UPDATE \"tblAppointment\" SET \"Log\" = ?, \"ReplicationModified\" = ? "
                         "WHERE \"RecordID\" = ?"_s);
    QSqlDatabase *raw = &clinic.raw();
    // Built once at 4030 characters, close to what the other side writes, so the plain closure
    // doesn't spend time on cutting and joining text.
    const QString text = QString(4000, u'x') + u"Called patient, will call back"_s;
    auto rawResolve = [=] {
        rawReads();
        raw->transaction();
        const QVariant now = rawValue(QDateTime::currentDateTime());
        log->bindValue(0, text);
        log->bindValue(1, now);
        log->bindValue(2, rawValue(logKey));
        log->exec();
        // The appointment gets back the Log value it already has, so the row stays linked and the
        // run can be repeated.
        appointment->bindValue(0, rawValue(logKey));
        appointment->bindValue(1, now);
        appointment->bindValue(2, id);
        appointment->exec();
        raw->commit();
    };
    return { u"ResolveAppointment"_s, ours, rawResolve, reads };
}

// A provider's day with ten active markers (five one-row blackouts of an
// hour's quarters, five more ranges' ends) blacked out from 8:00 to 17:00:
// the ten switched off and a new range added, one transaction. Each run
// starts from the ten markers again (not timed).
Case blackoutSave(Clinic &clinic)
{
    Db::Database *db = &clinic.database();
    Db::Workspace *workspace = DataSession::current()->gWorkspace.get();
    // Three days ahead keeps clear of the repeat pattern for the same provider, whose dates fall
    // 1, 8, 15 and so on days ahead.
    const QDate day = QDate::currentDate().addDays(3);
    const QString provider = u"DOC2"_s;
    const QDateTime from(day, QTime(8, 0));
    const QDateTime through(day, QTime(17, 0));
    // Clears the provider's blackout rows for the whole day, whatever their status, and inserts
    // ten fresh ones. Filtering on status would leave behind the rows a save has switched off, and
    // they would pile up. The day is a half-open range, from midnight up to but not including the
    // next midnight.
    auto markersAgain = [db, day, provider] {
        db->execute(u"DELETE FROM \"tblAppointment\" WHERE \"Chart\" = '%%Blackout' "
                    "AND \"Provider\" = ? AND \"Apt\" >= ? AND \"Apt\" < ?"_s,
            { provider, QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0)) });
        // Even i is a start marker on the hour, named and with BlackoutEnd 0; odd i is an end
        // marker at half past, without a name and with -1. So i = 0 gives 9:00, i = 3 gives 10:30
        // and i = 9 gives 13:30.
        for (int i = 0; i < 10; ++i)
            db->execute(u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", "
                        "\"Apt\", \"Slot\", \"Provider\", \"Status\", "
                        "\"BlackoutEnd\") VALUES ('%%Blackout', ?, ?, 0, ?, 99, ?)"_s,
                { i % 2 == 0 ? u"Blackout"_s : QString(),
                    QDateTime(day, QTime(9 + i / 2, (i % 2) * 30)), provider,
                    i % 2 == 0 ? 0 : -1 });
    };
    auto ours = [db, workspace, from, through, provider] {
        BlackoutRanges::save(*db, *workspace,
            { .selectionType = BlackoutRanges::Outside,
                .start = from,
                .end = through,
                .provider = provider,
                .remarks = u"Staff meeting"_s });
    };
    // Both ends of the range are included, and the ten markers, from 9:00 to 13:30, lie inside it.
    // The plain save binds its own current time in place of the one captured here.
    const Statement switchOff { u"UPDATE \"tblAppointment\" SET \"Status\" = 100, "
                                "\"BlackoutEnd\" = 0, \"ReplicationModified\" = ? WHERE "
                                "\"Apt\" >= ? AND \"Apt\" <= ? AND \"Provider\" = ? AND "
                                "\"Status\" = 99"_s,
        { QDateTime::currentDateTime(), from, through, provider } };
    auto off = clinic.prepare(switchOff.sql);
    auto add = clinic.prepare(
        u"INSERT INTO \"tblAppointment\" (\"BlackoutEnd\", \"Chart\", \"Apt\", \"Slot\", "
        "\"Provider\", \"Name\", \"Status\", \"Remarks\", \"ReplicationModified\") "
        "VALUES (?, '%%Blackout', ?, 0, ?, ?, 99, ?, ?)"_s);
    QSqlDatabase *raw = &clinic.raw();
    auto rawSave = [=] {
        raw->transaction();
        const QVariant now = rawValue(QDateTime::currentDateTime());
        off->bindValue(0, now);
        off->bindValue(1, rawValue(from));
        off->bindValue(2, rawValue(through));
        off->bindValue(3, provider);
        // This must run before the new markers are added. They have status 99 and sit exactly at
        // 8:00 and 17:00, inside the inclusive range, so the update would switch them off too.
        off->exec();
        // The range is stored as two rows: the start at 8:00 carries the name and the remarks, and
        // the end at 17:00 has BlackoutEnd -1 and no text.
        for (const bool end : { false, true }) {
            add->bindValue(0, end ? -1 : 0);
            add->bindValue(1, rawValue(end ? through : from));
            add->bindValue(2, provider);
            add->bindValue(3, end ? QString() : u"Blackout"_s);
            add->bindValue(4, end ? QString() : u"Staff meeting"_s);
            add->bindValue(5, now);
            add->exec();
        }
        raw->commit();
    };
    // The lifting's read, by day and provider: its plan.
    const Statement reactivateRead { u"SELECT \"RecordID\", \"Apt\", \"BlackoutEnd\" FROM "
                                     "\"tblAppointment\" WHERE \"Apt\" >= ? AND \"Apt\" < ? "
                                     "AND \"Provider\" = ? AND \"Status\" = 99 ORDER BY "
                                     "\"Apt\", CASE WHEN \"BlackoutEnd\" <> 0 THEN 1 ELSE 0 "
                                     "END, \"RecordID\""_s,
        { QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0)), provider } };
    // A save leaves the old markers switched off and a new range in place, so a second save would
    // meet different rows. The reset is handed over for both of the case's last two fields.
    return { u"BlackoutSave"_s, ours, rawSave, { switchOff, reactivateRead }, markersAgain,
        markersAgain };
}

// The day templates of the clinic's three providers for every weekday: 32
// quarter-hour slots from 8:00 (added once, before anything is timed).
// The book's day view of today: the template and the appointments read,
// merged, grouped, the blackout ranges marked and the planned procedures'
// descriptions read, as the window builds it before its grid reads the rows.
Case bookDayView(Clinic &clinic, const QString &name, const QString &provider)
{
    Db::Database *db = &clinic.database();
    const QDate today = QDate::currentDate();
    const QStringList providers = providerIds(clinic.size());
    auto ours = [db, provider, today, providers] {
        AppointmentDay::Built built = AppointmentDay::build(*db, provider, today, today, providers);
        // The descriptions are looked up for the rows just built, so this step can't come before
        // the build.
        const AppointmentCells::Descriptions descriptions
            = AppointmentCells::readDescriptions(*db, built.rows);
        benchmark::DoNotOptimize(descriptions);
    };
    // Qt numbers the weekdays from Monday = 1 to Sunday = 7, while DayCode starts the week on
    // Sunday: 7 % 7 + 1 gives 1 for Sunday, Monday becomes 2 and Saturday 7. The appointments'
    // upper bound is the last second of the day.
    const std::vector<Statement> statements {
        savedQuery(u"qryAptProvSched"_s,
            { { u"ProviderID"_s, provider }, { u"DayCode"_s, today.dayOfWeek() % 7 + 1 } }),
        savedQuery(u"qryApt"_s,
            { { u"From"_s, QDateTime(today, QTime(0, 0)) },
                { u"Thru"_s, QDateTime(today, QTime(23, 59, 59)) },
                { u"ProviderID"_s, provider } }),
    };
    return { name, ours, clinic.rawReader(statements), statements };
}

// A patient's history of 701 appointments read as the book shows it.
Case bookHistory(Clinic &clinic)
{
    Db::Database &db = clinic.database();
    const QString chart = u"H700"_s;
    {
        // The rows are inserted while the case is built, in one transaction instead of 701. The
        // block ends the transaction object's life before the case is put together.
        Db::Transaction transaction(db);
        const QDateTime first(QDate(2012, 1, 2), QTime(9, 0));
        // One visit every five days, the last 3500 days after the first, in August 2021. Every
        // tenth row, starting with i = 0, has status 4, which makes 71 of them; the other 630 have
        // status 1.
        for (int i = 0; i < 701; ++i)
            db.execute(u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", "
                       "\"Apt\", \"Slot\", \"Provider\", \"Status\", "
                       "\"Remarks\") VALUES (?, 'History, Patient', ?, 1, 'DOC', ?, "
                       "'Adjustment')"_s,
                { chart, first.addDays(5 * i), i % 10 == 0 ? 4 : 1 });
        transaction.commit();
    }
    Db::Database *history = &db;
    auto ours = [history, chart] {
        const QVector<BookRow> rows = AppointmentHistory::read(*history, chart);
        const AppointmentCells::Descriptions descriptions
            = AppointmentCells::readDescriptions(*history, rows);
        benchmark::DoNotOptimize(descriptions);
    };
    // The far-off date lets every dated appointment through, and the IS NULL test adds those
    // without one. The CASE puts undated rows last, and RecordID settles the order between equal
    // times.
    const std::vector<Statement> statements { { u"SELECT * FROM \"tblAppointment\" WHERE "
                                                "\"Chart\" = ? AND (\"Apt\" < ? OR \"Apt\" "
                                                "IS NULL) ORDER BY CASE WHEN \"Apt\" IS NULL "
                                                "THEN 1 ELSE 0 END, \"Apt\" DESC, "
                                                "\"RecordID\" DESC"_s,
        { chart, QDateTime(QDate(9999, 12, 31), QTime(0, 0)) } } };
    return { u"BookHistory700"_s, ours, clinic.rawReader(statements), statements };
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
    // This has to come before resolveAppointment and blackoutSave, which copy the workspace
    // pointer as they are built. A workspace the session already has is kept, so pointers taken
    // from it earlier stay valid.
    if (!session.gWorkspace) {
        session.gWorkspace = std::make_unique<Db::Workspace>();
        session.gWorkspace->attach(clinic.database());
    }
    cases.push_back(resolveAppointment(clinic));
    cases.push_back(blackoutSave(clinic));
    cases.push_back(bookDayView(clinic, u"BookDayView"_s, u"DOC2"_s));
    // The same case with "*" in place of one provider's id, for the composite view.
    cases.push_back(bookDayView(clinic, u"BookDayComposite"_s, u"*"_s));
    cases.push_back(bookHistory(clinic));
}

} // namespace BenchClinic
