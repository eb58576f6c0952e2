// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clsactioncategory.h"
#include "controls/clsactionstatus.h"
#include "messages/clsaction.h"
#include "messagesfixture.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Tests a single action from its creation or loading to its saving, snoozing, completion and
// deletion. An action is begun with Display(true) or loaded with setId(), its fields are changed,
// and the method that writes is then checked against the row in tblAction. The clock is set where
// results depend on the current time, so that they can be compared exactly. For conflicts a second
// connection changes or deletes the row after it was loaded, and the tests look for the refusal,
// the message and a closed transaction.
const QDateTime Now(QDate(2026, 4, 10), QTime(9, 15));
const QDate Today = Now.date();

QDateTime at(const QDate &day, int hour, int minute)
{
    return QDateTime(day, QTime(hour, minute));
}

// Counts the whole table, so the tests that expect 0 or 1 depend on a fixture that starts without
// actions.
int actionCount(Db::Database &db)
{
    return db
        .openRecordset(
            u"SELECT COUNT(*) AS \"n\" FROM \"tblAction\""_s, Db::RecordsetType::Snapshot)
        .value(u"n"_s)
        .toInt();
}

// A stored action of chart 2024-00001, entered by user 3.
void addAction(Db::Database &db, qint32 id, const QString &description)
{
    // Category, priority, status and security differ from what a new action gets (2, '2', 2 and -1
    // against 1, '3', 0 and 0), so a value that was not loaded can be told from a default. The
    // alarm, 8:45, is already past at 9:15.
    db.execute(u"INSERT INTO \"tblAction\" (\"id\", \"EnteredDate\", \"EnteredBy\", \"Chart\", "
               "\"Category\", \"Description\", \"Note\", \"Priority\", \"Responsible\", "
               "\"Security\", \"Status\", \"DueDate\", \"Alarm\", \"AlarmValue\", \"AlarmPeriod\") "
               "VALUES (?, ?, '3', '2024-00001', 2, ?, 'note', '2', '5', -1, 2, ?, ?, 15, 0)"_s,
        { id, at(Today.addDays(-3), 8, 0), description, Today.startOfDay(), at(Today, 8, 45) });
}

} // namespace

class tst_clsAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newActionDefaults();
    void endTime_data();
    void endTime();
    void alarm_data();
    void alarm();
    void snoozeAndComplete_data();
    void snoozeAndComplete();
    void loading();
    void enteredByFillsResponsibleOnlyWhenEmpty();
    void deletePrompt_data();
    void deletePrompt();
    void takenIdIsDrawnAgain();
    void missingActionLeavesNothingStale();
    void actionDeletedElsewhereIsNotWritten();
    void deletionOverAnotherWorkstationsChange_data();
    void deletionOverAnotherWorkstationsChange();
};

void tst_clsAction::newActionDefaults()
{
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    clsAction action(test.host);
    // A fixed id lets the test find the row afterwards.
    action.setIdSource([] { return 1234567; });
    action.Display(true);
    QVERIFY(action.isNew());
    action.setEnteredBy(u"7"_s);
    // The 90 seconds separate the two stamps: EnteredDate keeps 9:15:00 from the start of the
    // action, while ReplicationModified gets 9:16:30 from the save.
    Clock::setNow(Now.addSecs(90)); // saved a little later
    QVERIFY(action.Update());
    QVERIFY(!action.isNew());
    QCOMPARE(action.id().toInt(), 1234567);
    const QVariantMap row = test.actionRow(1234567);
    QCOMPARE(row.value(u"AlarmValue"_s).toInt(), 1);
    QCOMPARE(row.value(u"AlarmPeriod"_s).toInt(), 1);
    QCOMPARE(row.value(u"Priority"_s).toString(), u"3"_s);
    QCOMPARE(row.value(u"Status"_s).toInt(), 0);
    QCOMPARE(row.value(u"Category"_s).toInt(), 1);
    QCOMPARE(row.value(u"Security"_s).toInt(), 0);
    QVERIFY(row.value(u"Alarm"_s).isNull());
    QVERIFY(row.value(u"BeginTime"_s).isNull());
    QVERIFY(row.value(u"EndTime"_s).isNull());
    // A date, stored as a date.
    QCOMPARE(row.value(u"DueDate"_s).toDateTime(), Today.startOfDay());
    QCOMPARE(row.value(u"EnteredDate"_s).toDateTime(), Now);
    QCOMPARE(row.value(u"EnteredBy"_s).toString(), u"7"_s);
    // Responsible was never set here; setEnteredBy() filled it because it was empty.
    QCOMPARE(row.value(u"Responsible"_s).toString(), u"7"_s);
    // No patient: the empty text, not Null.
    QVERIFY2(!row.value(u"Chart"_s).isNull(), "the chart was stored as Null");
    QCOMPARE(row.value(u"Chart"_s).toString(), QString());
    QCOMPARE(row.value(u"ReplicationModified"_s).toDateTime(), Now.addSecs(90));
}

