// SPDX-License-Identifier: GPL-2.0-or-later
#include "messages/clsmessagealerts.h"
#include "messagesfixture.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Drives the popup window for due patient messages with scripted button presses, then checks what
// it showed and what it stored. A test sets up a fixture with a database, freezes the clock at
// Now, seeds messages and queues its steps in a ModalDriver before the window is opened. Most
// tests then open it through run(), which sets chart, name and user and requires that the steps
// are used up. Afterwards they compare the recorded views, the message boxes and the rows reread
// by id.
const QDateTime Now(QDate(2026, 4, 10), QTime(9, 15));
const QString Chart = u"2024-00001"_s;
const QString Title = u"Immediate messages for Ms. Lydia R. Ostrander"_s;

// The numbers are part of the check: messageDeletedMeanwhile builds the widget name from them, so
// Complete gives cCommand_3. In the navigation data, -1 stands for the window's close box instead
// of a button.
enum Button { Previous = 0, Next = 1, Properties = 2, Complete = 3, OK = 5 };

// Three due messages of the chart, oldest first, and two that are not due:
// one starting tomorrow and one that does not pop up here.
struct ThreeDue
{
    // Writes the rows at once, so the database must already be available. Due dates are relative
    // to the constant Now, which is why tests also override the clock with Now.
    explicit ThreeDue(MessagesFixture &test, bool autoPurgeSecond = false)
    {
        // Flags are stored as -1 for on and 0 for off. The defaults describe an ordinary message
        // that pops up and is kept after completion.
        const auto add
            = [&](const QString &text, const QDateTime &due, QVariant purge = 0, QVariant sg = -1) {
                  MessageSeed seed;
                  seed.description = text;
                  seed.due = due;
                  seed.autoPurge = purge;
                  seed.sg = sg;
                  return test.add(seed);
              };
        first = add(u"First"_s, Now.addDays(-3));
        second = add(u"Second"_s, Now.addDays(-2), autoPurgeSecond ? -1 : 0);
        // One minute before Now, 09:14 on the same day, so the time of day counts and not just the
        // date.
        third = add(u"Third"_s, Now.addSecs(-60));
        add(u"Tomorrow"_s, Now.addDays(1));
        add(u"Office only"_s, Now.addDays(-5), 0, 0);
    }
    // Record ids, kept so that a test can reread exactly these rows. The two messages that are not
    // due need no id; navigation covers them by the total of 3 + 2 = 5.
    QVariant first;
    QVariant second;
    QVariant third;
};

AlarmView view(const QString &text, bool previous, bool next)
{
    return { Title, text, previous, next };
}

// Turns the views into one text so that a failed comparison prints something readable. A view of
// Third with only the previous button enabled ends in "Third <-", one with both enabled in "<>".
// Order and number of views count too, since each view is one line.
QString describe(const QList<AlarmView> &views)
{
    QStringList lines;
    for (const AlarmView &v : views)
        lines.append(v.title + u" | "_s + v.description + (v.previous ? u" <"_s : u" -"_s)
            + (v.next ? u">"_s : u"-"_s));
    return lines.join(u'\n');
}

} // namespace

class tst_MessageAlerts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nothingToShow_data();
    void nothingToShow();
    void navigation_data();
    void navigation();
    void completing_data();
    void completing();
    void completeWithoutRight_data();
    void completeWithoutRight();
    void propertiesChangeStatusAndDate();
    void propertiesCancelledWriteNothing();
    void messageDeletedMeanwhile_data();
    void messageDeletedMeanwhile();

private:
    // Kept outside the slots section, because Qt Test would run a private slot without arguments
    // as a test of its own.
    void run(MessagesFixture &test, ModalDriver &driver, const QString &userId = u"7"_s);
};

// The driver must already hold all its steps. A failing QCOMPARE in here returns only from this
// helper, so the caller still goes on to its own checks.
void tst_MessageAlerts::run(MessagesFixture &test, ModalDriver &driver, const QString &userId)
{
    clsMessageAlerts &alerts = test.messages->gMessageAlerts();
    alerts.setChart(Chart);
    alerts.setFullName(u"Ms. Lydia R. Ostrander"_s);
    alerts.setUserID(userId);
    alerts.DisplayAlerts();
    QCOMPARE(driver.unanswered, 0);
    // A step left over means that an expected window never appeared.
    QCOMPARE(driver.stepsLeft(), 0);
}

