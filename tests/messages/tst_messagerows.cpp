// SPDX-License-Identifier: GPL-2.0-or-later
#include "messages/frmmsgprop.h"
#include "messages/messagerows.h"
#include "messages/patientmessage.h"
#include "messagesfixture.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QComboBox>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks what the MessageRows functions leave in tblPatientMessage. A test typically seeds a
// message through MessagesFixture, places a recordset on it, takes a PatientMessage snapshot of
// the row as shown, writes through MessageRows and then reads the stored row back. The snapshot
// has to be taken before anyone else writes, because the later tests use it to tell a change made
// on a second connection from one made here. Times come from a fixed clock, so stamps can be
// compared exactly.
const QDateTime Now(QDate(2026, 4, 10), QTime(9, 15));
// Lies before Now, so a completion date that was kept can be told from one stamped during the
// test.
const QDateTime Earlier(QDate(2026, 3, 2), QTime(16, 40));
const QString Chart = u"2024-00001"_s;

// The chart's messages as the messages window holds them, on the row.
Db::Recordset messagesAt(Db::Database &db, const QVariant &recordId)
{
    // Opened as a Dynaset because the callers write through the recordset they get back, not only
    // read from it.
    Db::QueryDef query = db.queryDef(u"qryPatientMessage"_s);
    query.setParameter(u"Chart"_s, Chart);
    Db::Recordset messages = query.openRecordset(Db::RecordsetType::Dynaset);
    // Leaves the recordset on the wanted row, which the callers then read and write as the current
    // one. Both ids are compared as whole numbers, so it does not matter if the two variants hold
    // different integer types.
    messages.findFirst([&](const Db::Recordset &row) {
        return row.value(u"RecordID"_s).toLongLong() == recordId.toLongLong();
    });
    return messages;
}

// Turns the outcome into one number that a data row can hold: the number of the SpinologError
// thrown, or 0 when the body finishes. Exceptions of other types are not caught and so cannot pass
// for an expected refusal.
int errorOf(const std::function<void()> &body)
{
    try {
        body();
    } catch (const SpinologError &error) {
        return error.number();
    }
    return 0;
}

} // namespace

// Each slot run makes its own MessagesFixture, and SPINOLOG_REQUIRE_DATABASE follows it directly,
// before the first use of the database. The first three tests work on a single connection; the two
// named for two workstations or two saves open another one through otherWorkstation().
class tst_MessageRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newMessage_data();
    void newMessage();
    void confirmExisting_data();
    void confirmExisting();
    void completeOutsideTheDialog_data();
    void completeOutsideTheDialog();
    void twoWorkstationsOnOneMessage_data();
    void twoWorkstationsOnOneMessage();
    void twoSavesAtOneMoment_data();
    void twoSavesAtOneMoment();
};

void tst_MessageRows::newMessage_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("storedStatus");
    QTest::newRow("Open") << u"Open"_s << 0;
    QTest::newRow("Hold") << u"Hold"_s << 2;
    // Completed only when it is confirmed again as Complete.
    QTest::newRow("Complete: no completer yet") << u"Complete"_s << 1;
}

