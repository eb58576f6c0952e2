// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/modsgocommonfunctions.h"
#include "messages/actionalarms.h"
#include "messages/frmpatmessage.h"
#include "messages/messagetexts.h"
#include "messages/messagewindows.h"
#include "messagesfixture.h"
#include "patient/modpatient.h"
#include "patient/patientwindowregistry.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/unansweredmsgbox.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The tests start at this moment through Clock::Override, so completion stamps and alarm times can
// be compared exactly. It is a Friday, which makes the alarm captions further down begin with Sat.
const QDateTime Now(QDate(2026, 4, 10), QTime(9, 15));
// The seeds, the projects and the window all use this one chart, so a row added by a test belongs
// in the window's lists.
const QString Chart = u"2024-00001"_s;

// The window of chart 2024-00001, opened as the dispatch opens it.
struct MessagesWindow
{
    // The order matters: the kinds are registered before one is looked up, the patient is opened
    // before the window is made, and the window is loaded last. The model is watched before load,
    // so that the first fill is checked as well.
    explicit MessagesWindow(MessagesFixture &test)
    {
        registerMessageWindows(registry);
        QString chart = Chart;
        QVERIFY(OpenPatient(chart, false));
        const PatientWindowKind *kind = registry.kind(u"MSG"_s);
        // The factory's result gives up ownership through release and window takes it over. The
        // cast down holds because the MSG kind is expected to make a frmPatMessage.
        window.reset(static_cast<frmPatMessage *>(kind->factory(*kind).release()));
        window->show();
        // The lists' models keep the rules of item models through every fill.
        watchModel(u"cMessage"_s);
        window->load(PatientBinding { 0, Chart, u"Ms. Lydia R. Ostrander"_s });
        Q_UNUSED(test);
    }
    template<typename T> T *control(const QString &name) const
    {
        auto *widget = window->findChild<T *>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    // Reads the display text from the model and not from the view, so rows scrolled out of sight
    // are included. A list read in pages gives only the pages fetched so far.
    QStringList column(const QString &grid, int column) const
    {
        const QAbstractItemModel *rows = control<QTableView>(grid)->model();
        QStringList cells;
        for (int row = 0; row < rows->rowCount(); ++row)
            cells.append(rows->index(row, column).data().toString());
        return cells;
    }
    // The row counts in the list as it stands now, with its filter applied, and not in the
    // messages as stored.
    void select(const QString &grid, int row) const { control<QTableView>(grid)->selectRow(row); }
    // Goes through the button's own click, which Qt ignores while the button is disabled, so a
    // test cannot reach a command that the user could not.
    void press(int button) const { control<QToolButton>(u"cButton_%1"_s.arg(button))->click(); }
    void watchModel(const QString &grid) const
    {
        // The tester belongs to the window and is deleted with it. In this mode a broken model
        // rule fails the running test instead of only being logged.
        new QAbstractItemModelTester(control<QTableView>(grid)->model(),
            QAbstractItemModelTester::FailureReportingMode::QtTest, window.get());
    }
    // The projects' list is bound when its page is first shown.
    void showProjects()
    {
        control<QTabWidget>(u"cTab"_s)->setCurrentIndex(1);
        // Only the first call adds a tester; later calls just turn to the page, so a test may
        // leave it and come back.
        if (!projectsWatched) {
            watchModel(u"cTodo"_s);
            projectsWatched = true;
        }
    }

    // Declared before the window so that it is destroyed after it: members go in reverse order,
    // and the window was made from a kind this registry holds.
    PatientWindowRegistry registry;
    std::unique_ptr<frmPatMessage> window;
    bool projectsWatched = false;
};

// The due date comes from the id, the 11th of April plus the id's last figure: id 1 is due on the
// 12th, id 2 on the 13th, id 9 on the 20th. Tests that add ids 1, 2 and 3 thus know the order of
// their rows.
void addProject(Db::Database &db, qint32 id, const QString &description, const QString &enteredBy,
    const QString &responsible, bool priv, int status = 0, const QVariant &begin = QVariant())
{
    // Private is stored as -1 and public as 0. No Alarm is given, so a project added here has none
    // set, although it has an alarm value and a period.
    db.execute(u"INSERT INTO \"tblAction\" (\"id\", \"EnteredDate\", \"EnteredBy\", \"Chart\", "
               "\"Category\", \"Description\", \"Priority\", \"Responsible\", \"Security\", "
               "\"Status\", \"DueDate\", \"BeginTime\", \"AlarmValue\", \"AlarmPeriod\") "
               "VALUES (?, ?, ?, ?, 1, ?, '3', ?, ?, ?, ?, ?, 1, 1)"_s,
        { id, Now, enteredBy, Chart, description, responsible, priv ? -1 : 0, status,
            QDate(2026, 4, 11 + id % 10).startOfDay(), begin });
}

} // namespace

// Tests the patient's message window with its two lists, messages on the first page and projects
// on the second. A test seeds rows, opens a MessagesWindow over them, selects a row and presses a
// button, then compares the list, the stored row and the message boxes shown. What the window
// reads when it loads, such as the signed-in user or the right, is usually set before it is
// opened. Dialogs are answered by ModalDriver steps queued before the press, since the press
// returns only after the dialog has closed.
class tst_frmPatMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionAndMessages();
    void newMessageShownAtOnce();
    void messageCellsAndTheActiveOnes();
    void aLongListIsReadAsItIsScrolled();
    void completeAndDeleteMessages();
    void messageHeldElsewhereIsToldOnce();
    void messageDeletedElsewhereLeavesTheList();
    void propertiesOverAnotherWorkstationsChange_data();
    void propertiesOverAnotherWorkstationsChange();
    void completeAsksForTheRightWhereTheCompletionChanges_data();
    void completeAsksForTheRightWhereTheCompletionChanges();
    void projectsPrivacy_data();
    void projectsPrivacy();
    void projectCells();
    void privateButtonOnlyOnProjects();
    void newProjectAndComplete();
    void deletingAProjectAsksFirst_data();
    void deletingAProjectAsksFirst();
    void projectsWithoutASignedInUser();
    void projectChosenFromTheKeyboard();
    void projectAlarmFromTheWindowToTheCheck();
    void organizerItemsByName();
    void organizerMenuIsTheShells();
};