void tst_MessageAlerts::nothingToShow_data()
{
    QTest::addColumn<bool>("assigned");
    QTest::addColumn<bool>("messages");
    // Each row removes one condition only: here messages are due but no chart is set, in the next
    // row the chart is set but has no messages.
    QTest::newRow("no chart assigned") << false << true;
    QTest::newRow("no due message") << true << false;
}

void tst_MessageAlerts::nothingToShow()
{
    QFETCH(bool, assigned);
    QFETCH(bool, messages);
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    // The object is gone right after this statement, but the rows it wrote stay; only the ids are
    // lost, and they are not needed here.
    if (messages)
        ThreeDue due(test);
    ModalDriver driver;
    // This step must never be taken. It stays in the queue, which is why one remaining step is
    // expected below and why run(), which demands none, is not used.
    driver.then([](QWidget *) { QFAIL("no window is shown"); });
    clsMessageAlerts &alerts = test.messages->gMessageAlerts();
    if (assigned)
        alerts.setChart(Chart);
    alerts.DisplayAlerts();
    QCOMPARE(driver.stepsLeft(), 1);
    QVERIFY(test.test.boxes().shown().isEmpty());
}

void tst_MessageAlerts::navigation_data()
{
    QTest::addColumn<int>("messages");
    QTest::addColumn<QList<int>>("presses");
    // One view per press, recorded before the press takes effect; the first is therefore the
    // window as it opened.
    QTest::addColumn<QList<AlarmView>>("views");

    QTest::newRow("one: no steps, OK ends")
        << 1 << QList<int> { OK } << QList<AlarmView> { view(u"First"_s, false, false) };
    // The window opens on First with both buttons enabled. Previous stays on First and disables
    // itself, two Next reach Third, a further Next stays there and disables itself, and Previous
    // returns to Second with both enabled. OK ends the run, so six presses give six views.
    QTest::newRow("three: back at the first, then to the end and beyond")
        << 3 << QList<int> { Previous, Next, Next, Next, Previous, OK }
        << QList<AlarmView> { view(u"First"_s, true, true), view(u"First"_s, false, true),
               view(u"Second"_s, true, true), view(u"Third"_s, true, true),
               view(u"Third"_s, true, false), view(u"Second"_s, true, true) };
    QTest::newRow("the close box ends like OK")
        << 3 << QList<int> { Next, -1 }
        << QList<AlarmView> { view(u"First"_s, true, true), view(u"Second"_s, true, true) };
}

void tst_MessageAlerts::navigation()
{
    QFETCH(int, messages);
    QFETCH(QList<int>, presses);
    QFETCH(QList<AlarmView>, views);
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    if (messages == 1) {
        MessageSeed seed;
        seed.description = u"First"_s;
        test.add(seed);
    } else {
        ThreeDue due(test);
    }
    ModalDriver driver;
    for (int press : presses) {
        if (press >= 0) {
            driver.lookAndPress(press);
        } else {
            // Closing has no button number, so the view is recorded by hand before the close, as
            // lookAndPress does for buttons.
            driver.then([&](QWidget *modal) {
                driver.views.append(ModalDriver::look(modal));
                modal->close();
            });
        }
    }
    run(test, driver);
    QCOMPARE(describe(driver.views), describe(views));
    // Looking changes nothing.
    QCOMPARE(test.messageCount(Chart), messages == 1 ? 1 : 5);
    QVERIFY(test.test.boxes().shown().isEmpty());
}

void tst_MessageAlerts::completing_data()
{
    QTest::addColumn<bool>("autoPurge");
    QTest::newRow("Delete when complete: the message goes") << true;
    QTest::newRow("otherwise: stamped with the user and the moment") << false;
}

void tst_MessageAlerts::completing()
{
    QFETCH(bool, autoPurge);
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    // Only the second message gets the flag under test. First and Third are kept in both rows, so
    // their stamps can be checked either way.
    ThreeDue due(test, autoPurge);
    ModalDriver driver;
    // On the second message: Complete; the first remaining one shows next.
    driver.press(Next);
    // The presses complete Second, First and Third in that order. Both step buttons stay enabled
    // even when Third is the last one left, unlike a window opened with a single message.
    driver.lookAndPress(Complete);
    driver.lookAndPress(Complete);
    driver.lookAndPress(Complete);
    run(test, driver);
    QCOMPARE(describe(driver.views),
        describe({ view(u"Second"_s, true, true), view(u"First"_s, true, true),
            view(u"Third"_s, true, true) }));
    // The last Complete closed the window.
    const QVariantMap second = test.row(due.second);
    if (autoPurge) {
        QVERIFY(second.isEmpty());
    } else {
        QCOMPARE(second.value(u"Status"_s).toInt(), 1);
        QCOMPARE(second.value(u"CompletedBy"_s).toString(), u"7"_s);
        QCOMPARE(second.value(u"CompletedDate"_s).toDateTime(), Now);
        QCOMPARE(second.value(u"ReplicationModified"_s).toDateTime(), Now);
    }
    // Shows that each press completed the message then on screen.
    for (const QVariant &id : { due.first, due.third })
        QCOMPARE(test.row(id).value(u"CompletedBy"_s).toString(), u"7"_s);
    QVERIFY(test.test.boxes().shown().isEmpty());
}