// Fills a dialog as a user would, adds it as a message and reads the stored columns back. The user
// has the right to complete, so the Complete row gets past the dialog and reaches addMessage.
void tst_MessageRows::newMessage()
{
    QFETCH(QString, status);
    QFETCH(int, storedStatus);
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    frmMsgProp dialog([] { return true; });
    MessageRows::fillNewDialog(dialog);
    dialog.setDescriptionText(u"Call the employer."_s);
    dialog.setNoteText(u"Ask for Ms. Reyes."_s);
    dialog.setDeleteWhenComplete(true);
    dialog.findChild<QComboBox *>(u"cStatus"_s)->setCurrentText(status);

    // The query is opened without looking for a row, unlike in messagesAt, since the message does
    // not exist until addMessage has run.
    Db::QueryDef query = test.db().queryDef(u"qryPatientMessage"_s);
    query.setParameter(u"Chart"_s, Chart);
    Db::Recordset messages = query.openRecordset(Db::RecordsetType::Dynaset);
    MessageRows::addMessage(messages, dialog, Chart, u"7"_s);

    // The key of the new row is known only after the add; lastModified() leads to that row and the
    // first value of its key is the id that test.row looks up.
    const QVariantMap row = test.row(messages.lastModified().key().value(0));
    QCOMPARE(row.value(u"Chart"_s).toString(), Chart);
    QCOMPARE(row.value(u"EnteredBy"_s).toString(), u"7"_s);
    QCOMPARE(row.value(u"EnteredDate"_s).toDateTime(), Now);
    QCOMPARE(row.value(u"Description"_s).toString(), u"Call the employer."_s);
    QCOMPARE(row.value(u"Note"_s).toString(), u"Ask for Ms. Reyes."_s);
    // The entry stamp keeps the time, 9:15, while the due date is the same day at 0:00.
    QCOMPARE(row.value(u"DueDate"_s).toDateTime(), QDateTime(Now.date(), QTime(0, 0)));
    // Any value other than 0 counts as yes, so the check does not tie itself to one stored form of
    // the flag.
    QVERIFY(row.value(u"AutoPurge"_s).toInt() != 0);
    QVERIFY(row.value(u"SG"_s).toInt() != 0);
    QCOMPARE(row.value(u"ReplicationModified"_s).toDateTime(), Now);
    QCOMPARE(row.value(u"Status"_s).toInt(), storedStatus);
    // Holds for all three statuses: even a message added as Complete, stored as 1, gets no
    // completer and no completion date.
    QVERIFY(row.value(u"CompletedBy"_s).isNull());
    QVERIFY(row.value(u"CompletedDate"_s).isNull());
}

// The first columns describe the stored message, the right and the choice in the dialog; the last
// three say what must be stored after the save by user 7.
void tst_MessageRows::confirmExisting_data()
{
    QTest::addColumn<int>("storedStatus");
    QTest::addColumn<QVariant>("storedBy");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("status");
    QTest::addColumn<QVariant>("by");
    QTest::addColumn<QVariant>("at");

    // A null variant stands for a null column, both in what is seeded and in what is expected.
    const QVariant none;
    // Traced through: status 0 with no completer, Complete picked, so 1 is stored with user 7 and
    // the moment Now. In the next row user 3 and Earlier are already there and must survive the
    // same choice.
    QTest::newRow("Complete without a completer: the user now")
        << 0 << none << true << u"Complete"_s << 1 << QVariant(u"7"_s) << QVariant(Now);
    QTest::newRow("Complete with a completer: kept")
        << 1 << QVariant(u"3"_s) << true << u"Complete"_s << 1 << QVariant(u"3"_s)
        << QVariant(Earlier);
    QTest::newRow("back to Open: both cleared")
        << 1 << QVariant(u"3"_s) << true << u"Open"_s << 0 << none << none;
    QTest::newRow("Hold: both cleared")
        << 1 << QVariant(u"3"_s) << true << u"Hold"_s << 2 << none << none;
    // A user without the right who fixes the description of a completed
    // message does not reopen it.
    QTest::newRow("stored Complete, no right: kept as stored")
        << 1 << QVariant(u"3"_s) << false << QString() << 1 << QVariant(u"3"_s)
        << QVariant(Earlier);
}

