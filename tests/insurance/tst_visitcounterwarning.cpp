// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "core/datasession.h"
#include "patient/modpatient.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "shell/clspreference.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Opening a patient through the program's own path, with the shell's
// visit-counter evaluation registered: a used-up diagnosis counter warns
// word for word, a counter within its limits says nothing.
class tst_VisitCounterWarning : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the test below through the _data suffix, so the two must be
    // renamed together.
    void openingAPatientEvaluatesTheNewestCounter_data();
    void openingAPatientEvaluatesTheNewestCounter();
    void demoPatientWithAUsedUpCounter();
};

namespace {

// Prompts are compared character for character, so line ends, doubled spaces and trailing spaces
// all count.
const QString CrLf = u"\r\n"_s;
// Picks the counter's boxes out of all those shown. If it no longer matched, the silent rows would
// still pass and only the rows expecting a warning would fail.
const QString Title = u"Diagnosis Pacewarden®"_s;

// Every moment falls in 2026: at(3, 10, 12) is noon on 10 March, and at(2, 10) is midnight on 10
// February.
QDateTime at(int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

} // namespace

void tst_VisitCounterWarning::openingAPatientEvaluatesTheNewestCounter_data()
{
    QTest::addColumn<int>("counterSource");
    QTest::addColumn<int>("allowed");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("billed");

    // The reference time is the newer counter's 1 February, 9:30, and the last line names 2
    // visits, so this text fits only rows that allow 2.
    const QString usedUp
        = u"The diagnosis Pacewarden has expired for Mr. Dwayne L. Hollowell Jr..  "_s + CrLf
        + u"He has reached his authorized VISIT count.  "_s + CrLf + CrLf
        + u"Please confirm that the patient is scheduled for a reexamination.  "_s + CrLf + CrLf
        + u"* Visits remaining:  0"_s + CrLf + CrLf + CrLf
        + u"Pacewarden date/time reference:  2/1/2026 9:30:00 AM"_s + CrLf
        + u"Expiration date:  N/A"_s + CrLf + u"Visits allowed:  2"_s;
    // Of the three notes, 20 January precedes the counter of 1 February. 10 February and 2 March
    // count, leaving 2 - 2 = 0.
    QTest::newRow("notes: two visits of two") << 1 << 2 << usedUp << false;
    // The same two visits leave 5 - 2 = 3, so no box is expected.
    QTest::newRow("notes: two visits of five") << 1 << 5 << QString() << false;
    // The notes are inserted here too, so silence shows that source 0 does not count them.
    QTest::newRow("billed visits: none billed") << 0 << 2 << QString() << false;
    // Charges on 10 February and 2 March use up both visits; the one of 20 January is too early.
    QTest::newRow("billed visits: two of two") << 0 << 2 << usedUp << true;
    // Fewer groups of charges than visits allowed: in order without counting.
    QTest::newRow("billed visits: two of five") << 0 << 5 << QString() << true;
}

// Each row builds its own session, sets preference, clock and records, and only then opens the
// patient, because opening is what triggers the evaluation.
void tst_VisitCounterWarning::openingAPatientEvaluatesTheNewestCounter()
{
    QFETCH(int, counterSource);
    QFETCH(int, allowed);
    QFETCH(QString, warning);
    QFETCH(bool, billed);
    ShellTestSession test(true, true);
    if (!test.isValid())
        QSKIP(qPrintable(test.skipReason()));
    QCOMPARE(test.start(), StartRoad::Normal);
    PatientSession::current()->setAlarmPlayer([](const QString &) {});
    test.shell().gPreference->CounterSource = qint16(counterSource);
    Clock::Override clock(at(3, 10, 12));

    const QString chart = u"2024-00004"_s;
    Db::Database &db = *DataSession::current()->gPublicDB;
    const QString counter = u"INSERT INTO \"tblVisitCounter\" (\"Chart\", \"Type\", "
                            "\"RecordCreated\", \"EnteredOn\", \"VisitsAllowed\") "
                            "VALUES (?, 2, ?, ?, ?)"_s;
    // An older counter, used up long ago, is history only.
    db.execute(counter, { chart, at(1, 2, 9), at(1, 2, 9), 1 });
    // Had the older counter been evaluated instead, the reference time and the visits allowed in
    // the warning would differ.
    db.execute(counter, { chart, at(2, 1, 9, 30), at(2, 1, 9, 30), allowed });
    for (const QDateTime &note : { at(1, 20, 10), at(2, 10, 10), at(3, 2, 10) })
        db.execute(u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", \"VisitType\") "
                   "VALUES (?, ?, 'CV')"_s,
            { chart, note });
    if (billed) {
        // A manipulation on each note's day, hot packs (no visit) beside the last.
        db.execute(u"DELETE FROM \"tblTransaction\" WHERE \"Chart\" = ?"_s, { chart });
        // NotVisit is 0 for both codes, so only the ID tells the hot packs from a manipulation.
        const QString charge = u"INSERT INTO \"tblTransaction\" (\"Chart\", \"DOS\", \"DOE\", "
                               "\"ID\", \"Amount\", \"NotVisit\") VALUES (?, ?, ?, ?, 45, 0)"_s;
        for (const QDateTime &day : { at(1, 20), at(2, 10), at(3, 2) })
            db.execute(charge, { chart, day, day, u"98940"_s });
        db.execute(charge, { chart, at(3, 2), at(3, 2), u"97010"_s });
    }
    // The chart's pop-up message would come before the counter: not this test's.
    db.execute(u"DELETE FROM \"tblPatientMessage\" WHERE \"Chart\" = ?"_s, { chart });

    // Drops boxes recorded so far, leaving only those from opening the patient.
    test.core().boxes().clear();
    QVERIFY(OpenPatient(chart, false));
    QStringList warnings;
    for (const MsgBoxRequest &box : test.core().boxes().shown()) {
        if (box.title == Title)
            warnings.append(box.prompt);
    }
    // Comparing whole lists also catches a warning shown twice, and an empty expected text means
    // no box with this title at all.
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList { warning });
}

