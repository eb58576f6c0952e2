// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/modsgocommonfunctions.h"
#include "messages/frmmsgprop.h"
#include "messages/messagerows.h"
#include "messages/patientmessage.h"
#include "platform/clock/clock.h"
#include "support/scriptedmsgbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Drives real frmMsgProp dialogs through their named child controls and checks what they show,
// accept and refuse. Every dialog test first sets up a ScriptedMsgBox, then builds the dialog with
// a function that answers for the user's right to complete a message, and fills it through
// MessageRows before showing or executing it. That order lets the tests prove that filling neither
// raises a box nor counts as a change. The captions test needs no dialog and calls
// completedCaption on a row directly.
const QDateTime Now(QDate(2026, 4, 10), QTime(9, 15));

// The lookup goes by object name and by class T together, at any depth below the dialog. A control
// renamed or changed to another class ends the whole run in qFatal, which is why callers use the
// returned pointer without a null test.
template<typename T> T *child(QWidget &dialog, const QString &name)
{
    auto *widget = dialog.findChild<T *>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

// isVisibleTo asks whether the control would show if the dialog did, so the answer does not depend
// on the window being on screen. Looking it up as a plain QWidget makes it work for labels, check
// boxes and buttons alike.
bool shown(QWidget &dialog, const QString &name)
{
    return child<QWidget>(dialog, name)->isVisibleTo(&dialog);
}

// An open message with both flags set and no completer: completedBy and completedDate stay null.
// Tests that need a completed message set status and those two fields on their own copy.
PatientMessage storedMessage()
{
    PatientMessage row;
    row.recordId = 1;
    row.chart = u"2024-00001"_s;
    row.enteredBy = u"3"_s;
    row.enteredDate = QDateTime(QDate(2024, 6, 3), QTime(9, 5));
    row.description = u"Bring the X-ray films."_s;
    row.note = u"Films from the hospital."_s;
    row.status = 0;
    // The flags are stored as -1 for yes; filledFromRow expects this value to come back from
    // deleteWhenComplete() as true.
    row.autoPurge = -1;
    row.sg = -1;
    row.dueDate = QDateTime(QDate(2024, 6, 3), QTime(0, 0));
    return row;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot with a partner ending in _data
// runs once for each row the partner adds, so the column names and types in the two must agree.
// Each run builds its own dialog and boxes.
class tst_MessageDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newMessage();
    void statusRule_data();
    void statusRule();
    void storedCompleteStaysForUserWithoutRight_data();
    void storedCompleteStaysForUserWithoutRight();
    void filledFromRow();
    void nullColumnsShowEmpty();
    void captions_data();
    void captions();
    void closingWithoutOK_data();
    void closingWithoutOK();
    void descriptionLength();
    void nulIsRefused_data();
    void nulIsRefused();
};

void tst_MessageDialog::newMessage()
{
    ScriptedMsgBox boxes;
    // Must be in force before fillNewDialog, which takes the due date from the clock; otherwise
    // the date compared below would be that of the real day.
    Clock::Override clock(Now);
    frmMsgProp dialog([] { return true; });
    MessageRows::fillNewDialog(dialog);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), u"Message Properties"_s);
    QCOMPARE(child<QLabel>(dialog, u"cEntered"_s)->text(), QString());
    // Only the day is proposed: a clock at 9:15 on April 10, 2026 gives a due date of April 10 at
    // 0:00.
    QCOMPARE(dialog.DueDate.Value(), QVariant(QDateTime(Now.date(), QTime(0, 0))));
    QCOMPARE(child<QComboBox>(dialog, u"cStatus"_s)->currentText(), u"Open"_s);
    QVERIFY(shown(dialog, u"cDeleteAfter"_s));
    QVERIFY(!child<QCheckBox>(dialog, u"cDeleteAfter"_s)->isChecked());
    QVERIFY(!shown(dialog, u"cCompleteBy"_s));
    QVERIFY(child<QCheckBox>(dialog, u"UseInSG"_s)->isChecked());
    // The defaults put in by fillNewDialog must not enable OK; the single typed character below
    // must.
    auto *ok = child<QPushButton>(dialog, u"cCommand_0"_s);
    QVERIFY2(!ok->isEnabled(), "OK waits for the first change");
    QTest::keyClick(child<QPlainTextEdit>(dialog, u"cDescription"_s), Qt::Key_A);
    QVERIFY(ok->isEnabled());
    QVERIFY(boxes.shown().isEmpty());
}

