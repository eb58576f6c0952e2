// SPDX-License-Identifier: GPL-2.0-or-later
#include "messages/clsaction.h"
#include "messages/frmaction.h"
#include "messagesfixture.h"
#include "patient/modpatient.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The tests pin the clock to this moment through Clock::Override, so that dates the dialog takes
// from the clock can be compared exactly. An alarm an hour from now, for instance, is 10:15 on the
// same day.
const QDateTime Now(QDate(2026, 4, 10), QTime(9, 15));
// Taken from Now, so the due dates built on it cannot drift from the pinned clock.
const QDate Today = Now.date();

// Looks the control up by object name and type among the dialog's children at any depth. A wrong
// name or a wrong type ends the whole test program through qFatal, so callers use the result
// without a null check.
template<typename T> T *control(QWidget *dialog, const QString &name)
{
    auto *widget = dialog->findChild<T *>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

// An action of chart 2024-00001 due tomorrow at 9:00 with its alarm at 8:45.
void addAction(Db::Database &db, qint32 id)
{
    const QDate tomorrow = Today.addDays(1);
    // EndTime is not in the column list and stays null, which storedActionFillsTheDialog relies
    // on. The begin time carries the date 1899-12-30, as only its time of day counts, while the
    // alarm is a full moment: 9:00 less AlarmValue 15 gives 8:45. The other tests reckon from
    // these numbers.
    db.execute(
        u"INSERT INTO \"tblAction\" (\"id\", \"EnteredDate\", \"EnteredBy\", \"Chart\", "
        "\"Category\", \"Description\", \"Priority\", \"Responsible\", \"Security\", "
        "\"Status\", \"DueDate\", \"BeginTime\", \"Alarm\", \"AlarmValue\", \"AlarmPeriod\") "
        "VALUES (?, ?, '3', '2024-00001', 1, 'Call the insurer', '3', '3', 0, 0, ?, ?, ?, "
        "15, 0)"_s,
        { id, QDateTime(QDate(2024, 6, 3), QTime(9, 5)), tomorrow.startOfDay(),
            QDateTime(QDate(1899, 12, 30), QTime(9, 0)), QDateTime(tomorrow, QTime(8, 45)) });
}

void openPatients(const QStringList &charts)
{
    // The loop variable is a copy, so the caller's list stays as it was whatever OpenPatient does
    // with its argument. Patients are opened in list order, which one row of patientList turns
    // round on purpose.
    for (QString chart : charts)
        QVERIFY(OpenPatient(chart, false));
}

} // namespace

// Drives the action's property dialog from the outside. A test readies a clsAction, either loaded
// with setId or begun with Display(true), queues its steps in a ModalDriver and then calls
// frmAction::ShowPropertyDialog. The steps must be queued first, because that call returns only
// when the dialog has closed. Afterwards the test compares the returned value, true for OK and
// false otherwise, and the row stored in the database.
class tst_frmAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void patientList_data();
    void patientList();
    void storedActionFillsTheDialog();
    void alarmOnOK_data();
    void alarmOnOK();
    void alarmChangeSurvivesPickingAUser();
    void timesAndDueDate_data();
    void timesAndDueDate();
    void typedTimes_data();
    void typedTimes();
    void closingWithoutOKChangesNothing_data();
    void closingWithoutOKChangesNothing();
    void spinners();
    void nulInTheNoteIsRefused();
};