void tst_clsAction::endTime_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QVariant>("savedBegin");
    QTest::addColumn<QVariant>("savedEnd");

    // A time without a day is stored on 30 December 1899, day zero of OLE Automation dates.
    const QDate zero(1899, 12, 30);
    QTest::newRow("10:00 to 10:00: five minutes")
        << u"10:00am"_s << u"10:00am"_s << QVariant(at(zero, 10, 0)) << QVariant(at(zero, 10, 5));
    // The end is replaced by the begin plus five minutes, whether it equals the begin or lies
    // before it: 10:00 to 9:00 is stored as 10:00 to 10:05.
    QTest::newRow("10:00 to 9:00: five minutes")
        << u"10:00am"_s << u"9:00am"_s << QVariant(at(zero, 10, 0)) << QVariant(at(zero, 10, 5));
    QTest::newRow("10:00 to 11:00: as given")
        << u"10:00am"_s << u"11:00am"_s << QVariant(at(zero, 10, 0)) << QVariant(at(zero, 11, 0));
    // Without a valid begin there is nothing to compare the end with, so 11:00 is kept.
    QTest::newRow("a begin that is no time: Null, the end as given")
        << u"25:99"_s << u"11:00am"_s << QVariant() << QVariant(at(zero, 11, 0));
    QTest::newRow("an end that is no time: Null")
        << u"10:00am"_s << u"soon"_s << QVariant(at(zero, 10, 0)) << QVariant();
}

void tst_clsAction::endTime()
{
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QVariant, savedBegin);
    QFETCH(QVariant, savedEnd);
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    clsAction action(test.host);
    action.setIdSource([] { return 77; });
    action.Display(true);
    action.setBeginTime(begin);
    action.setEndTime(end);
    QVERIFY(action.Update());
    const QVariantMap row = test.actionRow(77);
    // Null is compared separately, because toDateTime() alone would not tell it from an unreadable
    // value.
    QCOMPARE(row.value(u"BeginTime"_s).isNull(), savedBegin.isNull());
    QCOMPARE(row.value(u"BeginTime"_s).toDateTime(), savedBegin.toDateTime());
    QCOMPARE(row.value(u"EndTime"_s).isNull(), savedEnd.isNull());
    QCOMPARE(row.value(u"EndTime"_s).toDateTime(), savedEnd.toDateTime());
}

void tst_clsAction::alarm_data()
{
    QTest::addColumn<QDate>("due");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<int>("amount");
    // In these rows 0 counts minutes, 1 hours, 3 weeks and 4 calendar months.
    QTest::addColumn<int>("period");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QVariant>("alarm");

    const QDate tomorrow = Today.addDays(1);
    QTest::newRow("15 minutes before tomorrow 9:00")
        << tomorrow << u"9:00am"_s << 15 << 0 << true << true << QVariant(at(tomorrow, 8, 45));
    // Yesterday at 9:00 less 15 minutes is long past, so the lead time is added to the current
    // time instead: 9:15 becomes 9:30.
    QTest::newRow("a due moment already past: now plus the lead time") << Today.addDays(
        -1) << u"9:00am"_s << 15 << 0 << true << true << QVariant(Now.addSecs(15 * 60));
    // Without a begin time the due moment is midnight. An hour before today's midnight is past, so
    // the alarm is set to 9:15 + 1:00 = 10:15.
    QTest::newRow("due today without a begin time: midnight is past")
        << Today << QString() << 1 << 1 << true << true << QVariant(Now.addSecs(3600));
    // Thirty days ahead less fourteen leaves sixteen, so the alarm falls on 26 April at midnight.
    QTest::newRow("two weeks ahead") << Today.addDays(30) << QString() << 2 << 3 << true << true
                                     << QVariant(Today.addDays(16).startOfDay());
    // April has no 31st, so one month before 31 May becomes 30 April.
    QTest::newRow("a calendar month ahead, at the month's last day") << QDate(2026, 5,
        31) << QString() << 1 << 4 << true << true << QVariant(QDate(2026, 4, 30).startOfDay());
    QTest::newRow("switched off") << tomorrow << u"9:00am"_s << 15 << 0 << false << true
                                  << QVariant();
    // With nothing changed the alarm stays at noon; computing it anew would have given 8:45
    // tomorrow.
    QTest::newRow("on, nothing moved it: kept")
        << tomorrow << u"9:00am"_s << 15 << 0 << true << false << QVariant(at(Today, 12, 0));
}