void tst_MessageAlerts::completeWithoutRight_data()
{
    // Each row lacks just one of the two requirements, the right or the user id, and both must
    // lead to the same refusal.
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("user");
    QTest::newRow("the attendant refuses") << false << u"7"_s;
    QTest::newRow("no signed-in user id") << true << QString();
}

void tst_MessageAlerts::completeWithoutRight()
{
    QFETCH(bool, right);
    QFETCH(QString, user);
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    test.host.right = right;
    MessageSeed seed;
    seed.description = u"Only one"_s;
    seed.autoPurge = -1;
    const QVariant id = test.add(seed);
    ModalDriver driver;
    driver.lookAndPress(Complete);
    driver.lookAndPress(OK);
    run(test, driver, user);
    // The same message stays on screen, and OK leaves it open.
    QCOMPARE(describe(driver.views),
        describe({ view(u"Only one"_s, false, false), view(u"Only one"_s, false, false) }));
    QCOMPARE(test.test.boxes().shown().size(), 1);
    QCOMPARE(test.test.boxes().shown().first().title, u"User Security"_s);
    QCOMPARE(test.test.boxes().shown().first().prompt,
        u"Please ask your system administrator for permission to **COMPLETE** a popup message."
        "\r\nHowever, you can click OK to acknowledge the popup message."_s);
    const QVariantMap row = test.row(id);
    QCOMPARE(row.value(u"Status"_s).toInt(), 0);
    QVERIFY(row.value(u"CompletedBy"_s).isNull());
}

// Steps to Second, opens its properties, saves a new status and start date, and then opens the
// alerts a second time to see which messages are still due.
void tst_MessageAlerts::propertiesChangeStatusAndDate()
{
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    ThreeDue due(test);
    {
        // The inner block ends this driver before the second one is created, so the second run
        // starts with no steps and no views.
        ModalDriver driver;
        driver.press(Next);
        driver.press(Properties);
        driver.then([](QWidget *dialog) {
            // Confirms that the next window is the properties dialog before its fields are looked
            // up by name; findChild returns null for a name it does not find.
            QCOMPARE(dialog->objectName(), u"frmMsgProp"_s);
            dialog->findChild<QComboBox *>(u"cStatus"_s)->setCurrentText(u"Hold"_s);
            auto *start = dialog->findChild<QLineEdit *>(u"cDueDate"_s);
            // Entered as month, day, year and stored as 24 December 2026 at midnight.
            start->setText(u"12-24-2026"_s);
            ModalDriver::click(dialog, u"cCommand_0"_s);
        });
        // The message stays in the running sequence, on screen.
        driver.lookAndPress(OK);
        run(test, driver);
        QCOMPARE(describe(driver.views), describe({ view(u"Second"_s, true, true) }));
    }
    const QVariantMap row = test.row(due.second);
    // Hold is stored as 2; the other tests expect 0 for an open message and 1 for a completed one.
    QCOMPARE(row.value(u"Status"_s).toInt(), 2);
    QCOMPARE(row.value(u"DueDate"_s).toDateTime(), QDateTime(QDate(2026, 12, 24), QTime(0, 0)));
    QVERIFY(row.value(u"CompletedBy"_s).isNull());
    QCOMPARE(row.value(u"ReplicationModified"_s).toDateTime(), Now);
    // Saving as user 7 does not replace the user who entered the message.
    QCOMPARE(row.value(u"EnteredBy"_s).toString(), u"3"_s);
    // Not due any more: the next opening does not show it.
    QVERIFY(test.test.boxes().shown().isEmpty());
    ModalDriver again;
    // With Second gone, one Next leads from First straight to Third.
    again.lookAndPress(Next);
    again.lookAndPress(OK);
    run(test, again);
    QCOMPARE(describe(again.views),
        describe({ view(u"First"_s, true, true), view(u"Third"_s, true, true) }));
}