// Adds no records and relies on the session's own data for this chart, where both the date and the
// visit limits are exceeded.
void tst_VisitCounterWarning::demoPatientWithAUsedUpCounter()
{
    ShellTestSession test(true, true);
    if (!test.isValid())
        QSKIP(qPrintable(test.skipReason()));
    QCOMPARE(test.start(), StartRoad::Normal);
    PatientSession::current()->setAlarmPlayer([](const QString &) {});
    test.shell().gPreference->CounterSource = 0;
    // The day count in the expected text depends on this date: 17 September 2024 to 10 March 2026
    // is 365 + 174 = 539 days.
    Clock::Override clock(at(3, 10, 12));
    test.core().boxes().clear();
    QVERIFY(OpenPatient(u"2024-00011"_s, false));
    QStringList warnings;
    for (const MsgBoxRequest &box : test.core().boxes().shown()) {
        if (box.title == Title)
            warnings.append(box.prompt);
    }
    QCOMPARE(warnings,
        QStringList { u"The diagnosis Pacewarden has expired for Mrs. Yesenia M. Barraza.  "_s
            + CrLf
            + u"The expiration DATE has passed.  She has reached her authorized VISIT count.  "_s
            + CrLf + CrLf + u"Please confirm that the patient is scheduled for a reexamination.  "_s
            + CrLf + CrLf
            + u"* Diagnosis Pacewarden® expired 539 day(s) ago due to the expiration DATE.  "_s
            + CrLf + u"* Visits remaining:  0"_s + CrLf + CrLf + CrLf
            + u"Pacewarden date/time reference:  6/17/2024 9:00:00 AM"_s + CrLf
            + u"Expiration date:  9/17/2024"_s + CrLf + u"Visits allowed:  3"_s });
}

QTEST_MAIN(tst_VisitCounterWarning)
#include "tst_visitcounterwarning.moc"