void tst_clsAction::alarm()
{
    QFETCH(QDate, due);
    QFETCH(QString, begin);
    QFETCH(int, amount);
    QFETCH(int, period);
    QFETCH(bool, on);
    QFETCH(bool, changed);
    QFETCH(QVariant, alarm);
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    clsAction action(test.host);
    action.Display(true);
    // Noon today is what none of the computed rows expects, so an alarm that was left alone cannot
    // pass for a computed one.
    action.Alarm = at(Today, 12, 0);
    action.DueDate = due;
    // An empty begin is passed as a null value, which means no time at all and not a text that
    // cannot be read as one.
    action.setBeginTime(begin.isEmpty() ? QVariant() : QVariant(begin));
    action.AlarmValue = qint16(amount);
    action.AlarmPeriod = qint16(period);
    action.ComputeAlarm(on, changed);
    // The result is read from the object, as ComputeAlarm() is tested here without a save.
    QCOMPARE(action.Alarm.isNull(), alarm.isNull());
    QCOMPARE(action.Alarm.toDateTime(), alarm.toDateTime());
}

void tst_clsAction::snoozeAndComplete_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QVariant>("alarm");
    QTest::addColumn<int>("status");
    // Snoozing counts from 9:15 and gives 9:45. The status stays at the seeded 2, since a snooze
    // does not touch it.
    QTest::newRow("snooze 30 minutes") << u"snooze"_s << QVariant(Now.addSecs(30 * 60)) << 2;
    QTest::newRow("don't remind me again") << u"dont"_s << QVariant() << 2;
    // A period that is not known is no failure: the call still succeeds and saves, but the alarm
    // keeps its 8:45.
    QTest::newRow("an unknown period keeps the alarm")
        << u"unknown"_s << QVariant(at(Today, 8, 45)) << 2;
    QTest::newRow("complete clears the alarm") << u"complete"_s << QVariant() << 1;
}

void tst_clsAction::snoozeAndComplete()
{
    QFETCH(QString, what);
    QFETCH(QVariant, alarm);
    QFETCH(int, status);
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    addAction(test.db(), 501, u"Call the lawyer"_s);
    clsAction action(test.host);
    QVERIFY(action.setId(501));
    // The first argument turns the reminder off, and the 30 minutes passed with it then have no
    // effect.
    if (what == u"snooze"_s)
        QVERIFY(action.Snooze(false, 30, clsAction::Minutes));
    else if (what == u"dont"_s)
        QVERIFY(action.Snooze(true, 30, clsAction::Minutes));
    else if (what == u"unknown"_s)
        QVERIFY(action.Snooze(false, 30, 9));
    else
        QVERIFY(action.Complete());
    const QVariantMap row = test.actionRow(501);
    QCOMPARE(row.value(u"Alarm"_s).isNull(), alarm.isNull());
    QCOMPARE(row.value(u"Alarm"_s).toDateTime(), alarm.toDateTime());
    QCOMPARE(row.value(u"Status"_s).toInt(), status);
    QCOMPARE(row.value(u"Description"_s).toString(), u"Call the lawyer"_s);
    // The seed sets no ReplicationModified, so this shows that the row was written in all four
    // cases, even where the alarm stayed the same.
    QCOMPARE(row.value(u"ReplicationModified"_s).toDateTime(), Now);
}

