// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/modsgocommonfunctions.h"
#include "messages/actionalarms.h"
#include "messages/modaction.h"
#include "messagesfixture.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Tests how due action alarms are shown and answered. A test seeds tblAction, sets the clock and
// queues its answers in a ModalDriver before it calls check(), because that call returns after the
// windows have been answered. The outcome is then read from the table and from the recorded window
// texts and message boxes. Changes by another workstation are made inside a queued step, which
// places them between the showing of a window and the press of its button.
const QDateTime Now(QDate(2026, 4, 10), QTime(9, 15));
const QDate Today = Now.date();

// The values are the numbers that end the buttons' object names, so Complete presses cCommand_2.
enum Button { OK = 0, Skip = 1, Complete = 2, Properties = 3, SkipAll = 4 };

QDateTime today(int hour, int minute)
{
    return QDateTime(Today, QTime(hour, minute));
}

// An action assigned to `responsible` whose alarm is at `alarm`.
void addAction(Db::Database &db, qint32 id, const QString &description, const QVariant &alarm,
    const QString &responsible = u"7"_s, const QString &chart = u"2024-00001"_s)
{
    // The action is stored open, with status 0, and due today at midnight. A null alarm is stored
    // as Null, which stands for an action without a reminder.
    db.execute(u"INSERT INTO \"tblAction\" (\"id\", \"EnteredDate\", \"EnteredBy\", \"Chart\", "
               "\"Category\", \"Description\", \"Priority\", \"Responsible\", \"Security\", "
               "\"Status\", \"DueDate\", \"Alarm\", \"AlarmValue\", \"AlarmPeriod\") "
               "VALUES (?, ?, '3', ?, 1, ?, '3', ?, 0, 0, ?, ?, 15, 0)"_s,
        { id, today(8, 0), chart, description, responsible, Today.startOfDay(), alarm });
}

// What an alarm window showed.
struct AlarmSeen
{
    QString caption;
    QString text;
};

// The window's texts are recorded before the click, since the click may close it. The list is
// captured by reference and must still exist when the step runs, so callers keep it in the scope
// of their check() call.
void lookAndPress(ModalDriver &driver, QList<AlarmSeen> &seen, int button)
{
    driver.then([&seen, button](QWidget *window) {
        seen.append({ window->windowTitle(),
            window->findChild<QPlainTextEdit *>(u"Description"_s)->toPlainText() });
        ModalDriver::click(window, u"cCommand_%1"_s.arg(button));
    });
}

// Keeps the last line of each text, which drops a patient's name above it: "Ms. Lydia R.
// Ostrander\nCall the insurer" gives "Call the insurer". A text without a line break is returned
// whole.
QStringList texts(const QList<AlarmSeen> &seen)
{
    QStringList result;
    for (const AlarmSeen &alarm : seen)
        result.append(alarm.text.section(u'\n', -1));
    return result;
}

} // namespace

class tst_ActionAlarms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void alarmWindow_data();
    void alarmWindow();
    void oldestFirstAndSkippedStayAway();
    void noAlarmForAnActionChangedMeanwhile_data();
    void noAlarmForAnActionChangedMeanwhile();
    void noCheckWhileBusy();
    void timerOnceAMinute();
    void snoozedAlarmComesBack();
    void snoozeWhileEditedElsewhere_data();
    void snoozeWhileEditedElsewhere();
};

void tst_ActionAlarms::alarmWindow_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QVariant>("alarm");
    QTest::addColumn<int>("status");

    // The alarm as it was seeded: skipping must leave the stored time alone.
    const QVariant kept(today(8, 45));
    // The snooze counts from the current time and not from the old alarm: 9:15 plus 1800 seconds
    // is 9:45, although the alarm was set for 8:45.
    QTest::newRow("OK untouched: 30 minutes") << u"ok"_s << QVariant(Now.addSecs(1800)) << 0;
    QTest::newRow("don't remind me again") << u"dont"_s << QVariant() << 0;
    QTest::newRow("two hours") << u"hours"_s << QVariant(Now.addSecs(7200)) << 0;
    QTest::newRow("Complete") << u"complete"_s << QVariant() << 1;
    QTest::newRow("Skip") << u"skip"_s << kept << 0;
    QTest::newRow("the close box is Skip") << u"close"_s << kept << 0;
}