void tst_frmAction::patientList_data()
{
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QStringList>("items");
    // The index to pick in the patient list; -1 leaves the list as the dialog filled it.
    QTest::addColumn<int>("choose");
    // The chart number expected in the row after OK, empty for No Contact.
    QTest::addColumn<QString>("saved");

    QTest::newRow("no patient, none open")
        << QStringList() << QString() << QStringList { u"No Contact"_s } << 0 << QString();
    QTest::newRow("no patient: the open ones offered, one chosen")
        << QStringList { u"2024-00001"_s, u"2024-00002"_s } << QString()
        << QStringList { u"No Contact"_s, u"Ms. Lydia R. Ostrander"_s,
               u"Mr. Tomasz J. Wierzbicki"_s }
        << 2 << u"2024-00002"_s;
    // The charts are opened in the order 2, 1, yet the action's own patient is expected straight
    // after No Contact and only once.
    QTest::newRow("the action's patient is open too: listed once, chosen")
        << QStringList { u"2024-00002"_s, u"2024-00001"_s } << u"2024-00001"_s
        << QStringList { u"No Contact"_s, u"Ms. Lydia R. Ostrander"_s,
               u"Mr. Tomasz J. Wierzbicki"_s }
        << -1 << u"2024-00001"_s;
    QTest::newRow("back to No Contact")
        << QStringList() << u"2024-00001"_s
        << QStringList { u"No Contact"_s, u"Ms. Lydia R. Ostrander"_s } << 0 << QString();
}

void tst_frmAction::patientList()
{
    QFETCH(QStringList, open);
    QFETCH(QString, chart);
    QFETCH(QStringList, items);
    QFETCH(int, choose);
    QFETCH(QString, saved);
    // The fixture has to exist before the database check, which is given its test member, and
    // everything after the check needs the database.
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    openPatients(open);
    clsAction action(test.host);
    // A fixed id source gives the new action the id 11, by which the saved row is found at the
    // end.
    action.setIdSource([] { return 11; });
    action.Display(true);
    action.setEnteredBy(u"7"_s);
    action.Chart = chart;
    action.Patient = chart.isEmpty() ? QString() : u"Ms. Lydia R. Ostrander"_s;
    ModalDriver driver;
    QStringList shown;
    // -2 is neither a list index nor Qt's -1 for no selection, so a step that never ran shows up
    // in the comparison below.
    int selected = -2;
    driver.then([&](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), u"Project Properties"_s);
        auto *list = control<QComboBox>(dialog, u"cPatient"_s);
        for (int i = 0; i < list->count(); ++i)
            shown.append(list->itemText(i));
        selected = list->currentIndex();
        if (choose >= 0) {
            list->setCurrentIndex(choose);
            // Qt emits activated only for a choice made by the user, not for setCurrentIndex. It
            // is sent by hand so that a handler on either signal sees the choice.
            Q_EMIT list->activated(choose);
        }
        ModalDriver::click(dialog, u"cCommand_0"_s);
    });
    QVERIFY(frmAction::ShowPropertyDialog(action));
    QCOMPARE(shown, items);
    // No Contact is entry 0, and the action's own patient, when it has one, is entry 1.
    QCOMPARE(selected, chart.isEmpty() ? 0 : 1);
    QCOMPARE(test.actionRow(11).value(u"Chart"_s).toString(), saved);
}

void tst_frmAction::storedActionFillsTheDialog()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    addAction(test.db(), 21);
    clsAction action(test.host);
    QVERIFY(action.setId(21));
    ModalDriver driver;
    driver.then([&](QWidget *dialog) {
        // Built from the stored EnteredBy and EnteredDate, not from the pinned clock. The hour has
        // no leading zero here, unlike in the begin time box below.
        QCOMPARE(control<QLabel>(dialog, u"cEntered"_s)->text(),
            u"Entered by 3 on Monday, June 3, 2024 at 9:05am"_s);
        QCOMPARE(control<QPlainTextEdit>(dialog, u"cDescription"_s)->toPlainText(),
            u"Call the insurer"_s);
        QCOMPARE(control<QLineEdit>(dialog, u"cBeginTime"_s)->text(), u"09:00am"_s);
        // The stored end time is null and shows as an empty box, not as midnight.
        QCOMPARE(control<QLineEdit>(dialog, u"cEndTime"_s)->text(), QString());
        QVERIFY(control<QCheckBox>(dialog, u"cAlarm"_s)->isChecked());
        QVERIFY(control<QComboBox>(dialog, u"cAlarmPeriod"_s)->isEnabled());
        QCOMPARE(control<QComboBox>(dialog, u"cAlarmPeriod"_s)->currentText(), u"Minute(s)"_s);
        QCOMPARE(control<QLineEdit>(dialog, u"cAlarmValue"_s)->text(), u"15"_s);
        QCOMPARE(control<QComboBox>(dialog, u"cStatus"_s)->currentText(), u"Open"_s);
        QCOMPARE(control<QLineEdit>(dialog, u"cResponsible"_s)->text(), u"3"_s);
        QVERIFY(control<QLineEdit>(dialog, u"cResponsible"_s)->isReadOnly());
        ModalDriver::click(dialog, u"cCommand_1"_s);
    });
    QVERIFY(!frmAction::ShowPropertyDialog(action));
    // A dialog that never opened could also give false above; no step left over proves that the
    // checks inside it were run.
    QCOMPARE(driver.stepsLeft(), 0);
}