void tst_clsAction::loading()
{
    // The demo clinic is needed because the patient's name is looked up from the chart.
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    addAction(test.db(), 601, u"With a patient"_s);
    // An action of the office program: no patient, Null columns.
    test.db().execute(u"INSERT INTO \"tblAction\" (\"id\", \"Chart\", \"Description\", \"Note\", "
                      "\"Responsible\", \"Priority\", \"Status\", \"Category\", \"AlarmValue\", "
                      "\"AlarmPeriod\", \"EnteredBy\", \"Security\") "
                      "VALUES (602, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                      "NULL)"_s);
    clsAction action(test.host);
    QVERIFY(action.setId(601));
    QCOMPARE(action.Patient, u"Ms. Lydia R. Ostrander"_s);
    QCOMPARE(action.Chart, u"2024-00001"_s);
    QCOMPARE(action.Description, u"With a patient"_s);
    QCOMPARE(action.Note, u"note"_s);
    QCOMPARE(action.Priority, u"2"_s);
    QCOMPARE(action.Responsible, u"5"_s);
    QCOMPARE(action.EnteredBy(), u"3"_s);
    // The column holds -1, which is read as true.
    QVERIFY(action.Security);
    QCOMPARE(action.Status().Value(), std::optional<qint16>(2));
    QCOMPARE(action.Category().id(), std::optional<qint16>(2));
    QCOMPARE(action.Alarm.toDateTime(), at(Today, 8, 45));
    QCOMPARE(action.AlarmValue, qint16(15));
    QCOMPARE(action.AlarmPeriod, qint16(0));
    QCOMPARE(action.DueDate, Today);

    // The same object is loaded again on purpose: a Null column must reset its field, or the text
    // and user of action 601 would show through.
    QVERIFY(action.setId(602));
    QCOMPARE(action.Chart, QString());
    QCOMPARE(action.Patient, QString());
    QCOMPARE(action.Description, QString());
    QCOMPARE(action.Note, QString());
    QCOMPARE(action.Responsible, QString());
    QCOMPARE(action.EnteredBy(), QString());
    // A Null priority gets the same '3' that a new action starts with, and a Null status below
    // becomes 0.
    QCOMPARE(action.Priority, u"3"_s);
    QVERIFY(!action.Security);
    QVERIFY(action.Alarm.isNull());
    QCOMPARE(action.Status().Value(), std::optional<qint16>(0));
    // The insert leaves DueDate out, and the missing date is loaded as an invalid one rather than
    // as today.
    QVERIFY(!action.DueDate.isValid());
    QVERIFY(test.test.boxes().shown().isEmpty());
}

void tst_clsAction::enteredByFillsResponsibleOnlyWhenEmpty()
{
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    clsAction action(test.host);
    action.Display(true);
    action.setEnteredBy(u"7"_s);
    QCOMPARE(action.Responsible, u"7"_s);
    // A responsible user who was chosen by hand must survive a later setEnteredBy().
    action.Responsible = u"5"_s;
    action.setEnteredBy(u"8"_s);
    QCOMPARE(action.Responsible, u"5"_s);
    QCOMPARE(action.EnteredBy(), u"8"_s);
}

void tst_clsAction::deletePrompt_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("shown");
    // The 60th character is a z, so a cut that is one place off would be visible in the
    // comparison.
    const QString sixty = QString(59, u'a') + u'z';
    QTest::newRow("59 characters: as they are") << 59 << QString(59, u'a');
    // A description of exactly 60 characters also gets the dots, although nothing is lost; 59 is
    // the longest that is shown without them.
    QTest::newRow("exactly 60: cut with ...") << 60 << sixty + u" ..."_s;
    QTest::newRow("61: the first 60 with ...") << 61 << sixty + u" ..."_s;
}

void tst_clsAction::deletePrompt()
{
    QFETCH(int, length);
    QFETCH(QString, shown);
    // The source has 61 characters, 59 times a, then z and q. Cut to the row's length it ends in
    // a, z or q, and q must not appear in the prompt.
    const QString description = QString(QString(59, u'a') + u"zq"_s).left(length);
    QCOMPARE(clsAction::deletePrompt(description),
        u"Are you sure you want to delete the Action:\r\n"_s + shown + u"\r\n\r\n"_s);
}

void tst_clsAction::takenIdIsDrawnAgain()
{
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    addAction(test.db(), 4242, u"Holds the first draw"_s);
    clsAction action(test.host);
    // The taken id comes up twice, so a single retry would not be enough. The third draw is free
    // and ends the search.
    QList<qint32> draws { 4242, 4242, 9999999 };
    action.setIdSource([&] { return draws.takeFirst(); });
    action.Display(true);
    action.Description = u"New project"_s;
    QVERIFY(action.Update());
    QCOMPARE(action.id().toInt(), 9999999);
    // The action that held the id must be left as it was; the new one may not overwrite it.
    QCOMPARE(test.actionRow(4242).value(u"Description"_s).toString(), u"Holds the first draw"_s);
    QCOMPARE(test.actionRow(9999999).value(u"Description"_s).toString(), u"New project"_s);
    QVERIFY(test.test.boxes().shown().isEmpty());
}