void tst_frmPatMessage::captionAndMessages()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    MessageSeed open;
    open.chart = Chart;
    open.description = u"Open one"_s;
    test.add(open);
    // Copied from the first seed, so the three messages share chart and due date and differ only
    // in text and status. With equal due dates the newest stands first, which gives Hold,
    // Complete, Open.
    MessageSeed done = open;
    done.description = u"Completed one"_s;
    done.status = 1;
    test.add(done);
    MessageSeed held = open;
    held.description = u"Held one"_s;
    held.status = 2;
    test.add(held);
    MessagesWindow msg(test);
    QCOMPARE(msg.window->windowTitle(), u"Messages: Ms. Lydia R. Ostrander 2024-00001"_s);
    QCOMPARE(msg.control<QLabel>(u"cPatient"_s)->text(), u"Ms. Lydia R. Ostrander 2024-00001"_s);
    // Newest first.
    QCOMPARE(msg.column(u"cMessage"_s, 1), (QStringList { u"Hold"_s, u"Complete"_s, u"Open"_s }));
    // Only the open message counts as active: the one on hold is left out along with the completed
    // one.
    msg.control<QCheckBox>(u"cOnlyActive_1"_s)->setChecked(true);
    QCOMPARE(msg.column(u"cMessage"_s, 2), QStringList { u"Open one"_s });
    msg.control<QCheckBox>(u"cOnlyActive_1"_s)->setChecked(false);
    QCOMPARE(msg.column(u"cMessage"_s, 2).size(), 3);
    // Nothing selected: properties, complete and delete do nothing.
    msg.control<QTableView>(u"cMessage"_s)->clearSelection();
    msg.press(frmPatMessage::CompleteButton);
    msg.press(frmPatMessage::DeleteButton);
    // The count shows that Delete without a selection removed nothing, and the next check that it
    // did not even ask.
    QCOMPARE(test.messageCount(Chart), 3);
    QVERIFY(test.test.boxes().shown().isEmpty());
}

void tst_frmPatMessage::newMessageShownAtOnce()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    MessagesWindow msg(test);
    // The list starts empty, so the row found later can only be the new message.
    QCOMPARE(msg.column(u"cMessage"_s, 2), QStringList());
    ModalDriver driver;
    driver.then([](QWidget *dialog) {
        QCOMPARE(dialog->objectName(), u"frmMsgProp"_s);
        QTest::keyClicks(dialog->findChild<QPlainTextEdit *>(u"cDescription"_s), u"Bring films"_s);
        ModalDriver::click(dialog, u"cCommand_0"_s);
    });
    // The press comes back once the dialog has closed, and the list is read at once with no reload
    // from the test.
    msg.press(frmPatMessage::NewButton);
    QCOMPARE(driver.stepsLeft(), 0);
    QCOMPARE(msg.column(u"cMessage"_s, 2), QStringList { u"Bring films"_s });
    QCOMPARE(msg.column(u"cMessage"_s, 1), QStringList { u"Open"_s });
}

// The list's cells are made as the list shows them, from the messages read;
// with only the active ones listed, a button acts on the message selected
// there, not on the one read at that place.
void tst_frmPatMessage::messageCellsAndTheActiveOnes()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    MessageSeed done;
    done.chart = Chart;
    done.description = u"Done already"_s;
    done.status = 1;
    done.completedBy = u"3"_s;
    done.completedDate = Now;
    const QVariant doneId = test.add(done);
    // The copy takes back what made the first message complete and has no due date either, so both
    // the date cell and the status cell differ between the two rows.
    MessageSeed undated = done;
    undated.description = u"No date"_s;
    undated.due = QDateTime();
    undated.status = 0;
    undated.completedBy = QVariant();
    undated.completedDate = QVariant();
    const QVariant undatedId = test.add(undated);
    MessagesWindow msg(test);

    const QStringList descriptions = msg.column(u"cMessage"_s, 2);
    QCOMPARE(descriptions.size(), 2);
    // The row is found by its text, so the cell checks do not depend on the order; with two rows,
    // 1 less the one gives the other.
    const int dated = int(descriptions.indexOf(u"Done already"_s));
    const int notDated = 1 - dated;
    QCOMPARE(msg.column(u"cMessage"_s, 0).at(dated), u"6/3/2024 9:05:00 AM"_s);
    // A message without a due date has an empty cell, not a made-up date.
    QCOMPARE(msg.column(u"cMessage"_s, 0).at(notDated), QString());
    QCOMPARE(msg.column(u"cMessage"_s, 1).at(dated), u"Complete"_s);
    QCOMPARE(msg.column(u"cMessage"_s, 1).at(notDated), u"Open"_s);

    msg.control<QCheckBox>(u"cOnlyActive_1"_s)->setChecked(true);
    QCOMPARE(msg.column(u"cMessage"_s, 2), QStringList { u"No date"_s });
    // Row 0 of the filtered list is the undated message, while row 0 of all messages is the dated
    // one, as messages without a date come last. A button that went by the place in the full read
    // would hit the wrong message.
    msg.select(u"cMessage"_s, 0);
    msg.press(frmPatMessage::CompleteButton);
    QCOMPARE(test.row(undatedId).value(u"Status"_s).toInt(), 1);
    QCOMPARE(test.row(undatedId).value(u"CompletedBy"_s).toString(), u"7"_s);
    // The other message keeps its completer 3, which proves that it was not written to.
    QCOMPARE(test.row(doneId).value(u"CompletedBy"_s).toString(), u"3"_s);
    // Once completed, the message no longer passes the filter and leaves the list.
    QCOMPARE(msg.column(u"cMessage"_s, 2), QStringList());
    QVERIFY(test.test.boxes().shown().isEmpty());
}