void tst_frmAction::alarmOnOK_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("touch");
    // The Alarm value expected in the row after OK; a null variant stands for a cleared alarm.
    QTest::addColumn<QVariant>("alarm");

    const QDate tomorrow = Today.addDays(1);
    QTest::newRow("nothing that moves it changed: kept")
        << true << u"description"_s << QVariant(QDateTime(tomorrow, QTime(8, 45)));
    // The begin time goes from 9:00 to 10:00 and the 15 minutes are kept, so the alarm goes from
    // 8:45 to 9:45.
    QTest::newRow("a new begin time moves it")
        << true << u"begin"_s << QVariant(QDateTime(tomorrow, QTime(9, 45)));
    QTest::newRow("unchecked: cleared") << true << u"uncheck"_s << QVariant();
    // No begin time is given here, so the alarm is reckoned from the clock: 9:15 plus 3600 seconds
    // is 10:15.
    QTest::newRow("checked on a new action due today: an hour from now")
        << false << u"check"_s << QVariant(Now.addSecs(3600));
}

void tst_frmAction::alarmOnOK()
{
    QFETCH(bool, stored);
    QFETCH(QString, touch);
    QFETCH(QVariant, alarm);
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    clsAction action(test.host);
    // The new action gets the same id that addAction gives the stored one, so both cases read row
    // 21 below.
    action.setIdSource([] { return 21; });
    if (stored) {
        addAction(test.db(), 21);
        QVERIFY(action.setId(21));
    } else {
        action.Display(true);
    }
    ModalDriver driver;
    driver.then([&](QWidget *dialog) {
        // The touches "check" and "uncheck" share the last branch: one click turns the box over
        // from the state it opened in, on for the stored action and off for the new one.
        if (touch == u"description"_s)
            QTest::keyClicks(control<QPlainTextEdit>(dialog, u"cDescription"_s), u" now"_s);
        else if (touch == u"begin"_s)
            control<QLineEdit>(dialog, u"cBeginTime"_s)->setText(u"10:00am"_s);
        else
            control<QCheckBox>(dialog, u"cAlarm"_s)->click();
        ModalDriver::click(dialog, u"cCommand_0"_s);
    });
    QVERIFY(frmAction::ShowPropertyDialog(action));
    const QVariantMap row = test.actionRow(21);
    // Null is compared on its own, because toDateTime turns a null into an invalid date-time, just
    // as it does a value it cannot read.
    QCOMPARE(row.value(u"Alarm"_s).isNull(), alarm.isNull());
    QCOMPARE(row.value(u"Alarm"_s).toDateTime(), alarm.toDateTime());
}