void tst_ActionAlarms::alarmWindow()
{
    QFETCH(QString, how);
    QFETCH(QVariant, alarm);
    QFETCH(int, status);
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    QStringList sounds;
    // The player is replaced, so the test can compare the name of the sound file.
    setChimePlayer([&](const QString &file) { sounds.append(QFileInfo(file).fileName()); });
    addAction(test.db(), 10, u"Call the insurer"_s, today(8, 45));
    ModalDriver driver;
    QList<AlarmSeen> seen;
    driver.then([&](QWidget *window) {
        seen.append({ window->windowTitle(),
            window->findChild<QPlainTextEdit *>(u"Description"_s)->toPlainText() });
        if (how == u"dont"_s)
            window->findChild<QRadioButton *>(u"cAlarm_1"_s)->click();
        // Amount 2 with the period at index 1 means two hours, so the expected alarm is 9:15 +
        // 2:00 = 11:15.
        if (how == u"hours"_s) {
            window->findChild<QScrollBar *>(u"cAlarmValueScroll"_s)->setValue(98); // shows 2
            window->findChild<QComboBox *>(u"cAlarmPeriod"_s)->setCurrentIndex(1);
        }
        // Closing the window goes past the buttons and must still end like Skip, with the alarm
        // kept at 8:45.
        if (how == u"close"_s)
            window->close();
        else
            ModalDriver::click(window,
                u"cCommand_%1"_s.arg(how == u"complete"_s ? Complete
                        : how == u"skip"_s                ? Skip
                                                          : OK));
    });
    QVERIFY(test.messages->actionAlarms().check());
    // An empty queue proves that the window came up; without this the row could match simply
    // because nothing had happened.
    QCOMPARE(driver.stepsLeft(), 0);
    QCOMPARE(seen.size(), 1);
    // The caption gives the time the alarm was set for, 8:45, and not the current 9:15.
    QCOMPARE(seen.first().caption, u"Fri, Apr 10, 8:45 am"_s);
    QCOMPARE(seen.first().text, u"Ms. Lydia R. Ostrander\nCall the insurer"_s);
    QVERIFY(sounds.contains(u"alarm.wav"_s));
    const QVariantMap row = test.actionRow(10);
    // Null is compared by itself, because toDateTime() turns Null and an unreadable value alike
    // into an invalid time.
    QCOMPARE(row.value(u"Alarm"_s).isNull(), alarm.isNull());
    QCOMPARE(row.value(u"Alarm"_s).toDateTime(), alarm.toDateTime());
    QCOMPARE(row.value(u"Status"_s).toInt(), status);
}