void tst_frmPatMessage::messageHeldElsewhereIsToldOnce()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    MessageSeed seed;
    seed.chart = Chart;
    seed.description = u"Call the insurer back"_s;
    const QVariant message = test.add(seed);
    MessagesWindow msg(test);
    {
        // Another workstation holds the message's row for an edit.
        std::unique_ptr<Db::Database> other = test.otherWorkstation();
        // A dynaset on a second connection, so that edit below holds the row against this window.
        // Both end with the inner block, the recordset before its connection.
        Db::Recordset held
            = other->openRecordset(u"SELECT * FROM \"tblPatientMessage\" WHERE \"RecordID\" = ?"_s,
                Db::RecordsetType::Dynaset, { message });
        held.edit();
        msg.select(u"cMessage"_s, 0);
        msg.press(frmPatMessage::CompleteButton);
        // The hold lasts until after the press, so Complete surely meets it, and is given up
        // before the row is read below.
        held.cancelUpdate();
    }
    // The lock's own message, and no general error box after it.
    const QStringList prompts = test.test.boxes().prompts();
    QCOMPARE(prompts.size(), 1);
    QVERIFY2(prompts.first().startsWith(u"Information is in use by another workstation."_s),
        qPrintable(prompts.first()));
    QCOMPARE(test.row(message).value(u"Status"_s).toInt(), 0);
}

// A long list is read a page at a time as it is scrolled: all of it and
// only the active ones come in the order one read of every message gave
// (newest due date first, those without one last, each run newest first),
// and a button acts on a message the scrolling read.
void tst_frmPatMessage::aLongListIsReadAsItIsScrolled()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    // Holds what the order depends on, the due moment and the id, next to what the list shows, so
    // the expected order can be worked out without the window.
    struct Seeded
    {
        QDateTime due;
        qlonglong id;
        bool open;
        QString description;
    };
    QList<Seeded> seeded;
    // Due days repeat every 40 messages, so up to ten share a moment, and 18 of the 400 have no
    // due date. Ties and missing dates therefore occur often enough to fall near page ends.
    for (int n = 0; n < 400; ++n) {
        MessageSeed seed;
        seed.chart = Chart;
        seed.description = u"Message %1"_s.arg(n);
        // Runs of messages sharing a due moment, and some without one.
        seed.due
            = n % 23 == 5 ? QDateTime() : QDateTime(QDate(2024, 1, 1).addDays(n % 40), QTime(9, 0));
        // The status runs 0, 1, 2 in turn, so every third message is open: 134 of the 400, more
        // than one page of 100.
        seed.status = n % 3;
        seeded.append({ seed.due, test.add(seed).toLongLong(), n % 3 == 0, seed.description });
    }
    // Restates the list's order: dated before undated, then the later due moment, then the higher
    // id. Messages 0 and 40 are both due on the 1st of January, so 40 stands before 0.
    std::sort(seeded.begin(), seeded.end(), [](const Seeded &a, const Seeded &b) {
        if (a.due.isValid() != b.due.isValid())
            return a.due.isValid();
        if (a.due != b.due)
            return a.due > b.due;
        return a.id > b.id;
    });
    // Filters the sorted seeds without sorting again, so the active messages are expected in the
    // same order as in the full list.
    const auto expected = [&seeded](bool onlyOpen) {
        QStringList descriptions;
        for (const Seeded &message : std::as_const(seeded))
            if (!onlyOpen || message.open)
                descriptions.append(message.description);
        return descriptions;
    };
    MessagesWindow msg(test);
    auto *grid = msg.control<QTableView>(u"cMessage"_s);
    QAbstractItemModel *rows = grid->model();
    // Scrolling is meant to fetch the next page, with the events it needs let through. If a round
    // brings no new rows the page is fetched directly, so the loop goes forward each time and ends
    // when the model has nothing more.
    const auto scrollToTheEnd = [&] {
        while (rows->canFetchMore(QModelIndex())) {
            const int listed = rows->rowCount();
            grid->scrollToBottom();
            QCoreApplication::processEvents();
            if (rows->rowCount() == listed)
                rows->fetchMore(QModelIndex());
        }
    };
    // The first page only, until the list is scrolled.
    QCOMPARE(rows->rowCount(), 100);
    // The first page has to be the true beginning of the order, not just any hundred messages.
    QCOMPARE(msg.column(u"cMessage"_s, 2), expected(false).mid(0, 100));
    scrollToTheEnd();
    QCOMPARE(msg.column(u"cMessage"_s, 2), expected(false));

    msg.control<QCheckBox>(u"cOnlyActive_1"_s)->setChecked(true);
    // Setting the filter starts the list anew, so its later pages have to be fetched again.
    scrollToTheEnd();
    const QStringList open = expected(true);
    QCOMPARE(msg.column(u"cMessage"_s, 2), open);
    // Guards the test itself: with 100 active messages or fewer, one page would hold them all and
    // the next steps would prove nothing about paging.
    QVERIFY(open.size() > 100);
    // Third from the end of 134 is row 131, which lies beyond the first page and was read only by
    // scrolling.
    const QString deep = open.at(open.size() - 3);
    const qlonglong deepId = std::find_if(seeded.cbegin(), seeded.cend(), [&deep](const Seeded &m) {
        return m.description == deep;
    })->id;
    msg.select(u"cMessage"_s, int(open.size()) - 3);
    msg.press(frmPatMessage::CompleteButton);
    QCOMPARE(test.row(deepId).value(u"Status"_s).toInt(), 1);
    // The list may be back at its first page after the command, so it is fetched to the end before
    // it is compared.
    scrollToTheEnd();
    QStringList left = open;
    left.removeOne(deep);
    QCOMPARE(msg.column(u"cMessage"_s, 2), left);
    QVERIFY(test.test.boxes().shown().isEmpty());
}