void tst_frmAction::alarmChangeSurvivesPickingAUser()
{
    // The user picker hands the focus back to the dialog: an alarm change
    // made before the pick still moves the alarm.
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    test.db().execute(
        u"INSERT INTO \"tblUser\" (\"Name\", \"PasswordHash\") VALUES ('Blake', 'x')"_s);
    // The database assigns the id, so it is read back instead of being written into the test. The
    // order by name and id has to match the picker's, whose first row is chosen below.
    const QString picked
        = test.db()
              .openRecordset(u"SELECT \"id\" FROM \"tblUser\" ORDER BY \"Name\", \"id\""_s,
                  Db::RecordsetType::Snapshot)
              .value(0)
              .toString();
    addAction(test.db(), 22);
    clsAction action(test.host);
    QVERIFY(action.setId(22));
    ModalDriver driver;
    // Three steps answer three modal turns: the dialog, the picker, and the dialog again once the
    // picker has closed. The picker is opened by a queued click so that this step can end first; a
    // direct click would not return until the picker was closed.
    driver.then([&](QWidget *dialog) {
        control<QLineEdit>(dialog, u"cBeginTime"_s)->setText(u"10:00am"_s);
        // The picker is modal in its turn: it is answered by the next step.
        QMetaObject::invokeMethod(control<QPushButton>(dialog, u"cCommand_2"_s),
            &QPushButton::click, Qt::QueuedConnection);
    });
    driver.then([](QWidget *picker) {
        QCOMPARE(picker->objectName(), u"frmUsers"_s);
        control<QListWidget>(picker, u"cUsers"_s)->setCurrentRow(0);
        ModalDriver::click(picker, u"cCommand_0"_s);
    });
    driver.then([&](QWidget *dialog) {
        QCOMPARE(control<QLineEdit>(dialog, u"cResponsible"_s)->text(), picked);
        ModalDriver::click(dialog, u"cCommand_0"_s);
    });
    QVERIFY(frmAction::ShowPropertyDialog(action));
    QCOMPARE(driver.stepsLeft(), 0);
    const QVariantMap row = test.actionRow(22);
    QCOMPARE(row.value(u"Responsible"_s).toString(), picked);
    // The begin time was typed before the pick and still counts: 10:00 less 15 minutes is 9:45.
    QCOMPARE(row.value(u"Alarm"_s).toDateTime(), QDateTime(Today.addDays(1), QTime(9, 45)));
}

void tst_frmAction::timesAndDueDate_data()
{
    QTest::addColumn<QString>("due");
    QTest::addColumn<QDateTime>("savedDue");
    QTest::addColumn<QDateTime>("savedEnd");

    // The step types 10:00 as the begin time and 9:30 as the end. An end before the begin is saved
    // as five minutes after the begin, hence 10:05, again on the date 1899-12-30.
    const QDateTime tenFive(QDate(1899, 12, 30), QTime(10, 5));
    const QDateTime tomorrow = Today.addDays(1).startOfDay();
    QTest::newRow("an emptied due date keeps the day") << QString() << tomorrow << tenFive;
    // The zero date typed in the box is stored as the last day of the year 9999, not as null.
    QTest::newRow("00-00-0000 is the zero date")
        << u"00-00-0000"_s << QDate(9999, 12, 31).startOfDay() << tenFive;
    // The box reads month, day, year, so 05-01 is the first of May.
    QTest::newRow("a new day") << u"05-01-2026"_s << QDate(2026, 5, 1).startOfDay() << tenFive;
}

void tst_frmAction::timesAndDueDate()
{
    QFETCH(QString, due);
    QFETCH(QDateTime, savedDue);
    QFETCH(QDateTime, savedEnd);
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    addAction(test.db(), 31);
    clsAction action(test.host);
    QVERIFY(action.setId(31));
    ModalDriver driver;
    driver.then([&](QWidget *dialog) {
        control<QLineEdit>(dialog, u"cBeginTime"_s)->setText(u"10:00am"_s);
        control<QLineEdit>(dialog, u"cEndTime"_s)->setText(u"9:30am"_s);
        control<QLineEdit>(dialog, u"cDueDate"_s)->setText(due);
        ModalDriver::click(dialog, u"cCommand_0"_s);
    });
    QVERIFY(frmAction::ShowPropertyDialog(action));
    const QVariantMap row = test.actionRow(31);
    QCOMPARE(row.value(u"DueDate"_s).toDateTime(), savedDue);
    QCOMPARE(row.value(u"EndTime"_s).toDateTime(), savedEnd);
}