// Each row pairs the status picked with the status the list ends on. They differ only where the
// right is missing: Complete is picked, Open remains and one box is expected.
void tst_MessageDialog::statusRule_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("completedShown");
    QTest::addColumn<bool>("refused");

    QTest::newRow("Complete with the right")
        << true << u"Complete"_s << u"Complete"_s << true << false;
    QTest::newRow("Complete without the right")
        << false << u"Complete"_s << u"Open"_s << false << true;
    QTest::newRow("Hold") << true << u"Hold"_s << u"Hold"_s << false << false;
}

void tst_MessageDialog::statusRule()
{
    QFETCH(bool, right);
    QFETCH(QString, chosen);
    QFETCH(QString, status);
    QFETCH(bool, completedShown);
    QFETCH(bool, refused);
    ScriptedMsgBox boxes;
    frmMsgProp dialog([right] { return right; });
    MessageRows::fillNewDialog(dialog);
    dialog.show();
    auto *list = child<QComboBox>(dialog, u"cStatus"_s);
    // The rule has run by the time setCurrentText returns, so the next line already sees either
    // the accepted status or the one put back.
    list->setCurrentText(chosen);
    QCOMPARE(list->currentText(), status);
    QCOMPARE(shown(dialog, u"cCompleteBy"_s), completedShown);
    // The completion caption and the "delete when complete" box take turns: exactly one of them is
    // shown for any status tried here.
    QCOMPARE(shown(dialog, u"cDeleteAfter"_s), !completedShown);
    // The count is exact, so setting the list back to Open after a refusal must not raise a second
    // box.
    QCOMPARE(boxes.shown().size(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(boxes.shown().first().title, u"User Security"_s);
        QCOMPARE(boxes.shown().first().prompt,
            u"Please ask your system administrator for permission to **COMPLETE** a popup message."_s);
    }
    // Hold after Complete gives "Delete when complete" back.
    list->setCurrentText(u"Hold"_s);
    QVERIFY(shown(dialog, u"cDeleteAfter"_s));
    QVERIFY(!shown(dialog, u"cCompleteBy"_s));
}

void tst_MessageDialog::storedCompleteStaysForUserWithoutRight_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("listEnabled");
    QTest::newRow("without the right: shown as stored, not changeable") << false << false;
    QTest::newRow("with the right: the list is free") << true << true;
}

// Filling the dialog with Complete must not go through the same refusal as picking it. Without the
// right the status is shown but locked, and statusKept() reports that state.
void tst_MessageDialog::storedCompleteStaysForUserWithoutRight()
{
    QFETCH(bool, right);
    QFETCH(bool, listEnabled);
    ScriptedMsgBox boxes;
    PatientMessage row = storedMessage();
    row.status = 1;
    row.completedBy = u"3"_s;
    row.completedDate = QDateTime(QDate(2024, 6, 4), QTime(14, 30));
    frmMsgProp dialog([right] { return right; });
    MessageRows::fillDialog(dialog, row);
    dialog.show();
    // Looking at a completed message neither warns nor reopens it.
    QVERIFY(boxes.shown().isEmpty());
    auto *list = child<QComboBox>(dialog, u"cStatus"_s);
    QCOMPARE(list->currentText(), u"Complete"_s);
    QCOMPARE(list->isEnabled(), listEnabled);
    // Goes hand in hand with the disabled list: right false gives a locked list and statusKept()
    // true, right true gives a free list and false.
    QCOMPARE(dialog.statusKept(), !right);
    QVERIFY(shown(dialog, u"cCompleteBy"_s));
    QVERIFY(!shown(dialog, u"cDeleteAfter"_s));
    QVERIFY(!child<QPushButton>(dialog, u"cCommand_0"_s)->isEnabled());
}