void tst_frmPatMessage::completeAndDeleteMessages()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    MessageSeed seed;
    seed.chart = Chart;
    seed.description = u"Delete when complete, but not here"_s;
    // Marks the message for deletion on completion. The row is still there with its completer
    // after the button is pressed, so completing it from this window does not delete it.
    seed.autoPurge = -1;
    const QVariant purged = test.add(seed);
    MessagesWindow msg(test);

    // Without the right: refused.
    test.host.right = false;
    msg.select(u"cMessage"_s, 0);
    msg.press(frmPatMessage::CompleteButton);
    QCOMPARE(test.test.boxes().shown().size(), 1);
    QCOMPARE(test.test.boxes().shown().first().title, u"User Security"_s);
    QCOMPARE(test.row(purged).value(u"Status"_s).toInt(), 0);

    test.host.right = true;
    // The row is selected again before each press, so the test does not depend on a selection
    // outliving the refill of the list.
    msg.select(u"cMessage"_s, 0);
    msg.press(frmPatMessage::CompleteButton);
    const QVariantMap row = test.row(purged);
    QCOMPARE(row.value(u"Status"_s).toInt(), 1);
    QCOMPARE(row.value(u"CompletedBy"_s).toString(), u"7"_s);
    // The completion is stamped with the clock's moment, which the override has pinned.
    QCOMPARE(row.value(u"CompletedDate"_s).toDateTime(), Now);
    QCOMPARE(msg.column(u"cMessage"_s, 1), QStringList { u"Complete"_s });

    // The refusal's box is dropped first, because the check below looks at the first box shown.
    test.test.boxes().clear();
    // The answer has to be given before the press, as the question is asked while the press is
    // still running.
    test.test.boxes().answer(MsgBoxAnswer::No);
    msg.select(u"cMessage"_s, 0);
    msg.press(frmPatMessage::DeleteButton);
    QCOMPARE(test.test.boxes().shown().first().prompt,
        u"Are you sure that you want to delete selected message?"_s);
    // After No the message is still counted; only the Yes that follows removes it.
    QCOMPARE(test.messageCount(Chart), 1);
    test.test.boxes().answer(MsgBoxAnswer::Yes);
    msg.select(u"cMessage"_s, 0);
    msg.press(frmPatMessage::DeleteButton);
    QCOMPARE(test.messageCount(Chart), 0);
    QCOMPARE(msg.column(u"cMessage"_s, 2), QStringList());
}

// Another workstation saves the message while its properties are open
// here: a field the user did not touch is merged; the field the user typed
// into is refused with the message, and the dialog comes back with the
// user's text to copy before cancelling.
void tst_frmPatMessage::propertiesOverAnotherWorkstationsChange_data()
{
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<bool>("refused");
    QTest::newRow("another field: merged") << u"Note"_s << false;
    QTest::newRow("the same field: refused, the edits kept") << u"Description"_s << true;
}

void tst_frmPatMessage::propertiesOverAnotherWorkstationsChange()
{
    QFETCH(QString, theirs);
    QFETCH(bool, refused);
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    MessageSeed seed;
    seed.chart = Chart;
    seed.description = u"Bring films"_s;
    seed.note = u"From the hospital"_s;
    const QVariant id = test.add(seed);
    MessagesWindow msg(test);
    // Connected before the dialog opens, so that the step inside it has only the update to run.
    const std::unique_ptr<Db::Database> other = test.otherWorkstation();

    const QString typed = u"Bring films today"_s;
    ModalDriver driver;
    driver.then([&](QWidget *dialog) {
        auto *description = dialog->findChild<QPlainTextEdit *>(u"cDescription"_s);
        // With the cursor put at the end the typed word is added to the stored text, giving "Bring
        // films today", and the description counts as changed by the user.
        description->setFocus();
        QTest::keyClick(description, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(description, u" today"_s);
        // Runs while the dialog is open, after it has read the message and before OK saves it; at
        // any other moment there would be no conflict. The column's name is put in as text because
        // a bound value cannot stand for a name.
        other->execute(
            u"UPDATE \"tblPatientMessage\" SET \"%1\" = 'elsewhere' WHERE \"RecordID\" = ?"_s.arg(
                theirs),
            { id });
        ModalDriver::click(dialog, u"cCommand_0"_s);
    });
    QString shownAgain;
    // Only a refused save brings the dialog back. Queued for the merge too, this step would stay
    // unused and fail the count of steps left.
    if (refused) {
        driver.then([&](QWidget *dialog) {
            shownAgain = dialog->findChild<QPlainTextEdit *>(u"cDescription"_s)->toPlainText();
            ModalDriver::click(dialog, u"cCommand_1"_s);
        });
    }
    msg.select(u"cMessage"_s, 0);
    msg.press(frmPatMessage::PropertyButton);
    QCOMPARE(driver.stepsLeft(), 0);

    const QVariantMap row = test.row(id);
    const QStringList told = test.test.boxes().prompts();
    // In both cases the other workstation's value stands: merged next to this user's text, or kept
    // because this user's save was refused.
    QCOMPARE(row.value(theirs).toString(), u"elsewhere"_s);
    if (!refused) {
        QVERIFY2(told.isEmpty(), qPrintable(told.join(u'|')));
        QCOMPARE(row.value(u"Description"_s).toString(), typed);
        // The list shows the merged message without being reloaded by the test.
        QCOMPARE(msg.column(u"cMessage"_s, 2), QStringList { typed });
        return;
    }
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.constFirst(),
        u"The message was changed on another workstation since you opened it. Your changes "
        "were not saved and are still shown; copy what you need, or cancel."_s);
    // The dialog comes back with the user's own text, not the stored one, so that it can still be
    // copied.
    QCOMPARE(shownAgain, typed);
    // The list has the other workstation's text after the cancel, so it was read again as well.
    QCOMPARE(msg.column(u"cMessage"_s, 2), QStringList { u"elsewhere"_s });
}

