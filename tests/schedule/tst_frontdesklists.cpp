// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesktestsession.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "schedule/frontdesklists.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The two lists of the front desk's first page: which appointments the
// look-ahead window and the provider filter let through, which check-in
// rows are listed, and when a header click re-sorts.
class tst_FrontDeskLists : public QObject
{
    Q_OBJECT

private slots:
    void sortColumn();
    void windowBounds();
    void scheduled_data();
    void scheduled();
    void previousDaysReadByStatus();
    void patientNames();
    void signedIn_data();
    void signedIn();
};

namespace {

// Dates count from the session's noon, not from the computer's clock, so the offsets mean the same
// on whatever day the test runs.
QDateTime at(int dayOffset, int hour, int minute = 0)
{
    return QDateTime(FrontDeskTestSession::noon().date().addDays(dayOffset), QTime(hour, minute));
}

} // namespace

void tst_FrontDeskLists::sortColumn()
{
    // A fresh sort starts on column 1. Choosing nullopt answers true, meaning reload, yet leaves
    // the column alone, which is why choosing 1 right after it is still refused.
    FrontDeskLists::SortColumn sort;
    QCOMPARE(sort.column(), 1);
    QVERIFY(sort.choose(std::nullopt));
    QVERIFY2(!sort.choose(1), "the column already sorted on does not reload");
    QVERIFY(sort.choose(3));
    QCOMPARE(sort.column(), 3);
    QVERIFY2(!sort.choose(0), "the chart column has no sort key");
    QVERIFY2(!sort.choose(4), "the billing mark has no sort key");
    // A refused choice must leave the earlier column in force, so 3 survives both refusals.
    QCOMPARE(sort.column(), 3);
}

void tst_FrontDeskLists::windowBounds()
{
    const QDate day(2026, 12, 14);
    // With previous days shown, the start is a fixed date in 1990 and the working day plays no
    // part. Without them it is midnight of the working day.
    QCOMPARE(FrontDeskLists::windowStart(true, day), QDateTime(QDate(1990, 1, 1), QTime(0, 0)));
    QCOMPARE(FrontDeskLists::windowStart(false, day), QDateTime(day, QTime(0, 0)));
    // The 45 seconds show that the end is cut to the whole minute before the look-ahead is added:
    // 12:00:45 plus 0 minutes gives 12:00, plus 600 minutes gives 22:00.
    const QDateTime now(day, QTime(12, 0, 45));
    QCOMPARE(FrontDeskLists::windowEnd(now, day, 0), QDateTime(day, QTime(12, 0)));
    QCOMPARE(FrontDeskLists::windowEnd(now, day, 600), QDateTime(day, QTime(22, 0)));
    // Another working date keeps the time of day.
    QCOMPARE(FrontDeskLists::windowEnd(now, day.addDays(1), 15),
        QDateTime(day.addDays(1), QTime(12, 15)));
}

// The expected charts stand in time order, since the test sorts on column 1. A window ending at
// 12:00 holds A, F and G from the morning. With 15 minutes it reaches 12:15 and takes in B at
// 12:10, while ten hours end at 22:00, before H at 22:30.
void tst_FrontDeskLists::scheduled_data()
{
    QTest::addColumn<bool>("previousDays");
    QTest::addColumn<int>("lookAhead");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QStringList>("charts");
    QTest::newRow("None: up to now")
        << false << 0 << u"***ALL***"_s << QStringList { u"A"_s, u"F"_s, u"G"_s };
    QTest::newRow("15 minutes") << false << 15 << u"***ALL***"_s
                                << QStringList { u"A"_s, u"F"_s, u"G"_s, u"B"_s };
    QTest::newRow("All Day: ten hours")
        << false << 600 << u"***ALL***"_s << QStringList { u"A"_s, u"F"_s, u"G"_s, u"B"_s };
    // Yesterday's C comes first, which chart order would not give; the look-ahead of 0 still keeps
    // B out.
    QTest::newRow("previous days")
        << true << 0 << u"***ALL***"_s << QStringList { u"C"_s, u"A"_s, u"F"_s, u"G"_s };
    // The filter on AQ drops C, which belongs to MF, and also F and G, which have no provider.
    // Those two are listed only under ***ALL***.
    QTest::newRow("one provider") << true << 600 << u"AQ"_s << QStringList { u"A"_s, u"B"_s };
}

void tst_FrontDeskLists::scheduled()
{
    QFETCH(bool, previousDays);
    QFETCH(int, lookAhead);
    QFETCH(QString, provider);
    QFETCH(QStringList, charts);
    FrontDeskTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    session.addAppointment(u"A"_s, u"a"_s, at(0, 9), u"AQ"_s);
    session.addAppointment(u"B"_s, u"b"_s, at(0, 12, 10), u"AQ"_s);
    session.addAppointment(u"C"_s, u"c"_s, at(-1, 10), u"MF"_s);
    // D and E lie inside the window and belong to AQ, so their status of 2 or 6 is the sole reason
    // they are missing from every expected list.
    session.addAppointment(u"D"_s, u"d"_s, at(0, 11), u"AQ"_s, 2);
    session.addAppointment(u"E"_s, u"e"_s, at(0, 11), u"AQ"_s, 6);
    // No provider can be stored as Null or as an empty text. F and G cover both, because a
    // comparison in SQL treats the two differently.
    session.addAppointment(u"F"_s, u"f"_s, at(0, 9, 30), QVariant());
    session.addAppointment(u"G"_s, u"g"_s, at(0, 9, 45), u""_s);
    session.addAppointment(u"H"_s, u"h"_s, at(0, 22, 30), u"AQ"_s);
    const QDate day = FrontDeskTestSession::noon().date();
    Db::Recordset rows = FrontDeskLists::openScheduled(session.db(), provider,
        FrontDeskLists::windowStart(previousDays, day),
        FrontDeskLists::windowEnd(FrontDeskTestSession::noon(), day, lookAhead), 1);
    QCOMPARE(FrontDeskTestSession::charts(rows), charts);
}