void tst_clsAction::missingActionLeavesNothingStale()
{
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    addAction(test.db(), 801, u"Loaded first"_s);
    clsAction action(test.host);
    QVERIFY(action.setId(801));
    // A failed load tells the user and also empties the object, so the fields of action 801 are
    // gone.
    QVERIFY(!action.setId(802));
    QCOMPARE(test.test.boxes().shown().size(), 1);
    QVERIFY(test.test.boxes().shown().first().prompt.startsWith(u"Unable to open the project"_s));
    QVERIFY(!action.hasAction());
    QCOMPARE(action.Description, QString());
    // Nothing runs on the previous action's values.
    QVERIFY(!action.Complete());
    QVERIFY(!action.Snooze(false, 30, clsAction::Minutes));
    // Update() must refuse as well: the emptied object is not a new action, and saving it would
    // add a blank row.
    QVERIFY(!action.Update());
    QCOMPARE(actionCount(test.db()), 1);
    const QVariantMap row = test.actionRow(801);
    // Status 2 and the alarm of 8:45 are the seeded values, so neither Complete() nor Snooze()
    // reached the action loaded before.
    QCOMPARE(row.value(u"Status"_s).toInt(), 2);
    QCOMPARE(row.value(u"Alarm"_s).toDateTime(), at(Today, 8, 45));
}

void tst_clsAction::actionDeletedElsewhereIsNotWritten()
{
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    addAction(test.db(), 901, u"Shown in the alarm"_s);
    clsAction action(test.host);
    QVERIFY(action.setId(901));
    const std::unique_ptr<Db::Database> other = test.otherWorkstation();
    // The row disappears after it was loaded, so the snooze finds out during its save.
    other->execute(u"DELETE FROM \"tblAction\" WHERE \"id\" = ?"_s, { 901 });
    QVERIFY(!action.Snooze(false, 30, clsAction::Minutes));
    QCOMPARE(test.test.boxes().shown().size(), 1);
    QVERIFY2(test.test.boxes().shown().first().prompt.startsWith(
                 u"Unable to save the project:  another workstation has deleted it."_s),
        qPrintable(test.test.boxes().shown().first().prompt));
    // The refused save must not put the action back.
    QCOMPARE(actionCount(test.db()), 0);
    // A refusal has to end its transaction too; one left open would take in the writes that follow
    // on this connection.
    QVERIFY(!test.db().inTransaction());
}

void tst_clsAction::deletionOverAnotherWorkstationsChange_data()
{
    // The text is a piece of SQL that is placed after SET in the test.
    QTest::addColumn<QString>("theirs"); // what the other workstation saves; empty: nothing
    QTest::addColumn<bool>("deleted");
    QTest::newRow("nothing changed: deleted") << QString() << true;
    // A note alone is enough to refuse the deletion. There is no merging as with a save, because
    // deleting would destroy the other workstation's text.
    QTest::newRow("their note: refused") << u"\"Note\" = 'Noted there'"_s << false;
    QTest::newRow("their completion: refused") << u"\"Status\" = 1"_s << false;
}

// A deletion overlaps every change: an action another workstation saved
// since it was loaded stays, and the user is told.
void tst_clsAction::deletionOverAnotherWorkstationsChange()
{
    QFETCH(QString, theirs);
    QFETCH(bool, deleted);
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    addAction(test.db(), 911, u"Shown in the list"_s);
    clsAction action(test.host);
    QVERIFY(action.setId(911));
    // The second connection lives for this statement alone and is closed again before Delete()
    // runs.
    if (!theirs.isEmpty())
        test.otherWorkstation()->execute(
            u"UPDATE \"tblAction\" SET %1 WHERE \"id\" = 911"_s.arg(theirs));
    QCOMPARE(action.Delete(), deleted);
    // The count confirms the return value: a refused deletion leaves the row in place.
    QCOMPARE(actionCount(test.db()), deleted ? 0 : 1);
    QVERIFY(!test.db().inTransaction());
    // The action asks nothing: only a refusal is told.
    const QStringList told = test.test.boxes().prompts();
    // A successful deletion shows no box at all, so asking the user beforehand is left to the
    // caller.
    QCOMPARE(told.size(), deleted ? 0 : 1);
    if (!deleted)
        QCOMPARE(told.at(0),
            u"The project was changed on another workstation since you opened it. It was not "
            "deleted."_s);
}

QTEST_MAIN(tst_clsAction)
#include "tst_clsaction.moc"