// Saves an existing message through the dialog and checks the completion columns as a set: they
// are filled, kept or cleared together with the status.
void tst_MessageRows::confirmExisting()
{
    QFETCH(int, storedStatus);
    QFETCH(QVariant, storedBy);
    QFETCH(bool, right);
    QFETCH(QString, chosen);
    QFETCH(int, status);
    QFETCH(QVariant, by);
    QFETCH(QVariant, at);
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    MessageSeed seed;
    seed.description = u"Bring the films"_s;
    seed.status = storedStatus;
    seed.completedBy = storedBy;
    // The completion date follows the completer, so a message is seeded with both or with neither.
    seed.completedDate = storedBy.isNull() ? QVariant() : QVariant(Earlier);
    const QVariant id = test.add(seed);
    Clock::Override clock(Now);

    Db::Recordset messages = messagesAt(test.db(), id);
    // This snapshot both fills the dialog and goes to saveMessage, so the save can compare the
    // dialog with what the user was shown.
    const PatientMessage shown = PatientMessage::read(messages);
    frmMsgProp dialog([right] { return right; });
    MessageRows::fillDialog(dialog, shown);
    // Adds the full stop, so the save has a real change to write even in the rows where status and
    // completer stay the same.
    dialog.setDescriptionText(u"Bring the films."_s);
    // An empty choice means the list is left alone, as it must be for a user without the right,
    // whose list is locked on Complete.
    if (!chosen.isEmpty())
        dialog.findChild<QComboBox *>(u"cStatus"_s)->setCurrentText(chosen);
    MessageRows::saveMessage(messages, shown, dialog, u"7"_s);

    const QVariantMap row = test.row(id);
    QCOMPARE(row.value(u"Description"_s).toString(), u"Bring the films."_s);
    QCOMPARE(row.value(u"Status"_s).toInt(), status);
    QCOMPARE(row.value(u"CompletedBy"_s).toString(), by.toString());
    // toString() gives empty text for a null as well as for an empty string, so null is compared
    // separately; a cleared column must be null, not blank.
    QCOMPARE(row.value(u"CompletedBy"_s).isNull(), by.isNull());
    QCOMPARE(row.value(u"CompletedDate"_s).toDateTime(), at.toDateTime());
    QCOMPARE(row.value(u"CompletedDate"_s).isNull(), at.isNull());
    // The entry stamps never change.
    QCOMPARE(row.value(u"EnteredBy"_s).toString(), u"3"_s);
    QCOMPARE(row.value(u"ReplicationModified"_s).toDateTime(), Now);
}

// keepStored decides who ends up as completer when one is already stored: with false, user 7
// replaces user 3; with true, user 3 stays.
void tst_MessageRows::completeOutsideTheDialog_data()
{
    QTest::addColumn<bool>("keepStored");
    QTest::addColumn<QString>("by");
    QTest::newRow("pop-up: the user now, always") << false << u"7"_s;
    QTest::newRow("messages window: a stored completer stays") << true << u"3"_s;
}

// Completes straight on the recordset, with no dialog in between, and checks that the description
// is left as it was.
void tst_MessageRows::completeOutsideTheDialog()
{
    QFETCH(bool, keepStored);
    QFETCH(QString, by);
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    MessageSeed seed;
    seed.description = u"Held message"_s;
    // A held message that already names a completer is a mix that saving Hold through the dialog
    // would clear, so it is seeded directly.
    seed.status = 2;
    seed.completedBy = u"3"_s; // a row of the office program
    const QVariant id = test.add(seed);
    Clock::Override clock(Now);
    Db::Recordset messages = messagesAt(test.db(), id);
    MessageRows::completeMessage(messages, PatientMessage::read(messages), u"7"_s, keepStored);
    const QVariantMap row = test.row(id);
    QCOMPARE(row.value(u"Status"_s).toInt(), 1);
    QCOMPARE(row.value(u"CompletedBy"_s).toString(), by);
    QCOMPARE(row.value(u"Description"_s).toString(), u"Held message"_s);
}