void tst_MessageAlerts::propertiesCancelledWriteNothing()
{
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    ThreeDue due(test);
    // The whole row is compared later, so even a touched modification stamp would fail the test.
    const QVariantMap before = test.row(due.first);
    ModalDriver driver;
    for (const QString &how : { u"cancel"_s, u"esc"_s, u"close"_s }) {
        driver.press(Properties);
        // The text is captured by value because the step runs only after the loop has ended.
        driver.then([how](QWidget *dialog) {
            // Changes a field first, so that each way of leaving the dialog has something to
            // discard.
            dialog->findChild<QComboBox *>(u"cStatus"_s)->setCurrentText(u"Hold"_s);
            if (how == u"cancel"_s)
                ModalDriver::click(dialog, u"cCommand_1"_s);
            else if (how == u"esc"_s)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        });
    }
    driver.press(OK);
    run(test, driver);
    QCOMPARE(test.row(due.first), before);
}

void tst_MessageAlerts::messageDeletedMeanwhile_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("press");
    QTest::addColumn<QString>("said");
    QTest::newRow("deleted, then Complete")
        << u"deleted"_s << int(Complete)
        << u"Unable to save the message:  another workstation has deleted it."_s;
    QTest::newRow("changed, then Complete")
        << u"changed"_s << int(Complete)
        << u"The message was changed on another workstation since you opened it. Your changes "
           "were not saved."_s;
    QTest::newRow("deleted, then Properties")
        << u"deleted"_s << int(Properties)
        << u"Unable to save the message:  another workstation has deleted it."_s;
}

// The write from the other workstation happens inside a step, after the window has loaded the
// message and before the button is clicked. The save then meets a row that is gone or differs from
// what was shown.
void tst_MessageAlerts::messageDeletedMeanwhile()
{
    QFETCH(QString, meanwhile);
    QFETCH(int, press);
    QFETCH(QString, said);
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    // Second is set to be deleted on completion. In the "changed" case the other workstation
    // clears that flag, so completing from the old data would delete a message that is now to be
    // kept.
    ThreeDue due(test, true);
    const std::unique_ptr<Db::Database> other = test.otherWorkstation();
    ModalDriver driver;
    driver.press(Next);
    // While the second message is on screen, another workstation acts on it.
    driver.then([&](QWidget *modal) {
        if (meanwhile == u"deleted"_s)
            other->execute(
                u"DELETE FROM \"tblPatientMessage\" WHERE \"RecordID\" = ?"_s, { due.second });
        else
            other->execute(
                u"UPDATE \"tblPatientMessage\" SET \"AutoPurge\" = 0, \"Description\" = ? "
                "WHERE \"RecordID\" = ?"_s,
                { u"Keep this one"_s, due.second });
        ModalDriver::click(modal, u"cCommand_%1"_s.arg(press));
    });
    // Properties still opens for the deleted message; the failure comes only on saving, so the
    // dialog needs a step of its own.
    if (press == Properties) {
        driver.then([](QWidget *dialog) {
            dialog->findChild<QComboBox *>(u"cStatus"_s)->setCurrentText(u"Hold"_s);
            ModalDriver::click(dialog, u"cCommand_0"_s);
        });
    }
    // The failure ends the sequence: no further step.
    run(test, driver);
    QCOMPARE(test.test.boxes().shown().size(), 1);
    // Only the start of the prompt is compared; on failure the full text is printed.
    QVERIFY2(test.test.boxes().shown().first().prompt.startsWith(said),
        qPrintable(test.test.boxes().shown().first().prompt));
    const QVariantMap second = test.row(due.second);
    if (meanwhile == u"deleted"_s) {
        QVERIFY(second.isEmpty());
    } else {
        QCOMPARE(second.value(u"Description"_s).toString(), u"Keep this one"_s);
        QCOMPARE(second.value(u"Status"_s).toInt(), 0);
    }
    // The neighbouring messages must stay open when the second one fails.
    for (const QVariant &id : { due.first, due.third })
        QCOMPARE(test.row(id).value(u"Status"_s).toInt(), 0);
    // A failed save must not leave its transaction open on the connection.
    QVERIFY(!test.db().inTransaction());
}

QTEST_MAIN(tst_MessageAlerts)
#include "tst_messagealerts.moc"