void tst_frmAction::typedTimes_data()
{
    QTest::addColumn<QString>("typed");
    // An invalid time stands both for a refused text and for an emptied box; the test tells them
    // apart by whether anything was typed.
    QTest::addColumn<QTime>("begin");
    QTest::addColumn<QDateTime>("alarm");

    const QDate tomorrow = Today.addDays(1);
    // The alarm stands 15 minutes before the begin time.
    QTest::newRow("figures and p")
        << u"1146p"_s << QTime(23, 46) << QDateTime(tomorrow, QTime(23, 31));
    // The last two figures are the minutes and what stands before them the hour, so 930a is 9:30.
    QTest::newRow("three figures and a")
        << u"930a"_s << QTime(9, 30) << QDateTime(tomorrow, QTime(9, 15));
    QTest::newRow("clock text") << u"11:46 pm"_s << QTime(23, 46)
                                << QDateTime(tomorrow, QTime(23, 31));
    // Without a begin time the alarm counts back from the start of the due day: midnight less 900
    // seconds is 23:45 the evening before.
    QTest::newRow("emptied: the due day alone")
        << QString() << QTime() << QDateTime(tomorrow, QTime(0, 0)).addSecs(-900);
    // This text and the next each break one limit only, the minute here and the hour there, so
    // either check is tried on its own.
    QTest::newRow("minute 60 is refused") << u"1160p"_s << QTime() << QDateTime();
    QTest::newRow("hour 13 with p is refused") << u"1346p"_s << QTime() << QDateTime();
    QTest::newRow("words are refused") << u"after lunch"_s << QTime() << QDateTime();
}

void tst_frmAction::typedTimes()
{
    QFETCH(QString, typed);
    QFETCH(QTime, begin);
    QFETCH(QDateTime, alarm);
    const bool refused = !typed.isEmpty() && !begin.isValid();
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    addAction(test.db(), 32);
    // The whole row is kept, so that a refused time can be shown to have changed no column.
    const QVariantMap before = test.actionRow(32);
    clsAction action(test.host);
    QVERIFY(action.setId(32));
    ModalDriver driver;
    driver.then([&](QWidget *dialog) {
        auto *box = control<QLineEdit>(dialog, u"cBeginTime"_s);
        // The box opens with the stored 09:00am, which would otherwise run together with the typed
        // text.
        box->clear();
        QTest::keyClicks(box, typed);
        // A refused text leaves the dialog open, so the same step can go on to look at it; an
        // accepted one closes it and the step ends.
        ModalDriver::click(dialog, u"cCommand_0"_s);
        if (!refused)
            return;
        // Told, kept open with the text as typed and the focus in the box.
        QCOMPARE(test.test.boxes().shown().size(), 1);
        QVERIFY(test.test.boxes().shown().first().prompt.contains(u"is not a time"_s));
        QVERIFY(dialog->isVisible());
        QCOMPARE(box->text(), typed);
        // The dialog's own focus, which holds whether or not the window
        // manager has made it the active window yet.
        QCOMPARE(dialog->focusWidget(), box);
        // Cancel ends the dialog; without it ShowPropertyDialog would not return.
        ModalDriver::click(dialog, u"cCommand_1"_s);
    });
    QCOMPARE(frmAction::ShowPropertyDialog(action), !refused);
    QCOMPARE(driver.stepsLeft(), 0);
    const QVariantMap row = test.actionRow(32);
    if (refused) {
        QCOMPARE(row, before);
        return;
    }
    QVERIFY(test.test.boxes().shown().isEmpty());
    // An emptied box is saved as null, not as midnight.
    QCOMPARE(row.value(u"BeginTime"_s).isNull(), !begin.isValid());
    if (begin.isValid())
        QCOMPARE(row.value(u"BeginTime"_s).toDateTime().time(), begin);
    QCOMPARE(row.value(u"Alarm"_s).toDateTime(), alarm);
}

void tst_frmAction::closingWithoutOKChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << u"cancel"_s;
    QTest::newRow("Esc") << u"esc"_s;
    QTest::newRow("close box") << u"close"_s;
}