// Another workstation changes or deletes the message after this one read
// it: what does not overlap is merged, a field both changed is refused and
// nothing is written, a deletion goes only over the row as shown, and a
// deleted row is never brought back.
void tst_MessageRows::twoWorkstationsOnOneMessage_data()
{
    QTest::addColumn<QString>("theirs"); // the column the other workstation saves; empty: deletes
    QTest::addColumn<QString>("write"); // what this workstation does
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("description"); // stored afterwards
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("status");

    // ErrorNumber is cast because the column is an int and is compared with the plain number that
    // errorOf returns; 0 stands for no error.
    const int changed = int(ErrorNumber::ChangedByOther);
    QTest::newRow("their note, my description: merged")
        << u"Note"_s << u"save"_s << 0 << u"Edited here"_s << u"Noted there"_s << 0;
    QTest::newRow("their due date, my description: merged")
        << u"DueDate"_s << u"save"_s << 0 << u"Edited here"_s << u"Shown note"_s << 0;
    QTest::newRow("both the description: refused")
        << u"Description"_s << u"save"_s << changed << u"Edited there"_s << u"Shown note"_s << 0;
    QTest::newRow("their description, my completion: merged")
        << u"Description"_s << u"complete"_s << 0 << u"Edited there"_s << u"Shown note"_s << 1;
    // Completing with keepStored false would normally replace a completer, but here user 9
    // completed after the snapshot was taken, so the write is refused and 9 remains.
    QTest::newRow("both completed: refused") << u"CompletedBy"_s << u"complete"_s << changed
                                             << u"Shown message"_s << u"Shown note"_s << 1;
    QTest::newRow("their note, my deletion: refused")
        << u"Note"_s << u"delete"_s << changed << u"Shown message"_s << u"Noted there"_s << 0;
    // A save that changed nothing but its stamp overlaps nothing.
    QTest::newRow("their stamp alone, my deletion: deleted")
        << u"ReplicationModified"_s << u"delete"_s << 0 << QString() << QString() << 0;
    // Once the row is gone, all three writes must end in RecordDeleted. The empty description
    // tells the test to expect no row afterwards.
    for (const QString &write : { u"save"_s, u"complete"_s, u"delete"_s }) {
        QTest::addRow("deleted, then %s", qPrintable(write))
            << QString() << write << int(ErrorNumber::RecordDeleted) << QString() << QString() << 0;
    }
}

// The steps follow a fixed order: take the snapshot, edit the dialog, let the other connection
// write, then do this workstation's write. Moving the other write before the snapshot would remove
// the conflict being tested.
void tst_MessageRows::twoWorkstationsOnOneMessage()
{
    QFETCH(QString, theirs);
    QFETCH(QString, write);
    QFETCH(int, error);
    QFETCH(QString, description);
    QFETCH(QString, note);
    QFETCH(int, status);
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    MessageSeed seed;
    seed.description = u"Shown message"_s;
    seed.note = u"Shown note"_s;
    const QVariant id = test.add(seed);
    Db::Recordset messages = messagesAt(test.db(), id);
    const PatientMessage shown = PatientMessage::read(messages);
    frmMsgProp dialog([] { return true; });
    MessageRows::fillDialog(dialog, shown);
    // Matters only to the save; completing and deleting work from the recordset and the snapshot
    // and do not look at the dialog.
    dialog.setDescriptionText(u"Edited here"_s);

    // A week later than the seeded date, so the final comparison shows whose due date was stored.
    const QDateTime theirDue = seed.due.addDays(7);
    // A separate connection, so its writes go past the recordset and snapshot already held here.
    const std::unique_ptr<Db::Database> other = test.otherWorkstation();
    if (theirs.isEmpty()) {
        other->execute(u"DELETE FROM \"tblPatientMessage\" WHERE \"RecordID\" = ?"_s, { id });
    } else if (theirs == u"CompletedBy"_s) {
        other->execute(u"UPDATE \"tblPatientMessage\" SET \"Status\" = 1, \"CompletedBy\" = "
                       "'9', \"CompletedDate\" = ? WHERE \"RecordID\" = ?"_s,
            { Earlier, id });
    } else {
        // Picks the value to suit the column; whatever is not named in the chain is taken to be
        // the description, so a new column in the data rows needs its own branch.
        const QVariant value = theirs == u"DueDate"_s ? QVariant(theirDue)
            : theirs == u"ReplicationModified"_s      ? QVariant(Earlier)
            : theirs == u"Note"_s                     ? QVariant(u"Noted there"_s)
                                                      : QVariant(u"Edited there"_s);
        // A column name cannot be bound as a parameter, so it is put into the text with arg(),
        // while the value and the id are bound.
        other->execute(
            u"UPDATE \"tblPatientMessage\" SET \"%1\" = ? WHERE \"RecordID\" = ?"_s.arg(theirs),
            { value, id });
    }

    const int raised = errorOf([&] {
        if (write == u"save"_s)
            MessageRows::saveMessage(messages, shown, dialog, u"7"_s);
        else if (write == u"complete"_s)
            MessageRows::completeMessage(messages, shown, u"7"_s, false);
        else
            MessageRows::deleteMessage(test.db(), messages, shown);
    });
    QCOMPARE(raised, error);
    // Must hold after a refusal as well as after a success: an error may not leave the transaction
    // open for the next write.
    QVERIFY(!test.db().inTransaction());
    const QVariantMap row = test.row(id);
    // Covers the rows deleted by either side. There are no columns left to compare, so the test
    // stops once it has seen that the row is gone.
    if (description.isEmpty()) {
        QVERIFY2(row.isEmpty(), "a deleted message was brought back");
        return;
    }
    QCOMPARE(row.value(u"Description"_s).toString(), description);
    QCOMPARE(row.value(u"Note"_s).toString(), note);
    QCOMPARE(row.value(u"Status"_s).toInt(), status);
    // The dialog shows the day alone: a day left as shown keeps its moment.
    QCOMPARE(row.value(u"DueDate"_s).toDateTime(), theirs == u"DueDate"_s ? theirDue : seed.due);
    // A refused completion must leave the other user's 9 in place, while a completion that went
    // through carries this user's 7.
    if (theirs == u"CompletedBy"_s)
        QCOMPARE(row.value(u"CompletedBy"_s).toString(), u"9"_s);
    else if (status == 1)
        QCOMPARE(row.value(u"CompletedBy"_s).toString(), u"7"_s);
}