void tst_frmPatMessage::messageDeletedElsewhereLeavesTheList()
{
    // The list was read once; a message another workstation deleted since
    // is not written again: the list is read anew instead.
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    MessageSeed seed;
    seed.chart = Chart;
    seed.description = u"Gone meanwhile"_s;
    const QVariant gone = test.add(seed);
    // The same seed is used again with another text; the first message is already stored and does
    // not change with it.
    seed.description = u"Still here"_s;
    test.add(seed);
    MessagesWindow msg(test);
    QCOMPARE(msg.column(u"cMessage"_s, 2).size(), 2);

    // Deleted over a second connection that lasts for this one statement, so the window is not
    // told of it.
    test.otherWorkstation()->execute(
        u"DELETE FROM \"tblPatientMessage\" WHERE \"RecordID\" = ?"_s, { gone });
    // The deleted message is still listed, which is the very state the test needs before it
    // presses Complete.
    const int row = int(msg.column(u"cMessage"_s, 2).indexOf(u"Gone meanwhile"_s));
    QVERIFY(row >= 0);
    msg.select(u"cMessage"_s, row);
    msg.press(frmPatMessage::CompleteButton);
    QCOMPARE(test.messageCount(Chart), 1);
    QCOMPARE(msg.column(u"cMessage"_s, 2), QStringList { u"Still here"_s });
    // The deletion is not an error to the user: the list is read again without a word.
    QVERIFY(test.test.boxes().shown().isEmpty());
}

void tst_frmPatMessage::completeAsksForTheRightWhereTheCompletionChanges_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QVariant>("completedBy");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QVariant>("storedBy"); // the completer afterwards

    const QVariant none;
    const QVariant other(u"3"_s);
    const QVariant me(u"7"_s);
    QTest::newRow("open, no right: refused") << 0 << none << u"7"_s << false << true << none;
    QTest::newRow("held, no right: refused") << 2 << none << u"7"_s << false << true << none;
    // The status is complete already, but a completer would still be written, and that is a change
    // which needs the right.
    QTest::newRow("complete without a completer, no right: refused")
        << 1 << none << u"7"_s << false << true << none;
    // The right alone is not enough, since there would be no one to enter as the completer.
    QTest::newRow("open, the right but no signed-in user: refused")
        << 0 << none << QString() << true << true << none;
    // Nothing would be written, so the right is not asked for and the completer 3 stays.
    QTest::newRow("complete with its completer, no right: confirmed as it stands")
        << 1 << other << u"7"_s << false << false << other;
    QTest::newRow("open, the right: completed by the user")
        << 0 << none << u"7"_s << true << false << me;
}

void tst_frmPatMessage::completeAsksForTheRightWhereTheCompletionChanges()
{
    QFETCH(int, status);
    QFETCH(QVariant, completedBy);
    QFETCH(QString, user);
    QFETCH(bool, right);
    QFETCH(bool, refused);
    QFETCH(QVariant, storedBy);
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    MessageSeed seed;
    seed.chart = Chart;
    seed.description = u"Bring the films"_s;
    seed.status = status;
    seed.completedBy = completedBy;
    // A stored completion is dated two days back, so a date left alone can be told from one newly
    // stamped with Now.
    seed.completedDate = completedBy.isNull() ? QVariant() : QVariant(Now.addDays(-2));
    const QVariant message = test.add(seed);
    test.host.user = user;
    test.host.right = right;
    MessagesWindow msg(test);

    msg.select(u"cMessage"_s, 0);
    msg.press(frmPatMessage::CompleteButton);
    if (refused) {
        QCOMPARE(test.test.boxes().shown().size(), 1);
        QCOMPARE(test.test.boxes().shown().first().title, u"User Security"_s);
    } else {
        QVERIFY(test.test.boxes().shown().isEmpty());
    }
    const QVariantMap row = test.row(message);
    // A refusal leaves the status as it was seeded, 0, 1 or 2.
    QCOMPARE(row.value(u"Status"_s).toInt(), refused ? status : 1);
    // Null is checked apart from the text, since a null completer and an empty one both read as an
    // empty string.
    QCOMPARE(row.value(u"CompletedBy"_s).isNull(), storedBy.isNull());
    QCOMPARE(row.value(u"CompletedBy"_s).toString(), storedBy.toString());
    // User 7 stands only for a completion made in this test, which must carry the pinned moment.
    // Any other completer came with the seed and must keep its older date; without a completer no
    // date is checked.
    if (storedBy == QVariant(u"7"_s))
        QCOMPARE(row.value(u"CompletedDate"_s).toDateTime(), Now);
    else if (!storedBy.isNull())
        QCOMPARE(row.value(u"CompletedDate"_s).toDateTime(), Now.addDays(-2));
}

void tst_frmPatMessage::projectsPrivacy_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("the user who entered it")
        << u"3"_s << QStringList { u"Public"_s, u"Private of 3 for 5"_s };
    // The second project is entered by 3 with 5 responsible, so either of them alone is enough to
    // see it.
    QTest::newRow("the responsible user")
        << u"5"_s << QStringList { u"Public"_s, u"Private of 3 for 5"_s };
    QTest::newRow("a third user") << u"7"_s << QStringList { u"Public"_s };
    // An empty user id counts as nobody: it sees the public project and no private one.
    QTest::newRow("no signed-in user") << QString() << QStringList { u"Public"_s };
}