void tst_MessageDialog::filledFromRow()
{
    ScriptedMsgBox boxes;
    frmMsgProp dialog([] { return true; });
    MessageRows::fillDialog(dialog, storedMessage());
    dialog.show();
    // Day and hour carry no leading zero, while minutes keep theirs: 9:05 on June 3 reads "June 3,
    // 2024 at 9:05am".
    QCOMPARE(child<QLabel>(dialog, u"cEntered"_s)->text(),
        u"Entered by 3 on Monday, June 3, 2024 at 9:05am"_s);
    QCOMPARE(dialog.descriptionText(), u"Bring the X-ray films."_s);
    QCOMPARE(dialog.noteText(), u"Films from the hospital."_s);
    QCOMPARE(child<QComboBox>(dialog, u"cStatus"_s)->currentText(), u"Open"_s);
    QVERIFY(dialog.deleteWhenComplete());
    QVERIFY(dialog.availableInSG());
    QCOMPARE(dialog.DueDate.Value(), QVariant(QDateTime(QDate(2024, 6, 3), QTime(0, 0))));
    QCOMPARE(child<QLabel>(dialog, u"cCompleteBy"_s)->text(), QString());
    QVERIFY(!child<QPushButton>(dialog, u"cCommand_0"_s)->isEnabled());
}

// With nothing but recordId set, a null status falls back to Open and null flags read as not
// ticked. A new message differs here, since fillNewDialog ticks UseInSG.
void tst_MessageDialog::nullColumnsShowEmpty()
{
    ScriptedMsgBox boxes;
    PatientMessage row;
    row.recordId = 2;
    frmMsgProp dialog([] { return true; });
    MessageRows::fillDialog(dialog, row);
    dialog.show();
    QCOMPARE(dialog.descriptionText(), QString());
    QCOMPARE(dialog.noteText(), QString());
    QCOMPARE(child<QComboBox>(dialog, u"cStatus"_s)->currentText(), u"Open"_s);
    QVERIFY(!dialog.deleteWhenComplete());
    QVERIFY(!dialog.availableInSG());
    // The fixed words stay even when both values are null, which leaves two spaces after "by". The
    // completion caption behaves otherwise and is empty when both are missing.
    QCOMPARE(child<QLabel>(dialog, u"cEntered"_s)->text(), u"Entered by  on "_s);
    QVERIFY(boxes.shown().isEmpty());
}

void tst_MessageDialog::captions_data()
{
    // The two inputs are QVariant columns so that a row can pass a null for either one.
    QTest::addColumn<QVariant>("by");
    QTest::addColumn<QVariant>("at");
    QTest::addColumn<QString>("caption");

    // Covers the twelve-hour clock: 21:00 must read 9:00pm, and 0:07 in a later row must read
    // 12:07am rather than 0:07am.
    const QDateTime evening(QDate(2024, 12, 25), QTime(21, 0));
    QTest::newRow("both") << QVariant(u"12"_s) << QVariant(evening)
                          << u"Completed by 12\r\n on Wednesday, December 25, 2024 at 9:00pm"_s;
    QTest::newRow("only the user")
        << QVariant(u"12"_s) << QVariant() << u"Completed by 12\r\n on "_s;
    QTest::newRow("only the moment")
        << QVariant() << QVariant(QDateTime(QDate(2024, 1, 1), QTime(0, 7)))
        << u"Completed by \r\n on Monday, January 1, 2024 at 12:07am"_s;
    QTest::newRow("neither") << QVariant() << QVariant() << QString();
}

void tst_MessageDialog::captions()
{
    QFETCH(QVariant, by);
    QFETCH(QVariant, at);
    QFETCH(QString, caption);
    PatientMessage row = storedMessage();
    row.completedBy = by;
    row.completedDate = at;
    QCOMPARE(MessageRows::completedCaption(row), caption);
}

void tst_MessageDialog::closingWithoutOK_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << u"Cancel"_s;
    QTest::newRow("Esc") << u"Esc"_s;
    QTest::newRow("close box") << u"close"_s;
}