// One row has the two saves touch different columns and expects both values; the other has both
// write the description and expects the first one stored, theirs, to win.
void tst_MessageRows::twoSavesAtOneMoment_data()
{
    QTest::addColumn<QString>("theirs"); // the column the other workstation saves
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("description"); // stored afterwards
    QTest::addColumn<QString>("note");
    QTest::newRow("their note: both stored")
        << u"Note"_s << 0 << u"Edited here"_s << u"Noted there"_s;
    QTest::newRow("their description: refused")
        << u"Description"_s << int(ErrorNumber::ChangedByOther) << u"Edited there"_s
        << u"Shown note"_s;
}

// Another workstation saves the message while this one writes it, between
// its read and its update: neither meets a lock, and the two saves are
// merged as saves one after the other are.
void tst_MessageRows::twoSavesAtOneMoment()
{
    QFETCH(QString, theirs);
    QFETCH(int, error);
    QFETCH(QString, description);
    QFETCH(QString, note);
    MessagesFixture test;
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    MessageSeed seed;
    seed.description = u"Shown message"_s;
    seed.note = u"Shown note"_s;
    const QVariant id = test.add(seed);
    Db::Recordset mine = messagesAt(test.db(), id);
    const PatientMessage shown = PatientMessage::read(mine);
    const std::unique_ptr<Db::Database> other = test.otherWorkstation();
    // The other side gets its own recordset on its own connection, but both saves below start from
    // the same snapshot, as if both users had opened the message at the same time.
    Db::Recordset theirRow = MessageRows::messageRow(*other, id);

    bool theySaved = false;
    const int raised = errorOf([&] {
        // The body passed to writeMerged sets the new values, and the other save is nested in it.
        // Theirs is therefore complete after this side has set its value but before this side's
        // update is done.
        MessageRows::writeMerged(mine, shown, [&] {
            mine.setValue(u"Description"_s, u"Edited here"_s);
            // exchange() returns the old value: false on the first call, which goes on to make the
            // other save, and true on a later one. If writeMerged runs the body again, the
            // description is set again but the other workstation does not save twice.
            if (std::exchange(theySaved, true))
                return;
            MessageRows::writeMerged(theirRow, shown, [&] {
                theirRow.setValue(
                    theirs, theirs == u"Note"_s ? u"Noted there"_s : u"Edited there"_s);
            });
        });
    });
    QCOMPARE(raised, error);
    // Guards the test itself: had the body not run, the other save would not have happened and the
    // case would prove nothing.
    QVERIFY(theySaved);
    QVERIFY(!test.db().inTransaction());
    // Checked on both connections, since each of the two nested writes could leave its own
    // transaction open.
    QVERIFY(!other->inTransaction());
    const QVariantMap row = test.row(id);
    QCOMPARE(row.value(u"Description"_s).toString(), description);
    QCOMPARE(row.value(u"Note"_s).toString(), note);
}

// Runs every slot of the class from a generated main(); the moc include below it is needed because
// the class is declared in this .cpp.
QTEST_MAIN(tst_MessageRows)
#include "tst_messagerows.moc"
