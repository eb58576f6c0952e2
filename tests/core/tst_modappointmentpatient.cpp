// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"

#include "core/modappointmentpatient.h"
#include "core/openpatienttable.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"

#include <QTest>

using namespace Qt::StringLiterals;

// These tests cover the chart prefix checks and AppointmentNext, which looks for a chart's next
// open appointment in the public database and passes it to the table of open patients.
// OneOpenPatient takes the place of that table and records what is written to it. The appointment
// tests open the public data, hand the table to the core, fix the clock at noon on 10 April 2026,
// insert rows and then compare the recorded time. The core keeps a pointer to a local object, so
// each of them takes the table back at its end.
class tst_modAppointmentPatient : public QObject
{
    Q_OBJECT

private slots:
    void prefixes_data();
    void prefixes();
    void nullChartIsAnError();
    void nextAppointment();
    void nextAppointmentOfToday_data();
    void nextAppointmentOfToday();
};

namespace {

// One open patient, chart "12", at index 2 of the table. Only what the
// appointment procedures use answers; the rest is an empty table.
class OneOpenPatient : public OpenPatientTable
{
public:
    // Invalid until the first write, so a written zero date can be told from no write at all.
    QDateTime next;
    // Counts the writes, which shows that a call for a chart that is not open wrote nothing, even
    // where the time would look the same.
    int writes = 0;
    // Only the exact text "12" is found. Chart "123" gives -1 and so counts as not open.
    int FindOpenPatient(const QString &chart) const override
    {
        return chart == QLatin1String("12") ? 2 : -1;
    }
    void setNextAppointment(int index, const QDateTime &when) override
    {
        // On a wrong index the macro records the failure and returns, so next and writes keep
        // their old values.
        QCOMPARE(index, 2);
        next = when;
        ++writes;
    }

    qint16 gOpenPatientCount() const override { return 3; }
    qint16 gActivePatient() const override { return 2; }
    void setActivePatient(int) override { }
    QString Chart(int) const override { return QString(); }
    QString FullName(int) const override { return QString(); }
    QDateTime OpenedAt(int) const override { return QDateTime(); }
    void setSOAPNotesWindow(int, QWidget *) override { }
    void setSubjectiveWindow(int, QWidget *) override { }
    void resetTable() override { }
    bool OpenPatientByChart(const QString &, bool) override { return false; }
    void NewPatient() override { }
    bool ClosePatient() override { return false; }
    bool CloseAllPatients() override { return false; }
};

} // namespace

void tst_modAppointmentPatient::prefixes_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<bool>("doubleStar");
    QTest::addColumn<bool>("doublePercent");
    QTest::newRow("potential patient") << "**0042" << true << false;
    // A single asterisk is not enough: the check needs both characters.
    QTest::newRow("one asterisk") << "*0042" << false << false;
    QTest::newRow("blackout") << "%%Blackout" << false << true;
    QTest::newRow("ordinary chart") << "1001" << false << false;
    // An empty chart simply has no prefix. Only Null is an error, as nullChartIsAnError shows.
    QTest::newRow("empty") << "" << false << false;
}

void tst_modAppointmentPatient::prefixes()
{
    QFETCH(QString, chart);
    QFETCH(bool, doubleStar);
    QFETCH(bool, doublePercent);
    QCOMPARE(HasDoubleStarPrefix(chart), doubleStar);
    QCOMPARE(HasDoublePercentPrefix(chart), doublePercent);
}

void tst_modAppointmentPatient::nullChartIsAnError()
{
    // The error is caught by hand because its number is checked too. The macro used below for the
    // other function checks the type alone.
    try {
        HasDoubleStarPrefix(QVariant());
        QFAIL("no error");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), 94);
    }
    QVERIFY_THROWS_EXCEPTION(SpinologError, HasDoublePercentPrefix(QVariant()));
}