void tst_frmAction::closingWithoutOKChangesNothing()
{
    QFETCH(QString, how);
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    addAction(test.db(), 41);
    const QVariantMap before = test.actionRow(41);
    clsAction action(test.host);
    QVERIFY(action.setId(41));
    ModalDriver driver;
    driver.then([&](QWidget *dialog) {
        // Two edits of different kinds are left unsaved, a text and the alarm, so the comparisons
        // below have something to catch.
        QTest::keyClicks(control<QPlainTextEdit>(dialog, u"cDescription"_s), u" again"_s);
        control<QCheckBox>(dialog, u"cAlarm"_s)->click();
        if (how == u"cancel"_s)
            ModalDriver::click(dialog, u"cCommand_1"_s);
        else if (how == u"esc"_s)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
    });
    QVERIFY(!frmAction::ShowPropertyDialog(action));
    QCOMPARE(test.actionRow(41), before);
    // The action object too keeps its old text, so the dialog's edits reach it only through OK.
    QCOMPARE(action.Description, u"Call the insurer"_s);
}

void tst_frmAction::spinners()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    addAction(test.db(), 51);
    // A row of the office program with values outside the bars' ranges.
    test.db().execute(u"UPDATE \"tblAction\" SET \"Priority\" = '2', \"AlarmValue\" = 150 "
                      "WHERE \"id\" = 51"_s);
    clsAction action(test.host);
    QVERIFY(action.setId(51));
    ModalDriver driver;
    driver.then([&](QWidget *dialog) {
        auto *priority = control<QLineEdit>(dialog, u"cPriority"_s);
        auto *bar = control<QScrollBar>(dialog, u"cPriorityScroll"_s);
        QCOMPARE(priority->text(), u"2"_s);
        // The stored 150 is shown as it is, not cut down to the bar's range.
        QCOMPARE(control<QLineEdit>(dialog, u"cAlarmValue"_s)->text(), u"150"_s);
        QVERIFY(priority->isReadOnly());
        // Up raises the value, down lowers it, down to the range's end.
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Up);
        QCOMPARE(priority->text(), u"3"_s);
        QTest::keyClick(bar, Qt::Key_Down);
        QTest::keyClick(bar, Qt::Key_Down);
        QTest::keyClick(bar, Qt::Key_Down);
        // From 3 the three presses go to 2, to 1, and then stay at 1.
        QCOMPARE(priority->text(), u"1"_s);
        ModalDriver::click(dialog, u"cCommand_0"_s);
    });
    QVERIFY(frmAction::ShowPropertyDialog(action));
    const QVariantMap row = test.actionRow(51);
    QCOMPARE(row.value(u"Priority"_s).toString(), u"1"_s);
    // OK saves the alarm value untouched, though its bar cannot reach 150.
    QCOMPARE(row.value(u"AlarmValue"_s).toInt(), 150);
}

// A NUL, which no column keeps, is refused in the note as in the
// description, with a word: what was typed stays and is saved.
void tst_frmAction::nulInTheNoteIsRefused()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    addAction(test.db(), 21);
    clsAction action(test.host);
    QVERIFY(action.setId(21));
    ModalDriver driver;
    driver.then([&](QWidget *dialog) {
        auto *note = control<QPlainTextEdit>(dialog, u"cNote"_s);
        note->setFocus();
        // Ctrl+End puts the cursor behind whatever the note holds, so the typed text ends it.
        QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(note, u" typed"_s);
        // The literal keeps its length of three characters, so the NUL in the middle does not cut
        // it short on its way to the clipboard.
        QApplication::clipboard()->setText(u"a\u0000b"_s);
        QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier);
        ModalDriver::click(dialog, u"cCommand_0"_s);
    });
    QVERIFY(frmAction::ShowPropertyDialog(action));
    QCOMPARE(driver.stepsLeft(), 0);
    QCOMPARE(test.test.boxes().prompts(),
        QStringList { u"The text holds the character NUL (code 0), which no field can keep.  "
                      "Nothing was pasted."_s });
    // Not even the "a" before the NUL came in: the paste is refused as a whole, and OK saves what
    // was typed.
    QVERIFY(test.actionRow(21).value(u"Note"_s).toString().endsWith(u" typed"_s));
}

QTEST_MAIN(tst_frmAction)
#include "tst_frmaction.moc"