// Of the six actions three are due for user 7 at 9:15, and they are inserted out of order to show
// that the alarm time decides the sequence. The action of user 5 has the earliest alarm of all, so
// a missing filter on the user would put it first.
void tst_ActionAlarms::oldestFirstAndSkippedStayAway()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    setChimePlayer([](const QString &) {});
    addAction(test.db(), 1, u"Second"_s, today(8, 30));
    addAction(test.db(), 2, u"First"_s, today(8, 0), u"7"_s, QString());
    addAction(test.db(), 3, u"Third"_s, today(9, 0));
    addAction(test.db(), 4, u"Another user's"_s, today(7, 0), u"5"_s);
    addAction(test.db(), 5, u"Not yet"_s, today(10, 0));
    addAction(test.db(), 6, u"No alarm"_s, QVariant());
    {
        ModalDriver driver;
        QList<AlarmSeen> seen;
        // The three answers leave different states behind: "First" is skipped, "Second" is snoozed
        // to 9:45, and "Third" is skipped by the button for all.
        lookAndPress(driver, seen, Skip);
        lookAndPress(driver, seen, OK);
        lookAndPress(driver, seen, SkipAll);
        // This check starts through the free function, the later ones through the session's
        // object. Both must work on the same memory of skipped alarms, or the next block would
        // show them again.
        modAction::ActionAlarmCheck();
        QCOMPARE(texts(seen), (QStringList { u"First"_s, u"Second"_s, u"Third"_s }));
        // An action without a patient shows its description alone.
        QCOMPARE(seen.first().text, u"First"_s);
    }
    {
        // Skipped ones stay away; the snoozed one is not due yet.
        ModalDriver driver;
        // This step must not run. It fails the test if a window appears, and the count of 1 below
        // confirms that it is still queued.
        driver.then([](QWidget *) { QFAIL("nothing is due"); });
        QVERIFY(test.messages->actionAlarms().check());
        QCOMPARE(driver.stepsLeft(), 1);
    }
    // A skipped action whose alarm moved comes back.
    test.db().execute(
        u"UPDATE \"tblAction\" SET \"Alarm\" = ? WHERE \"id\" = 2"_s, { today(8, 5) });
    {
        // The alarm moved from 8:00 to 8:05, and both are past at 9:15, so it is the changed time
        // that brings the action back. "Third" was not touched and stays skipped.
        ModalDriver driver;
        QList<AlarmSeen> seen;
        lookAndPress(driver, seen, Skip);
        QVERIFY(test.messages->actionAlarms().check());
        QCOMPARE(texts(seen), QStringList { u"First"_s });
    }
    // Another sign-in sees them all again.
    test.host.user = u"8"_s;
    // No action belongs to user 8, so the check runs without a window and no driver is needed. It
    // lets the alarms notice the change of user, which makes them forget what user 7 had skipped.
    QVERIFY(test.messages->actionAlarms().check());
    test.host.user = u"7"_s;
    ModalDriver again;
    QList<AlarmSeen> seenAgain;
    lookAndPress(again, seenAgain, SkipAll);
    QVERIFY(test.messages->actionAlarms().check());
    // "Third" is due again as well, but Skip All on the first window ends the round before it is
    // shown. "Second" is still snoozed until 9:45.
    QCOMPARE(texts(seenAgain), QStringList { u"First"_s });
}

// While the first alarm is shown, another workstation deletes, completes
// or snoozes the second action: its alarm is no longer due, and nothing is
// shown or said of it.
void tst_ActionAlarms::noAlarmForAnActionChangedMeanwhile_data()
{
    QTest::addColumn<QString>("elsewhere");
    QTest::newRow("deleted") << u"DELETE FROM \"tblAction\" WHERE \"id\" = 2"_s;
    QTest::newRow("completed")
        << u"UPDATE \"tblAction\" SET \"Status\" = 1, \"Alarm\" = NULL WHERE \"id\" = 2"_s;
    // The placeholder marks the one statement that needs a value; the test binds 10:15 to it, an
    // hour after the current time.
    QTest::newRow("snoozed") << u"UPDATE \"tblAction\" SET \"Alarm\" = ? WHERE \"id\" = 2"_s;
}

void tst_ActionAlarms::noAlarmForAnActionChangedMeanwhile()
{
    QFETCH(QString, elsewhere);
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    setChimePlayer([](const QString &) {});
    addAction(test.db(), 1, u"First"_s, today(8, 0));
    addAction(test.db(), 2, u"Second"_s, today(8, 30));
    addAction(test.db(), 3, u"Third"_s, today(9, 0));
    const std::unique_ptr<Db::Database> other = test.otherWorkstation();
    ModalDriver driver;
    QList<AlarmSeen> seen;
    // The second action was due when the check began and changes while the first window is open.
    // The check must therefore look at an action's stored state again before it shows that action.
    driver.then([&](QWidget *window) {
        if (elsewhere.contains(u'?'))
            other->execute(elsewhere, { Now.addSecs(3600) });
        else
            other->execute(elsewhere);
        seen.append({ window->windowTitle(), u"First"_s });
        ModalDriver::click(window, u"cCommand_1"_s);
    });
    // If "Second" were still shown, this step would record it in place of "Third" and the
    // comparison below would fail.
    lookAndPress(driver, seen, Skip);
    QVERIFY(test.messages->actionAlarms().check());
    QCOMPARE(texts(seen), (QStringList { u"First"_s, u"Third"_s }));
    QVERIFY2(
        test.test.boxes().prompts().isEmpty(), qPrintable(test.test.boxes().prompts().join(u'|')));
}