void tst_frmPatMessage::projectsPrivacy()
{
    QFETCH(QString, user);
    QFETCH(QStringList, listed);
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    test.host.user = user;
    // Ids 1 and 2 are due on the 12th and the 13th, so the public project comes first in the lists
    // expected above.
    addProject(test.db(), 1, u"Public"_s, u"3"_s, u"3"_s, false);
    addProject(test.db(), 2, u"Private of 3 for 5"_s, u"3"_s, u"5"_s, true);
    MessagesWindow msg(test);
    msg.showProjects();
    QCOMPARE(msg.column(u"cTodo"_s, 2), listed);
}

void tst_frmPatMessage::projectCells()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    // The three projects cover the three statuses and, for the begin time, morning, afternoon and
    // none at all.
    addProject(test.db(), 1, u"Morning"_s, u"7"_s, u"7"_s, false, 0,
        QDateTime(QDate(1899, 12, 30), QTime(9, 30)));
    addProject(test.db(), 2, u"Afternoon, done"_s, u"7"_s, u"7"_s, false, 1,
        QDateTime(QDate(1899, 12, 30), QTime(14, 5)));
    addProject(test.db(), 3, u"Any time"_s, u"7"_s, u"7"_s, false, 2);
    MessagesWindow msg(test);
    msg.showProjects();
    // Bound when first shown, with its columns' widths.
    const auto *grid = msg.control<QTableView>(u"cTodo"_s);
    QCOMPARE(grid->model()->columnCount(), 6);
    for (const auto &[column, width] : { std::pair { 0, 130 }, { 1, 80 }, { 2, 240 }, { 4, 100 } })
        QCOMPARE(grid->columnWidth(column), width);
    // The date cell joins the due day with the begin time on a 12-hour clock without am or pm, so
    // 14:05 shows as 02:05. Without a begin time the day stands alone.
    QCOMPARE(msg.column(u"cTodo"_s, 0),
        (QStringList { u"04-12-2026 09:30"_s, u"04-13-2026 02:05"_s, u"04-14-2026"_s }));
    QCOMPARE(msg.column(u"cTodo"_s, 1), (QStringList { u"Open"_s, u"Complete"_s, u"Hold"_s }));
    QCOMPARE(msg.column(u"cTodo"_s, 3), (QStringList { u"3"_s, u"3"_s, u"3"_s }));
    // The stored category is the number 1; the list shows its name.
    QCOMPARE(msg.column(u"cTodo"_s, 4).first(), u"General"_s);
    msg.control<QCheckBox>(u"cOnlyActive_0"_s)->setChecked(true);
    // On this page too a project on hold does not count as active.
    QCOMPARE(msg.column(u"cTodo"_s, 2), QStringList { u"Morning"_s });
}

void tst_frmPatMessage::privateButtonOnlyOnProjects()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    addProject(test.db(), 1, u"Soon private"_s, u"7"_s, u"7"_s, false);
    MessagesWindow msg(test);
    // The window opens on the messages page, where the button has nothing to act on and is
    // disabled.
    QVERIFY(!msg.control<QToolButton>(u"cButton_3"_s)->isEnabled());
    msg.showProjects();
    QVERIFY(msg.control<QToolButton>(u"cButton_3"_s)->isEnabled());
    msg.select(u"cTodo"_s, 0);
    msg.press(frmPatMessage::PrivateButton);
    // Read straight from the table, as the list shows no change: its user may see the project
    // before and after.
    QCOMPARE(test.db()
                 .openRecordset(u"SELECT \"Security\" FROM \"tblAction\" WHERE \"id\" = 1"_s,
                     Db::RecordsetType::Snapshot)
                 .value(u"Security"_s)
                 .toInt(),
        -1);
    // Still listed: the signed-in user entered it.
    QCOMPARE(msg.column(u"cTodo"_s, 2), QStringList { u"Soon private"_s });
}

void tst_frmPatMessage::newProjectAndComplete()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    MessagesWindow msg(test);
    msg.showProjects();
    ModalDriver driver;
    driver.then([](QWidget *dialog) {
        QCOMPARE(dialog->objectName(), u"frmAction"_s);
        // The new project starts with the window's patient, so the user need not choose one.
        QCOMPARE(dialog->findChild<QComboBox *>(u"cPatient"_s)->currentText(),
            u"Ms. Lydia R. Ostrander"_s);
        QTest::keyClicks(dialog->findChild<QPlainTextEdit *>(u"cDescription"_s), u"Call back"_s);
        ModalDriver::click(dialog, u"cCommand_0"_s);
    });
    msg.press(frmPatMessage::NewButton);
    QCOMPARE(msg.column(u"cTodo"_s, 2), QStringList { u"Call back"_s });
    // The last column holds user 7, who is signed in, though the step entered no user in the
    // dialog.
    QCOMPARE(msg.column(u"cTodo"_s, 5), QStringList { u"7"_s });
    msg.select(u"cTodo"_s, 0);
    msg.press(frmPatMessage::CompleteButton);
    QCOMPARE(msg.column(u"cTodo"_s, 1), QStringList { u"Complete"_s });
}

void tst_frmPatMessage::deletingAProjectAsksFirst_data()
{
    // Used only where the dismissal is left null. The rows that close the box give 0, as no button
    // is pressed there.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QVariant>("dismissal"); // the real box closed unanswered instead
    QTest::addColumn<bool>("deleted");
    QTest::newRow("Yes deletes") << int(MsgBoxAnswer::Yes) << QVariant() << true;
    QTest::newRow("No keeps it") << int(MsgBoxAnswer::No) << QVariant() << false;
    QTest::newRow("Esc keeps it") << 0
                                  << QVariant::fromValue(UnansweredMsgBox::Dismissal::EscapeKey)
                                  << false;
    QTest::newRow("the close box keeps it")
        << 0 << QVariant::fromValue(UnansweredMsgBox::Dismissal::CloseBox) << false;
}