void tst_modAppointmentPatient::nextAppointment()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(OpenPublicData(true));
    OneOpenPatient patients;
    test.core().setOpenPatientTable(&patients);
    Clock::Override clock(QDateTime(QDate(2026, 4, 10), QTime(12, 0)));
    Db::Database &db = *test.session().gPublicDB;
    const QString insert
        = u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Apt\", \"Status\") VALUES (?, ?, ?)"_s;
    db.execute(insert, { u"12"_s, QDateTime(QDate(2026, 4, 9), QTime(9, 0)), 0 }); // past
    db.execute(insert, { u"12"_s, QDateTime(QDate(2026, 4, 20), QTime(9, 0)), 1 }); // resolved
    // "12" is the beginning of "123" and this appointment is tomorrow, so a search that compared
    // only the beginning of the chart would return it.
    db.execute(
        insert, { u"123"_s, QDateTime(QDate(2026, 4, 11), QTime(9, 0)), 0 }); // another chart

    // An open chart without future open appointments shows none (the zero
    // date), not the appointment it had before.
    patients.next = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    AppointmentNext(u"12"_s);
    QCOMPARE(patients.writes, 1);
    QCOMPARE(patients.next, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));

    // The later appointment is inserted first, so the right answer has to come from comparing the
    // times and not from the order of the rows. Of 15 April, 20 April (status 1) and 2 May, the
    // first is expected.
    db.execute(insert, { u"12"_s, QDateTime(QDate(2026, 5, 2), QTime(10, 30)), 0 });
    db.execute(insert, { u"12"_s, QDateTime(QDate(2026, 4, 15), QTime(8, 0)), 0 });
    AppointmentNext(u"12"_s);
    QCOMPARE(patients.next, QDateTime(QDate(2026, 4, 15), QTime(8, 0)));

    // A chart that is not open changes nothing.
    AppointmentNext(u"123"_s);
    // Chart 123 does have an open appointment in the future, so the count stays at 2 only because
    // the chart is not open.
    QCOMPARE(patients.writes, 2);
    QVERIFY(test.boxes().shown().isEmpty());
    // The table is a local variable and is destroyed before the session, so the core must let go
    // of the pointer here.
    test.core().setOpenPatientTable(nullptr);
}

void tst_modAppointmentPatient::nextAppointmentOfToday_data()
{
    QTest::addColumn<QTime>("time"); // today's appointment; it is noon now
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("next");
    // A missed appointment of today is no next one.
    QTest::newRow("this morning at eight, still open: missed") << QTime(8, 0) << 0 << false;
    // Midnight has the same day as now, so a comparison of the dates alone would wrongly accept
    // it.
    QTest::newRow("at midnight, still open") << QTime(0, 0) << 0 << false;
    QTest::newRow("a second ago, still open") << QTime(11, 59, 59) << 0 << false;
    // Together with the row before it this sets the limit: 11:59:59 is over, while 12:00:00 still
    // counts as next because the comparison includes the present moment.
    QTest::newRow("now") << QTime(12, 0) << 0 << true;
    QTest::newRow("this afternoon") << QTime(15, 0) << 0 << true;
    QTest::newRow("this morning, signed in: the visit itself") << QTime(9, 0) << 2 << false;
    QTest::newRow("this morning, kept") << QTime(9, 0) << 1 << false;
}

void tst_modAppointmentPatient::nextAppointmentOfToday()
{
    QFETCH(QTime, time);
    QFETCH(int, status);
    QFETCH(bool, next);
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QVERIFY(OpenPublicData(true));
    OneOpenPatient patients;
    test.core().setOpenPatientTable(&patients);
    const QDate today(2026, 4, 10);
    Clock::Override clock(QDateTime(today, QTime(12, 0)));
    Db::Database &db = *test.session().gPublicDB;
    const QString insert
        = u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Apt\", \"Status\") VALUES (?, ?, ?)"_s;
    // An open appointment from last night is present in every case, so it must not be returned
    // when today's is ruled out.
    db.execute(insert, { u"12"_s, QDateTime(today.addDays(-1), QTime(23, 59)), 0 });
    db.execute(insert, { u"12"_s, QDateTime(today, time), status });
    AppointmentNext(u"12"_s);
    // Where no next appointment is expected the zero date must have been written. A missing write
    // would leave next invalid and fail the comparison.
    QCOMPARE(
        patients.next, next ? QDateTime(today, time) : QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    test.core().setOpenPatientTable(nullptr);
}

QTEST_MAIN(tst_modAppointmentPatient)
#include "tst_modappointmentpatient.moc"