void tst_ActionAlarms::noCheckWhileBusy()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    setChimePlayer([](const QString &) {});
    addAction(test.db(), 1, u"First"_s, today(8, 0));
    // No signed-in user: no check.
    test.host.user.clear();
    // The alarm of 8:00 is due, so the refusal comes from the missing user and not from a lack of
    // work.
    QVERIFY(!test.messages->actionAlarms().check());
    test.host.user = u"7"_s;
    // A modal dialog of the user's, or a check already running: wait.
    bool duringDialog = true;
    // Both flags start as true, so a step that never ran fails the test just as a check that was
    // wrongly carried out does.
    bool duringCheck = true;
    {
        QDialog dialog;
        ModalDriver driver;
        // The check is called from within the dialog's own event loop, as a timer would call it
        // while the user has a dialog open.
        driver.then([&](QWidget *modal) {
            duringDialog = test.messages->actionAlarms().check();
            static_cast<QDialog *>(modal)->accept();
        });
        dialog.exec();
    }
    ModalDriver driver;
    driver.then([&](QWidget *window) {
        // This call happens inside the outer check, whose window is still open. It must return
        // false at once and not show the same alarm a second time.
        duringCheck = test.messages->actionAlarms().check();
        ModalDriver::click(window, u"cCommand_1"_s);
    });
    QVERIFY(test.messages->actionAlarms().check());
    // The flags are tested out here because a failing QVERIFY inside a step would leave the step
    // before it closes its window.
    QVERIFY(!duringDialog);
    QVERIFY(!duringCheck);
    QCOMPARE(driver.stepsLeft(), 0);
}

void tst_ActionAlarms::timerOnceAMinute()
{
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    ActionAlarms &alarms = test.messages->actionAlarms();
    // Creating the session does not start the timer; start() has to be called. The test reads the
    // state and the interval and so need not wait a minute.
    QVERIFY(!alarms.isActive());
    alarms.start();
    QVERIFY(alarms.isActive());
    QCOMPARE(ActionAlarms::IntervalMs, 60000);
    alarms.stop();
    QVERIFY(!alarms.isActive());
}

// Follows one alarm through a morning: set for 8:45, quiet at 8:40, shown and snoozed at 8:46,
// shown again at 9:17 and completed.
void tst_ActionAlarms::snoozedAlarmComesBack()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    setChimePlayer([](const QString &) {});
    const QDate tomorrow = Today.addDays(1);
    addAction(test.db(), 1, u"Project due at nine"_s, QDateTime(tomorrow, QTime(8, 45)));
    Clock::Override clock(QDateTime(tomorrow, QTime(8, 40)));
    QVERIFY(test.messages->actionAlarms().check()); // not yet
    Clock::setNow(QDateTime(tomorrow, QTime(8, 46)));
    {
        ModalDriver driver;
        QList<AlarmSeen> seen;
        lookAndPress(driver, seen, OK);
        QVERIFY(test.messages->actionAlarms().check());
        QCOMPARE(seen.size(), 1);
    }
    // OK with nothing changed adds 30 minutes to the current 8:46, which gives 9:16 and not 9:15
    // as counted from the old alarm.
    QCOMPARE(test.actionRow(1).value(u"Alarm"_s).toDateTime(), QDateTime(tomorrow, QTime(9, 16)));
    Clock::setNow(QDateTime(tomorrow, QTime(9, 17)));
    ModalDriver driver;
    QList<AlarmSeen> seen;
    lookAndPress(driver, seen, Complete);
    QVERIFY(test.messages->actionAlarms().check());
    QCOMPARE(seen.size(), 1);
    // The second window names the snoozed time, so the alarm was read from the row again.
    QCOMPARE(seen.first().caption, u"Sat, Apr 11, 9:16 am"_s);
    const QVariantMap row = test.actionRow(1);
    QCOMPARE(row.value(u"Status"_s).toInt(), 1);
    QVERIFY(row.value(u"Alarm"_s).isNull());
}