void tst_MessageDialog::closingWithoutOK()
{
    QFETCH(QString, how);
    ScriptedMsgBox boxes;
    frmMsgProp dialog([] { return true; });
    MessageRows::fillDialog(dialog, storedMessage());
    // exec() does not return until the dialog closes, so the typing and closing are queued
    // beforehand and run inside its event loop. Placed after exec() they would never be reached.
    QTimer::singleShot(0, &dialog, [&] {
        // Makes an unsaved change first, so that each way of closing is tried on an edited dialog
        // and not on an untouched one.
        QTest::keyClicks(child<QPlainTextEdit>(dialog, u"cDescription"_s), u" now"_s);
        if (how == u"Cancel"_s)
            child<QPushButton>(dialog, u"cCommand_1"_s)->click();
        else if (how == u"Esc"_s)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
    });
    dialog.exec();
    QVERIFY(!dialog.OK);
    QVERIFY(!dialog.isVisible());
}

void tst_MessageDialog::descriptionLength()
{
    int beeps = 0;
    ScriptedMsgBox boxes;
    // Counts beeps in place of sounding them, which lets the test tell refused keystrokes from
    // refused pastes.
    setBeepHandler([&beeps] { ++beeps; });
    frmMsgProp dialog([] { return true; });
    MessageRows::fillNewDialog(dialog);
    dialog.show();
    auto *description = child<QPlainTextEdit>(dialog, u"cDescription"_s);
    description->setFocus();
    // 240 typed: the 40 past the limit are refused, each with the beep.
    QTest::keyClicks(description, QString(200, u'x') + QString(40, u'y'));
    // Typing x up to the limit and y beyond it shows which characters were dropped: not one y may
    // replace or follow an x.
    QCOMPARE(dialog.descriptionText(), QString(200, u'x'));
    QCOMPARE(beeps, 40);
    // Typing in the middle of a full box keeps the text as it was.
    QTextCursor cursor = description->textCursor();
    // textCursor() returns a copy, so the move to position 10 takes effect only once the cursor is
    // handed back with setTextCursor.
    cursor.setPosition(10);
    description->setTextCursor(cursor);
    QTest::keyClick(description, Qt::Key_Z);
    QCOMPARE(dialog.descriptionText(), QString(200, u'x'));
    QCOMPARE(beeps, 41);
    // Typing past the limit is answered by the beep alone; a box is kept for pastes.
    QVERIFY(boxes.prompts().isEmpty());
    // A paste that would not fit is refused whole, and the message says so,
    // naming the field and its limit.
    description->clear();
    QApplication::clipboard()->setText(QString(240, u'p'));
    QTest::keyClick(description, Qt::Key_V, Qt::ControlModifier);
    // The box was empty and could have taken the first 200 of the 240 characters, yet it must stay
    // empty: a paste is not cut to fit.
    QCOMPARE(dialog.descriptionText(), QString());
    QCOMPARE(boxes.prompts(),
        QStringList { u"The text is longer than the field \"Description\" holds: it takes at "
                      "most 200 characters.  Nothing was pasted."_s });
    // Still 40 + 1 from the typing above, so the refused paste showed its message without a beep.
    QCOMPARE(beeps, 41);
    // The limit of 200 belongs to the description; a note of 5000 characters must come back whole.
    const QString longNote(5000, u'n');
    dialog.setNoteText(longNote);
    QCOMPARE(dialog.noteText(), longNote);
}

void tst_MessageDialog::nulIsRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("description") << u"cDescription"_s;
    QTest::newRow("note") << u"cNote"_s;
}

// A NUL, which no column keeps, is refused with a word in either box: what
// was typed stays.
void tst_MessageDialog::nulIsRefused()
{
    QFETCH(QString, box);
    ScriptedMsgBox boxes;
    frmMsgProp dialog([] { return true; });
    MessageRows::fillNewDialog(dialog);
    dialog.show();
    auto *text = child<QPlainTextEdit>(dialog, box);
    text->setFocus();
    QTest::keyClicks(text, u"typed"_s);
    // The literal suffix takes the length from the array, so the NUL in the middle is kept and the
    // clipboard gets three characters, not just "a".
    QApplication::clipboard()->setText(u"a\u0000b"_s);
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    // Neither the "a" nor the "b" around the NUL may slip in.
    QCOMPARE(text->toPlainText(), u"typed"_s);
    QCOMPARE(boxes.prompts(),
        QStringList { u"The text holds the character NUL (code 0), which no field can keep.  "
                      "Nothing was pasted."_s });
}

// Supplies main() with the application object that widgets and the clipboard need. The moc include
// after it is required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_MessageDialog)
#include "tst_messagedialog.moc"