// The Delete command asks before the project goes; only a Yes deletes it.
void tst_frmPatMessage::deletingAProjectAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QVariant, dismissal);
    QFETCH(bool, deleted);
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    addProject(test.db(), 1, u"Call the insurer"_s, u"7"_s, u"7"_s, false);
    MessagesWindow msg(test);
    msg.showProjects();
    msg.select(u"cTodo"_s, 0);
    // Another workstation adds a project meanwhile: the list shows it after
    // the Delete, whatever the answer.
    addProject(test.db(), 2, u"Send the films"_s, u"7"_s, u"7"_s, false);
    test.test.boxes().answer(answer);
    // Made only for the rows that close the box unanswered. It lives to the end of the test, as
    // its prompts are read after the press.
    std::optional<UnansweredMsgBox> real;
    if (dismissal.isValid())
        real.emplace(dismissal.value<UnansweredMsgBox::Dismissal>());
    msg.press(frmPatMessage::DeleteButton);
    // The question is recorded by whichever box was in use, so the same text can be checked for an
    // answer and for a dismissal.
    const QStringList prompts = real ? real->prompts() : test.test.boxes().prompts();
    QCOMPARE(prompts,
        QStringList {
            u"Are you sure you want to delete the Action:\r\nCall the insurer\r\n\r\n"_s });
    if (!real) {
        // The second button of a Yes and No box is No, so pressing Enter without reading does not
        // delete. The style can be read only where the fixture's own boxes took the question.
        QCOMPARE(test.test.boxes().shown().first().style,
            MsgBoxStyle::YesNo | MsgBoxStyle::Critical | MsgBoxStyle::DefaultButton2);
    }
    QCOMPARE(test.actionRow(1).isEmpty(), deleted);
    QStringList shown = msg.column(u"cTodo"_s, 2);
    // Sorted because only the presence of the projects matters here; the expected lists are
    // written in the same alphabetical order.
    shown.sort();
    const QStringList left = deleted ? QStringList { u"Send the films"_s }
                                     : QStringList { u"Call the insurer"_s, u"Send the films"_s };
    QCOMPARE(shown, left);
}

void tst_frmPatMessage::projectsWithoutASignedInUser()
{
    // Completing and making private ask for no user; a new project would be
    // entered by nobody: it is refused, and the user told why.
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    test.host.user = QString();
    addProject(test.db(), 1, u"Call the insurer"_s, u"3"_s, u"3"_s, false);
    addProject(test.db(), 2, u"Send the films"_s, u"3"_s, u"5"_s, false);
    MessagesWindow msg(test);
    msg.showProjects();
    // Given no steps on purpose: a dialog that opened would be counted as unanswered, and the
    // check after the press wants none.
    ModalDriver driver;
    msg.press(frmPatMessage::NewButton);
    QCOMPARE(driver.unanswered, 0);
    QCOMPARE(test.test.boxes().prompts(), QStringList { MessageTexts::noUserForNewProject() });
    // The count is still the two projects added above, so the refusal left no half-made row
    // behind.
    QCOMPARE(
        test.db()
            .openRecordset(u"SELECT COUNT(*) FROM \"tblAction\""_s, Db::RecordsetType::Snapshot)
            .value(0)
            .toInt(),
        2);

    // Row 0 is project 1 and row 1 project 2, as they are due on the 12th and the 13th.
    msg.select(u"cTodo"_s, 0);
    msg.press(frmPatMessage::CompleteButton);
    QCOMPARE(test.actionRow(1).value(u"Status"_s).toInt(), 1);
    msg.select(u"cTodo"_s, 1);
    msg.press(frmPatMessage::PrivateButton);
    const QVariantMap made = test.actionRow(2);
    QVERIFY(made.value(u"Security"_s).toInt() != 0);
    // The stamps stay the project's own.
    QCOMPARE(made.value(u"EnteredBy"_s).toString(), u"3"_s);
    // Making the project private for nobody must not write the empty user over the one
    // responsible.
    QCOMPARE(made.value(u"Responsible"_s).toString(), u"5"_s);
    // Private now: no longer listed for a user without an id.
    QCOMPARE(msg.column(u"cTodo"_s, 2), QStringList { u"Call the insurer"_s });
}

void tst_frmPatMessage::projectChosenFromTheKeyboard()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    addProject(test.db(), 1, u"First call"_s, u"7"_s, u"7"_s, false);
    addProject(test.db(), 2, u"Second call"_s, u"7"_s, u"7"_s, false);
    MessagesWindow msg(test);
    msg.showProjects();
    const QStringList listed = msg.column(u"cTodo"_s, 2);
    QCOMPARE(listed.size(), 2);
    auto *grid = msg.control<QTableView>(u"cTodo"_s);
    grid->setFocus();
    // Two presses end on the second row, whether the first one only enters the list or already
    // moves on, because the list has no further row to go to.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    // The row reached with the arrows is the one completed, and the list
    // shows it completed.
    msg.press(frmPatMessage::CompleteButton);
    // The test does not assume which project is listed second. The ids are 1 and 2, so 3 less the
    // one gives the other.
    const int secondId = listed.at(1) == u"First call"_s ? 1 : 2;
    QCOMPARE(test.actionRow(secondId).value(u"Status"_s).toInt(), 1);
    QCOMPARE(test.actionRow(3 - secondId).value(u"Status"_s).toInt(), 0);
    QCOMPARE(msg.column(u"cTodo"_s, 1).at(1), u"Complete"_s);
    QCOMPARE(msg.column(u"cTodo"_s, 1).at(0), u"Open"_s);
}