// With previous days shown the window starts in 1990: the open appointments
// are found through the status index, not by walking every appointment on
// the date index (the list refreshes on a timer).
void tst_FrontDeskLists::previousDaysReadByStatus()
{
    FrontDeskTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    // The statement below is SQLite's own syntax, and PostgreSQL may well scan a tiny table
    // whatever indexes it has.
    if (session.db().engine() != Db::Engine::Sqlite)
        QSKIP("the plan of a few rows says nothing on PostgreSQL");
    const QDate day = FrontDeskTestSession::noon().date();
    // Taking the query as text and values, rather than opening it, lets the test put EXPLAIN in
    // front of the same SQL the list runs.
    const FrontDeskLists::ListQuery query
        = FrontDeskLists::scheduledQuery(u"***ALL***"_s, FrontDeskLists::windowStart(true, day),
            FrontDeskLists::windowEnd(FrontDeskTestSession::noon(), day, 600), 1);
    Db::Recordset plan = session.db().openRecordset(
        u"EXPLAIN QUERY PLAN "_s + query.sql, Db::RecordsetType::Snapshot, query.values);
    QStringList steps;
    for (; !plan.eof(); plan.moveNext())
        steps.append(plan.value(3).toString());
    const QString joined = steps.join(u" | "_s);
    QVERIFY2(joined.contains(u"ndxStatusApt"_s), qPrintable(joined));
    // SQLite reports a temporary B-tree when it has to sort the rows itself. Without one, the rows
    // already come out of the index in list order.
    QVERIFY2(!joined.contains(u"TEMP B-TREE"_s), qPrintable(joined));
}

void tst_FrontDeskLists::patientNames()
{
    FrontDeskTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    session.addPatient(u"2026-00001"_s, u"Ostrander"_s, u"Lydia"_s, u"Active"_s);
    session.addAppointment(u"2026-00001"_s, u"L. O."_s, at(0, 9), u"AQ"_s);
    // This chart has no patient row. The appointment's own name is not used in its place, so
    // LastFirst is left with just the separator.
    session.addAppointment(u"**5550100"_s, u"Harriet 5550100"_s, at(0, 10), u"AQ"_s);
    const QDate day = FrontDeskTestSession::noon().date();
    Db::Recordset rows = FrontDeskLists::openScheduled(session.db(), u"***ALL***"_s,
        FrontDeskLists::windowStart(false, day),
        FrontDeskLists::windowEnd(FrontDeskTestSession::noon(), day, 0), 2);
    QStringList names;
    for (; !rows.eof(); rows.moveNext())
        names.append(rows.value(u"LastFirst"_s).toString());
    // The 10:00 appointment comes before the 9:00 one, so sort column 2 orders by name and not by
    // time.
    QCOMPARE(names, (QStringList { u", "_s, u"Ostrander, Lydia"_s }));
}

void tst_FrontDeskLists::signedIn_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QStringList>("charts");
    QTest::newRow("every provider")
        << u"***ALL***"_s << QStringList { u"P-1"_s, u"P-2"_s, u"P-3"_s };
    // P-3 has no provider and stays listed under any filter, unlike a scheduled appointment
    // without a provider, which a filter hides. P-1 belongs to AQ and drops out.
    QTest::newRow("walk-ins under every provider") << u"MF"_s << QStringList { u"P-2"_s, u"P-3"_s };
}

void tst_FrontDeskLists::signedIn()
{
    QFETCH(QString, provider);
    QFETCH(QStringList, charts);
    FrontDeskTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    // The patients must exist first, because openSignedIn leaves out check-ins whose chart has no
    // patient row.
    for (const QString &chart : { u"P-1"_s, u"P-2"_s, u"P-3"_s })
        session.addPatient(chart, chart, chart, u"Active"_s);
    session.addCheckIn(u"P-1"_s, 4, -1, 0, u"AQ"_s);
    session.addCheckIn(u"P-2"_s, 1, QVariant(), 0, u"MF"_s);
    session.addCheckIn(u"P-3"_s, 4, -1, 0, QString());
    // A row whose chart is no patient is never listed.
    session.addCheckIn(u"NOBODY"_s, 4, -1, 0, QString());
    Db::Recordset rows = FrontDeskLists::openSignedIn(session.db(), provider, 1);
    QCOMPARE(FrontDeskTestSession::charts(rows), charts);
}

QTEST_MAIN(tst_FrontDeskLists)
#include "tst_frontdesklists.moc"