// The action is saved on another workstation while its alarm is shown here:
// the snooze keeps that workstation's text, a snooze over its new alarm is
// refused with the message, and an action deleted meanwhile is not brought back.
void tst_ActionAlarms::snoozeWhileEditedElsewhere_data()
{
    QTest::addColumn<QString>("theirs"); // what the other workstation changes
    QTest::addColumn<QString>("told");
    // An empty text in the second column means that no message may appear.
    QTest::newRow("their text, my snooze") << u"Description"_s << QString();
    QTest::newRow("both the alarm")
        << u"Alarm"_s
        << u"The project was changed on another workstation since you opened it. Your changes "
           "were not saved."_s;
    QTest::newRow("deleted")
        << QString() << u"Unable to save the project:  another workstation has deleted it."_s;
}

void tst_ActionAlarms::snoozeWhileEditedElsewhere()
{
    QFETCH(QString, theirs);
    QFETCH(QString, told);
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    setChimePlayer([](const QString &) {});
    addAction(test.db(), 1, u"Project"_s, today(9, 0));
    const std::unique_ptr<Db::Database> other = test.otherWorkstation();
    ModalDriver driver;
    // The update writes both columns but gives one of them its seeded value again. A column thus
    // counts as changed when its value differs, not because it was written: in the first row the
    // alarm is set to 9:00 once more and must not block the snooze.
    driver.then([&](QWidget *window) {
        if (theirs.isEmpty())
            other->execute(u"DELETE FROM \"tblAction\" WHERE \"id\" = 1"_s);
        else
            other->execute(u"UPDATE \"tblAction\" SET \"Description\" = ?, \"Alarm\" = ? "
                           "WHERE \"id\" = 1"_s,
                { theirs == u"Description"_s ? u"Call the insurer"_s : u"Project"_s,
                    theirs == u"Alarm"_s ? today(11, 0) : today(9, 0) });
        ModalDriver::click(window, u"cCommand_%1"_s.arg(int(OK)));
    });
    // The check reports true even when the save is refused; the refusal is seen in the message box
    // alone.
    QVERIFY(test.messages->actionAlarms().check());
    const QVariantMap row = test.actionRow(1);
    if (theirs.isEmpty()) {
        // The snooze must not insert the deleted action again.
        QVERIFY(row.isEmpty());
    } else if (theirs == u"Alarm"_s) {
        QCOMPARE(row.value(u"Alarm"_s).toDateTime(), today(11, 0));
    } else {
        QCOMPARE(row.value(u"Description"_s).toString(), u"Call the insurer"_s);
        // The two changes are merged: the other workstation's text stays and this one's snooze
        // moves the alarm past 9:15.
        QVERIFY(row.value(u"Alarm"_s).toDateTime() > Now);
    }
    const auto shown = test.test.boxes().shown();
    if (told.isEmpty()) {
        QVERIFY(shown.isEmpty());
    } else {
        QCOMPARE(shown.size(), 1);
        // The start of the prompt is compared, so further text may follow it.
        QVERIFY2(shown.first().prompt.startsWith(told), qPrintable(shown.first().prompt));
    }
}

QTEST_MAIN(tst_ActionAlarms)
#include "tst_actionalarms.moc"