void tst_frmPatMessage::projectAlarmFromTheWindowToTheCheck()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    // The alarm's sound is replaced by a function that does nothing, so the checks below run in
    // silence.
    setChimePlayer([](const QString &) {});
    // Another user's private project of the same patient.
    addProject(test.db(), 9, u"Not for user 7"_s, u"3"_s, u"5"_s, true);
    MessagesWindow msg(test);
    msg.showProjects();
    QCOMPARE(msg.column(u"cTodo"_s, 2), QStringList());
    ModalDriver driver;
    // Due on the 11th at 9:00 with an alarm 15 minutes before gives 8:45 on that day, the moment
    // the checks below are set around. The period's activated signal is sent by hand, since
    // choosing an entry from code does not emit it.
    driver.then([](QWidget *dialog) {
        QTest::keyClicks(
            dialog->findChild<QPlainTextEdit *>(u"cDescription"_s), u"Call Dr. Ames"_s);
        dialog->findChild<QLineEdit *>(u"cDueDate"_s)->setText(u"04-11-2026"_s);
        dialog->findChild<QLineEdit *>(u"cBeginTime"_s)->setText(u"9:00am"_s);
        dialog->findChild<QCheckBox *>(u"cAlarm"_s)->click();
        dialog->findChild<QLineEdit *>(u"cAlarmValue"_s)->setText(u"15"_s);
        dialog->findChild<QComboBox *>(u"cAlarmPeriod"_s)->setCurrentIndex(0);
        Q_EMIT dialog->findChild<QComboBox *>(u"cAlarmPeriod"_s)->activated(0);
        ModalDriver::click(dialog, u"cCommand_0"_s);
    });
    msg.press(frmPatMessage::NewButton);
    QCOMPARE(msg.column(u"cTodo"_s, 0), QStringList { u"04-11-2026 09:00"_s });
    const QDate tomorrow = Now.date().addDays(1);

    ActionAlarms &alarms = test.messages->actionAlarms();
    // Each call has a driver of its own with a single step, then runs one alarm check. The
    // captions stay empty if no alarm window opens, so an empty list means that nothing was due.
    const auto answer = [&](int button) {
        ModalDriver alarm;
        QStringList captions;
        alarm.then([&](QWidget *window) {
            captions.append(window->windowTitle());
            ModalDriver::click(window, u"cCommand_%1"_s.arg(button));
        });
        alarms.check();
        return captions;
    };
    // One minute before the alarm, so nothing may open yet. The other user's private project must
    // not open a window here or later either.
    Clock::setNow(QDateTime(tomorrow, QTime(8, 44)));
    QCOMPARE(answer(0), QStringList());
    // The caption gives the moment the alarm was set for, 8:45, and not the clock's 8:46.
    Clock::setNow(QDateTime(tomorrow, QTime(8, 46)));
    QCOMPARE(answer(0), QStringList { u"Sat, Apr 11, 8:45 am"_s }); // OK: 30 minutes
    // OK moved the alarm to 30 minutes after the clock's 8:46, hence 9:16 in the caption. A minute
    // later it is due again.
    Clock::setNow(QDateTime(tomorrow, QTime(9, 17)));
    QCOMPARE(answer(2), QStringList { u"Sat, Apr 11, 9:16 am"_s }); // Complete
    // The project was completed from the alarm window and not from here. Leaving the page and
    // coming back makes the list show it.
    msg.control<QTabWidget>(u"cTab"_s)->setCurrentIndex(0);
    msg.showProjects();
    QCOMPARE(msg.column(u"cTodo"_s, 1), QStringList { u"Complete"_s });
    // The private project of the others is still left out after the list has been filled again.
    QCOMPARE(msg.column(u"cTodo"_s, 2), QStringList { u"Call Dr. Ames"_s });
}

void tst_frmPatMessage::organizerItemsByName()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    addProject(test.db(), 1, u"Soon private"_s, u"7"_s, u"7"_s, false);
    MessagesWindow msg(test);
    // The shared menu calls the item by name on the window that showed it.
    const auto item = [&](int index) {
        // The call fails unless the window has an invokable method of exactly this name taking an
        // int, so a renamed method is caught here and not by the compiler.
        QVERIFY(QMetaObject::invokeMethod(msg.window.get(), "ContextMenuEvent", Q_ARG(int, index)));
    };
    // Reads the stored value afresh at each call, so the checks do not lean on what the list
    // shows.
    const auto security = [&] { return test.actionRow(1).value(u"Security"_s).toInt(); };
    // "&Private" does nothing on the messages page.
    item(4);
    // Item 4 has no effect while the messages page is in front, just as the Private button is
    // disabled there.
    QCOMPARE(security(), 0);
    msg.showProjects();
    msg.select(u"cTodo"_s, 0);
    item(4);
    QCOMPARE(security(), -1);
    // Selected again, since the item before may have refilled the list.
    msg.select(u"cTodo"_s, 0);
    item(2);
    // Item 2 does what the Complete button does.
    QCOMPARE(test.actionRow(1).value(u"Status"_s).toInt(), 1);
    // An index without an item does nothing.
    item(7);
    QVERIFY(test.test.boxes().shown().isEmpty());
}

void tst_frmPatMessage::organizerMenuIsTheShells()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    addProject(test.db(), 1, u"Call back"_s, u"7"_s, u"7"_s, false);
    MessagesWindow msg(test);
    msg.showProjects();
    auto *grid = msg.control<QTableView>(u"cTodo"_s);
    // A row has to be there, because the place of the click is taken from the middle of its first
    // cell.
    QCOMPARE(grid->model()->rowCount(), 1);
    // A right click on a row asks the shell for its menu, prepared for projects.
    Q_EMIT grid->customContextMenuRequested(grid->visualRect(grid->model()->index(0, 0)).center());
    const auto &shown = fakeShell().organizerMenus;
    QCOMPARE(shown.size(), 1);
    // The shell is given this very window, the one on which the chosen item is later called by
    // name.
    QCOMPARE(shown.first().first.data(), msg.window.get());
    // The flag that goes with the window is true when the menu is asked for from the projects
    // list.
    QVERIFY(shown.first().second);
}

QTEST_MAIN(tst_frmPatMessage)
#include "tst_frmpatmessage.moc"
