// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/clock/clock.h"
#include "platform/widgets/fieldrefusal.h"
#include "platform/widgets/nullabledateedit.h"
#include "platform/widgets/nullabletimeedit.h"
#include "support/keysequence.h"
#include "support/typeddatecases.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One date typed into a picker as a user types it, then Return.
struct PickerTyping
{
    // The fields are played in a fixed order: the held date, Ctrl+A, the caret or selection, the
    // keys, the step, the editing keys, the calendar, then Return.
    QDate held; // the date the picker holds first; invalid: none
    bool selectAll = false; // Ctrl+A first
    int caret = -1; // where the caret is put first; -1: where the focus puts it
    int selected = 0; // characters selected from the caret
    QString keys;
    QKeySequence step; // a key after the keys
    KeySequence then; // editing keys after those
    bool calendar = false; // the keys open the calendar, left with Esc
    // Compared with its blanks, so a year of three digits is expected as "199 " with the empty
    // fourth place.
    QString shown; // afterwards
    QDate stored; // the picker's date afterwards; invalid: none
    QString message; // what the picker said; empty: nothing
};

} // namespace

// QTest carries a row's columns as QVariants, which need the type declared. The macro specialises
// a Qt template and so stands outside the unnamed namespace.
Q_DECLARE_METATYPE(PickerTyping)

// The date and time pickers with a "no date" state: what they show, what
// they give back, and how the user leaves and reaches the empty state.
class tst_NullableDateEdit : public QObject
{
    Q_OBJECT

private slots:
    // Today is pinned to 2 March 2026 for each test. Dates typed without a year and the month the
    // calendar opens on depend on it: "0214" is 02/14/2026.
    void init() { Clock::setNow(QDateTime(QDate(2026, 3, 2), QTime(10, 15))); }
    void cleanup() { Clock::reset(); }

    void startsEmpty();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void deleteEmptiesAndAnnouncesOnce();
    void typingIntoAnEmptyPickerStartsToday();
    void typingIntoAnEmptyTimePickerKeepsDayZero();
    void theCalendarOfAnEmptyPickerOpensOnToday();
    void datesAreReadAsTyped_data();
    void datesAreReadAsTyped();
    void aDateTypedAfterTabOrShiftTab_data();
    void aDateTypedAfterTabOrShiftTab();
    void aPickerThatMustHoldADateKeepsIt_data();
    void aPickerThatMustHoldADateKeepsIt();
    void aSaveTakesWhatWasTyped_data();
    void aSaveTakesWhatWasTyped();
    void theCalendarIsBuiltWhenFirstAskedFor_data();
    void theCalendarIsBuiltWhenFirstAskedFor();
    void everyDateAsTyped_data();
    void everyDateAsTyped();
    void aSaveAfterLeavingAsksForTheDate();
    void storedDateKeptAsStored_data();
    void storedDateKeptAsStored();
    void insertionReadAsAPaste();
};

namespace {

// A picker in a window with another field to leave it for, and the
// refusals the picker reports.
struct TypingWindow
{
    // The layout makes the picker a child of the window. The reporter captures this object, so it
    // must be taken out again before the object is gone.
    TypingWindow()
    {
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(&picker);
        layout->addWidget(next);
        // A message box comes to the front while it is shown, as the
        // program's does.
        previous = FieldRefusal::setReporter([this](QWidget *, const QString &message) {
            // Noted before any events run, so a refusal set off by the box itself would show up as
            // a second message.
            messages.append(message);
            QWidget box;
            box.show();
            // Taking the activation away makes the picker lose the focus in the middle of its
            // refusal. A picker that checks itself again at that moment would report twice, and
            // the tests count messages.
            QApplication::setActiveWindow(&box);
            QCoreApplication::processEvents();
            box.hide();
            // Without this the picker's window would stay inactive, and the checks that the focus
            // is back in the picker could not pass.
            QApplication::setActiveWindow(&window);
            QCoreApplication::processEvents();
        });
        window.show();
        window.activateWindow();
    }
    // Puts back the reporter found at construction; the one set there would otherwise point to a
    // destroyed object in the next test.
    ~TypingWindow() { FieldRefusal::setReporter(previous); }

    // Declared before the picker, so it is destroyed after it. The other way round, the window
    // would delete its child, the picker, which is a member and not on the heap.
    QWidget window;
    NullableDateEdit picker;
    // Needs the window constructed first, and is deleted by it as its child.
    QLineEdit *next = new QLineEdit(&window);
    QStringList messages;
    FieldRefusal::Reporter previous;
};

} // namespace

void tst_NullableDateEdit::startsEmpty()
{
    NullableDateEdit date;
    NullableTimeEdit time;
    QVERIFY(date.isNull());
    QVERIFY(time.isNull());
    QVERIFY(!date.value().isValid());
    // The empty state shows one blank, not an empty string; the other tests compare with the same
    // blank.
    QCOMPARE(date.text(), u" "_s);
    QCOMPARE(time.text(), u" "_s);
    QVERIFY(date.calendarPopup());
}

void tst_NullableDateEdit::valuesRoundTrip_data()
{
    QTest::addColumn<bool>("timePicker");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QVariant>("value");
    const QDateTime ides(QDate(2024, 3, 15), QTime(0, 0));
    // A time is held with a day as well, and that day is part of the value read back.
    const QDateTime half(QDate(1899, 12, 30), QTime(14, 30, 5));
    QTest::newRow("a date") << false << QVariant(ides) << u"03/15/2024"_s << QVariant(ides);
    QTest::newRow("Null") << false << QVariant() << u" "_s << QVariant();
    // An invalid date-time is not kept as such: it reads back as Null.
    QTest::newRow("an invalid date") << false << QVariant(QDateTime()) << u" "_s << QVariant();
    // Text in ISO form is converted, so the value read back is equal to the one given as a
    // date-time.
    QTest::newRow("a date as text")
        << false << QVariant(u"2024-03-15T00:00:00"_s) << u"03/15/2024"_s << QVariant(ides);
    QTest::newRow("a time") << true << QVariant(half) << u"2:30:05 PM"_s << QVariant(half);
    QTest::newRow("midnight is a time, not Null")
        << true << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))) << u"12:00:00 AM"_s
        << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    // Only the time is shown, yet 4 January 2025 must come back with it rather than a fixed day.
    QTest::newRow("a time keeps its stored day")
        << true << QVariant(QDateTime(QDate(2025, 1, 4), QTime(8, 0))) << u"8:00:00 AM"_s
        << QVariant(QDateTime(QDate(2025, 1, 4), QTime(8, 0)));
}

void tst_NullableDateEdit::valuesRoundTrip()
{
    QFETCH(bool, timePicker);
    QFETCH(QVariant, given);
    QFETCH(QString, shown);
    QFETCH(QVariant, value);
    NullableDateEdit date;
    NullableTimeEdit time;
    // The two types differ, so one side is cast to the common base for the conditional to have one
    // type. The checks below then serve both pickers.
    NullableDateTimeEdit &picker = timePicker ? static_cast<NullableDateTimeEdit &>(time) : date;
    // A value shown before is replaced, Null included.
    picker.setValue(QDateTime(QDate(2020, 1, 2), QTime(3, 4)));
    picker.setValue(given);
    QCOMPARE(picker.text(), shown);
    // Null is compared first, because a Null has no date-time to compare.
    QCOMPARE(picker.value().isNull(), value.isNull());
    if (!value.isNull())
        QCOMPARE(picker.value().toDateTime(), value.toDateTime());
    // The user property is the value: what bindings read.
    QCOMPARE(picker.metaObject()->userProperty().name(), "value");
    QCOMPARE(picker.metaObject()->userProperty().read(&picker).isNull(), value.isNull());
}

void tst_NullableDateEdit::deleteEmptiesAndAnnouncesOnce()
{
    NullableDateEdit date;
    date.setValue(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    // Made after setValue, so it counts only what the keys set off.
    QSignalSpy changes(&date, &NullableDateTimeEdit::valueChanged);
    QTest::keyClick(&date, Qt::Key_Delete);
    QVERIFY(date.isNull());
    QCOMPARE(date.text(), u" "_s);
    QCOMPARE(changes.count(), 1);
    QVERIFY(changes.at(0).at(0).isNull());
    // The picker is empty by now, so a second Delete changes nothing and must not announce
    // anything.
    QTest::keyClick(&date, Qt::Key_Delete);
    QCOMPARE(changes.count(), 1);
}

void tst_NullableDateEdit::typingIntoAnEmptyPickerStartsToday()
{
    NullableDateEdit date;
    QSignalSpy changes(&date, &NullableDateTimeEdit::valueChanged);
    // Stepping needs a date to start from; the empty picker takes the pinned today and steps that.
    QTest::keyClick(&date, Qt::Key_Up);
    QVERIFY(!date.isNull());
    // Up steps a section of today's date.
    QVERIFY(qAbs(date.value().toDateTime().date().daysTo(QDate(2026, 3, 2))) <= 366);
    // Only a lower bound: the test leaves open whether starting on today and stepping are
    // announced together or apart.
    QVERIFY(changes.count() >= 1);
}

void tst_NullableDateEdit::typingIntoAnEmptyTimePickerKeepsDayZero()
{
    NullableTimeEdit time;
    time.setFocus();
    QTest::keyClick(&time, Qt::Key_Up);
    QVERIFY(!time.isNull());
    // A time picker starts from its own base day. Taking today, as the date picker does, would
    // give 2 March 2026 here.
    QCOMPARE(time.value().toDateTime().date(), NullableDateTimeEdit::timeBaseDate());
}

void tst_NullableDateEdit::theCalendarOfAnEmptyPickerOpensOnToday()
{
    NullableDateEdit date;
    // A fixed size for the click below, which aims 6 pixels in from the right edge at half the
    // height: the point (154, 14).
    date.resize(160, 28);
    date.show();
    QVERIFY(QTest::qWaitForWindowExposed(&date));
    // A click on the arrow opens the calendar.
    QTest::mouseClick(&date, Qt::LeftButton, {}, QPoint(date.width() - 6, date.height() / 2));
    QCalendarWidget *calendar = date.calendarWidget();
    QTRY_VERIFY(calendar->isVisible());
    // The year and month come from the pinned clock, as the picker has no date to open on.
    QCOMPARE(calendar->yearShown(), 2026);
    QCOMPARE(calendar->monthShown(), 3);
    // Closing it without a pick leaves the picker empty.
    QTest::keyClick(calendar, Qt::Key_Escape);
    // Showing today in the calendar must not turn it into the value.
    QVERIFY(date.isNull());
}

void tst_NullableDateEdit::datesAreReadAsTyped_data()
{
    QTest::addColumn<QVariant>("before");
    // Pressed before the text: Ctrl+A to type over the whole date, or nothing, which leaves the
    // selection the focus made.
    QTest::addColumn<QKeySequence>("first");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byTab"); // left with Tab, else Enter
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDate>("date"); // null: the value before stays
    QTest::addColumn<QString>("message");

    const QVariant none;
    const QVariant ninth(QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    const QKeySequence nothing;
    const QKeySequence all(Qt::CTRL | Qt::Key_A);
    const QString valid = u"Please enter a valid date."_s;
    // Eight digits fill the parts by themselves: 02, 14, 1990. No separator has to be typed.
    QTest::newRow("digits only") << none << nothing << u"02141990"_s << false << u"02/14/1990"_s
                                 << QDate(1990, 2, 14) << QString();
    QTest::newRow("with separators") << none << nothing << u"2/14/1990"_s << true << u"02/14/1990"_s
                                     << QDate(1990, 2, 14) << QString();
    // A separator ends a part early and pads it, 2 to 02 and 4 to 04; the year 90 is read as 1990.
    QTest::newRow("two-digit year") << none << nothing << u"2/4/90"_s << true << u"02/04/1990"_s
                                    << QDate(1990, 2, 4) << QString();
    // A year left out is the current one by the pinned clock, 2026.
    QTest::newRow("month and day: this year") << none << nothing << u"0214"_s << false
                                              << u"02/14/2026"_s << QDate(2026, 2, 14) << QString();
    QTest::newRow("over the whole date") << ninth << all << u"11052026"_s << true << u"11/05/2026"_s
                                         << QDate(2026, 11, 5) << QString();
    // Entering by Tab selects the month alone, so 12 replaces the 03 and the day and year held
    // stay: 03/09/2026 becomes 12/09/2026.
    QTest::newRow("over the month selected on entry")
        << ninth << nothing << u"12"_s << false << u"12/09/2026"_s << QDate(2026, 12, 9)
        << QString();
    // 1990 is no leap year. The text stays as typed for the user to mend, and is not moved to 28
    // February or 1 March.
    QTest::newRow("29 February of a common year")
        << none << nothing << u"02291990"_s << false << u"02/29/1990"_s << QDate() << valid;
    QTest::newRow("29 February, left with Tab")
        << ninth << all << u"02291990"_s << true << u"02/29/1990"_s << QDate() << valid;
    // The impossible month stays in the text; it is neither cut to 12 nor read as a 1 followed by
    // a day.
    QTest::newRow("month 13") << none << nothing << u"13011990"_s << false << u"13/01/1990"_s
                              << QDate() << valid;
    // Return on a picker that took no character is no refusal, so no message is expected with the
    // invalid date.
    QTest::newRow("letters type nothing")
        << none << nothing << u"ab"_s << false << u" "_s << QDate() << QString();
    QTest::newRow("points between the parts") << none << nothing << u"1.15.1990"_s << true
                                              << u"01/15/1990"_s << QDate(1990, 1, 15) << QString();
    QTest::newRow("commas between the parts") << none << nothing << u"1,15,1990"_s << false
                                              << u"01/15/1990"_s << QDate(1990, 1, 15) << QString();
    // Three digits are no year: 199 is not read as the year 0199. The text ends in a blank for the
    // missing digit, and 9 March stays the value.
    QTest::newRow("a year of three digits, held date kept")
        << ninth << all << u"0214199"_s << true << u"02/14/199 "_s << QDate() << valid;
    QTest::newRow("a year of three digits after separators")
        << none << nothing << u"1/5/123"_s << false << u"01/05/123 "_s << QDate() << valid;
}

void tst_NullableDateEdit::datesAreReadAsTyped()
{
    QFETCH(QVariant, before);
    QFETCH(QKeySequence, first);
    QFETCH(QString, typed);
    QFETCH(bool, byTab);
    QFETCH(QString, shown);
    QFETCH(QDate, date);
    QFETCH(QString, message);
    TypingWindow test;
    NullableDateEdit &picker = test.picker;
    picker.setValue(before);
    QVERIFY(QTest::qWaitForWindowActive(&test.window));
    // The reason matters: focus given as by Tab selects the month, which the rows without Ctrl+A
    // type over.
    picker.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(picker.hasFocus());
    if (!first.isEmpty())
        QTest::keySequence(&picker, first);
    QTest::keyClicks(&picker, typed);
    // Tab goes to whichever widget has the focus, which may be a part of the picker; Return goes
    // to the picker itself.
    if (byTab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    else
        QTest::keyClick(&picker, Qt::Key_Return);
    // Runs the events queued by leaving, so that a check the picker puts off is done before the
    // results are compared.
    QTest::qWait(0);
    QCoreApplication::processEvents();

    // Compares the whole list: a refusal must come exactly once, and an accepted date must bring
    // no message.
    QCOMPARE(test.messages, message.isEmpty() ? QStringList() : QStringList { message });
    QCOMPARE(picker.text(), shown);
    if (date.isValid()) {
        QCOMPARE(picker.value().toDateTime(), QDateTime(date, QTime(0, 0)));
    } else {
        // Refused: nothing is taken, and the focus is back for the mend.
        QCOMPARE(picker.value().isNull(), before.isNull());
        if (!before.isNull())
            QCOMPARE(picker.value(), before);
        // Only a refusal with a message brings the focus back; the row of letters is neither
        // stored nor refused and skips this.
        if (!message.isEmpty())
            QTRY_VERIFY(picker.hasFocus());
    }
}

void tst_NullableDateEdit::aDateTypedAfterTabOrShiftTab_data()
{
    QTest::addColumn<QKeySequence>("enteredBy");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    const QKeySequence tab(Qt::Key_Tab);
    const QKeySequence shiftTab(Qt::SHIFT | Qt::Key_Backtab);
    QTest::newRow("Tab, separators") << tab << u"1/15/1990"_s << QDate(1990, 1, 15);
    QTest::newRow("Shift+Tab, separators") << shiftTab << u"1/15/1990"_s << QDate(1990, 1, 15);
    // Six digits split into 01, 15 and 90, and the short year is read as 1990.
    QTest::newRow("Shift+Tab, digits") << shiftTab << u"011590"_s << QDate(1990, 1, 15);
    // The expected 2026 is the year of both the held date and the clock, so this row does not tell
    // which of them fills it in.
    QTest::newRow("Shift+Tab, a short day") << shiftTab << u"1/3"_s << QDate(2026, 1, 3);
}

void tst_NullableDateEdit::aDateTypedAfterTabOrShiftTab()
{
    QFETCH(QKeySequence, enteredBy);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    TypingWindow test;
    NullableDateEdit &picker = test.picker;
    picker.setValue(QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    QVERIFY(QTest::qWaitForWindowActive(&test.window));
    // From the other field, forwards round to the picker or back to it.
    test.next->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(test.next->hasFocus());
    // The window has just two fields, so Tab wraps round to the picker and Shift+Tab steps back to
    // it.
    QTest::keySequence(test.next, enteredBy);
    QTRY_VERIFY(picker.hasFocus());
    // Sent to the widget that really has the focus, as a user's keys are, and not straight to the
    // picker.
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(0);
    QCoreApplication::processEvents();

    QCOMPARE(test.messages, QStringList());
    QCOMPARE(picker.value().toDateTime(), QDateTime(date, QTime(0, 0)));
}

void tst_NullableDateEdit::aPickerThatMustHoldADateKeepsIt_data()
{
    QTest::addColumn<QList<QKeySequence>>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("messages");
    // Delete empties a nullable picker; here the date and its text must both stay.
    QTest::newRow("Delete empties nothing")
        << QList<QKeySequence> { QKeySequence(Qt::Key_Delete) } << u"03/09/2026"_s << QStringList();
    // Space writes a zero date into the text only. It is no day, so leaving brings the message,
    // and the date held stays the value.
    QTest::newRow("the zero date: refused on leaving")
        << QList<QKeySequence> { QKeySequence(Qt::Key_Space) } << u"00/00/0000"_s
        << QStringList { u"Please enter a valid date."_s };
}

void tst_NullableDateEdit::aPickerThatMustHoldADateKeepsIt()
{
    QFETCH(QList<QKeySequence>, keys);
    QFETCH(QString, shown);
    QFETCH(QStringList, messages);
    TypingWindow test;
    NullableDateEdit &picker = test.picker;
    // Turns off the "no date" state before any key is pressed; Delete and Space are then handled
    // under that rule.
    picker.setNullable(false);
    const QDateTime ninth(QDate(2026, 3, 9), QTime(0, 0));
    picker.setValue(ninth);
    QVERIFY(QTest::qWaitForWindowActive(&test.window));
    picker.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(picker.hasFocus());
    for (const QKeySequence &key : keys)
        QTest::keySequence(&picker, key);
    // Checked before leaving as well: the zero date may stand in the text while the value is still
    // 9 March.
    QCOMPARE(picker.value().toDateTime(), ninth);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(0);
    QCoreApplication::processEvents();

    QCOMPARE(test.messages, messages);
    QCOMPARE(picker.value().toDateTime(), ninth);
    // After the refusal, text and value differ on purpose: 00/00/0000 is shown for the mend and 9
    // March is held.
    QCOMPARE(picker.text(), shown);
    if (!messages.isEmpty())
        QTRY_VERIFY(picker.hasFocus());
}

void tst_NullableDateEdit::aSaveTakesWhatWasTyped_data()
{
    QTest::addColumn<bool>("nullable");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QString>("typed"); // empty: the picker only has the focus
    // What takeTypedEntry() is to return; false goes with one message and an unchanged value.
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    const QDateTime afternoon(QDate(2024, 3, 15), QTime(14, 30));
    const QDateTime ides(QDate(2024, 3, 15), QTime(0, 0));
    // The picker shows no time of day. Reading the value back from the unedited text would turn
    // 14:30 into midnight.
    QTest::newRow("nothing typed: the time of day stays")
        << true << QVariant(afternoon) << QString() << true << QVariant(afternoon)
        << u"03/15/2024"_s;
    // A picker that may not be emptied can still start out Null, and a save with nothing typed
    // does not refuse it.
    QTest::newRow("nothing typed into an empty picker that must hold a date")
        << false << QVariant() << QString() << true << QVariant() << QString();
    // The held year is 2024, so 07/04/2026 shows that the year left out comes from the clock and
    // not from the date typed over.
    QTest::newRow("month and day, the year this one")
        << true << QVariant(ides) << u"0704"_s << true
        << QVariant(QDateTime(QDate(2026, 7, 4), QTime(0, 0))) << u"07/04/2026"_s;
    QTest::newRow("a day that cannot be")
        << true << QVariant(ides) << u"02291990"_s << false << QVariant(ides) << u"02/29/1990"_s;
}

void tst_NullableDateEdit::aSaveTakesWhatWasTyped()
{
    QFETCH(bool, nullable);
    QFETCH(QVariant, start);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    TypingWindow test;
    NullableDateEdit &picker = test.picker;
    picker.setNullable(nullable);
    picker.setValue(start);
    QVERIFY(QTest::qWaitForWindowActive(&test.window));
    picker.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(picker.hasFocus());
    if (!typed.isEmpty()) {
        QTest::keySequence(&picker, QKeySequence(Qt::CTRL | Qt::Key_A));
        QTest::keyClicks(&picker, typed);
        // Not taken while the picker has the focus.
        QCOMPARE(picker.value(), start);
    }

    // The window is passed, not the picker: the call has to find the field being typed into by
    // itself.
    QCOMPARE(FieldRefusal::takeTypedEntry(&test.window), taken);
    QCOMPARE(
        test.messages, taken ? QStringList() : QStringList { u"Please enter a valid date."_s });
    QCOMPARE(picker.value(), value);
    // Trimmed, so that the single blank of an empty picker matches the empty text in the table.
    QCOMPARE(picker.text().trimmed(), shown);
    // A save leaves the focus where it was, whether the entry was taken or refused.
    QTRY_VERIFY(picker.hasFocus());
}

void tst_NullableDateEdit::theCalendarIsBuiltWhenFirstAskedFor_data()
{
    QTest::addColumn<QString>("ask");
    QTest::newRow("the arrow") << u"click"_s;
    QTest::newRow("Alt+Down") << u"alt"_s;
    QTest::newRow("a slash away from a separator") << u"slash"_s;
}

void tst_NullableDateEdit::theCalendarIsBuiltWhenFirstAskedFor()
{
    QFETCH(QString, ask);
    TypingWindow test;
    NullableDateEdit &picker = test.picker;
    QVERIFY(QTest::qWaitForWindowActive(&test.window));
    // findChild only looks, so this check cannot itself be what builds the calendar.
    QVERIFY(!picker.findChild<QCalendarWidget *>());
    picker.setFocus();
    if (ask == u"click")
        QTest::mouseClick(
            &picker, Qt::LeftButton, {}, QPoint(picker.width() - 6, picker.height() / 2));
    else if (ask == u"alt")
        QTest::keyClick(&picker, Qt::Key_Down, Qt::AltModifier);
    else
        QTest::keyClick(&picker, Qt::Key_Slash);
    // Waits for the calendar to exist before the pointer is taken; it may be built only once the
    // event loop runs.
    QTRY_VERIFY(picker.findChild<QCalendarWidget *>());
    QCalendarWidget *calendar = picker.findChild<QCalendarWidget *>();
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->yearShown(), 2026);
    QCOMPARE(calendar->monthShown(), 3);
    // A day picked is the picker's value.
    calendar->setSelectedDate(QDate(2026, 3, 17));
    // Return goes to the item view inside the calendar, the part that handles the keys for
    // choosing a day.
    QTest::keyClick(calendar->findChild<QAbstractItemView *>(), Qt::Key_Return);
    QTRY_VERIFY(!calendar->isVisible());
    QCOMPARE(picker.value().toDateTime(), QDateTime(QDate(2026, 3, 17), QTime(0, 0)));
}

void tst_NullableDateEdit::everyDateAsTyped_data()
{
    QTest::addColumn<PickerTyping>("typing");
    const QString invalid = u"Please enter a valid date."_s;
    const QDate held(2026, 3, 9);

    // The shared cases give the keys, the expected text and the date; an invalid date marks a day
    // that cannot be.
    for (const TypedDateCases::Case &typed : TypedDateCases::monthsAndDays()) {
        PickerTyping row;
        row.keys = typed.keys;
        row.shown = typed.written(u'/');
        // Only this form starts with a date in the picker, which Ctrl+A selects so that the keys
        // replace all of it.
        if (typed.form == TypedDateCases::Form::OverHeld) {
            row.held = held;
            row.selectAll = true;
        }
        if (typed.date().isValid()) {
            row.stored = typed.date();
        } else {
            // Refused, kept as typed, the date held before kept.
            row.stored = row.held;
            row.message = invalid;
            // A short year is completed only when the date is accepted. Refused, it stays as
            // typed: the first six characters, such as "02/30/", then 90 and two blanks.
            if (typed.form == TypedDateCases::Form::Short)
                row.shown = row.shown.left(6) + u"90  "_s;
        }
        QTest::newRow(qPrintable(typed.name)) << row;
    }

    // The first and the last day a picker holds, and a day or a step past
    // each: refused, with the message or the beep.
    const auto edge = [](const QString &keys, const QKeySequence &step, const QString &shown,
                          const QDate &stored, const QString &message) {
        // No date is held and nothing is selected, so these rows type into an empty picker.
        PickerTyping row;
        row.keys = keys;
        row.step = step;
        row.shown = shown;
        row.stored = stored;
        row.message = message;
        return row;
    };
    const QDate first(1752, 9, 15);
    const QDate last(9999, 12, 31);
    QTest::newRow("09/15/1752, the first day")
        << edge(u"09151752"_s, {}, u"09/15/1752"_s, first, QString());
    // One day before the first: refused with the message, and the picker, empty before, stays
    // empty.
    QTest::newRow("09/14/1752, before the first day")
        << edge(u"09141752"_s, {}, u"09/14/1752"_s, QDate(), invalid);
    // A step past the edge leaves the date where it is. It is not a refusal on leaving, so no
    // message is expected.
    QTest::newRow("Down at the first day")
        << edge(u"09151752"_s, QKeySequence(Qt::Key_Down), u"09/15/1752"_s, first, QString());
    QTest::newRow("Shift+Down at the first day") << edge(
        u"09151752"_s, QKeySequence(Qt::SHIFT | Qt::Key_Down), u"09/15/1752"_s, first, QString());
    QTest::newRow("12/31/9999, the last day")
        << edge(u"12319999"_s, {}, u"12/31/9999"_s, last, QString());
    QTest::newRow("Up at the last day")
        << edge(u"12319999"_s, QKeySequence(Qt::Key_Up), u"12/31/9999"_s, last, QString());
    QTest::newRow("Shift+Up at the last day") << edge(
        u"12319999"_s, QKeySequence(Qt::SHIFT | Qt::Key_Up), u"12/31/9999"_s, last, QString());
    QTest::newRow("Shift+Ctrl+Up at the last day") << edge(u"12319999"_s,
        QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Up), u"12/31/9999"_s, last, QString());
    // Nine years on would be 10004, past the last year 9999, so the whole step is dropped instead
    // of stopping at the last day.
    QTest::newRow("+9Y at 12/31/9995")
        << edge(u"12319995+9Y"_s, {}, u"12/31/9995"_s, QDate(9995, 12, 31), QString());

    // "/", "-" and "+" at every caret of a date shown whole: the calendar
    // and a relative entry, never a separator.
    const QDate shown(2026, 12, 14);
    // The text 12/14/2026 has ten characters, which gives eleven caret places, the one after the
    // last digit included.
    for (int caret = 0; caret <= 10; ++caret) {
        PickerTyping row;
        row.held = shown;
        row.caret = caret;
        row.keys = u"/"_s;
        // The calendar is left with Esc, so the text and the date must be the ones from before.
        row.calendar = true;
        row.shown = u"12/14/2026"_s;
        row.stored = shown;
        QTest::addRow("\"/\" at caret %d", caret) << row;
        // The table keeps its own copy of each row, so the same variable can be changed for the
        // next one. The flag must be cleared, or the relative entries would wait for a calendar.
        row.calendar = false;
        // One week back from 14 December is the 7th, wherever the caret stands; the + below gives
        // the 21st.
        row.keys = u"-1W"_s;
        row.shown = u"12/07/2026"_s;
        row.stored = QDate(2026, 12, 7);
        QTest::addRow("\"-1W\" at caret %d", caret) << row;
        row.keys = u"+1W"_s;
        row.shown = u"12/21/2026"_s;
        row.stored = QDate(2026, 12, 21);
        QTest::addRow("\"+1W\" at caret %d", caret) << row;
    }

    // Editing keys between the digits: the date being typed stays as typed.
    const auto edited = [&edge](const QDate &before, const QString &keys, const KeySequence &then,
                            const QString &after, const QDate &stored, const QString &message) {
        // Starts from the empty-picker row and adds the held date and the editing keys, which are
        // played after the plain keys.
        PickerTyping row = edge(keys, {}, after, stored, message);
        row.held = before;
        row.then = then;
        return row;
    };
    const QDate birthday(1988, 2, 22);
    const KeyStep selectAll { KeyStep::SelectAll, {} };
    const auto type = [](const QString &text) { return KeyStep { KeyStep::Type, text }; };
    // The 5 becomes month 05 and the 3 replaces the first digit of the held day 22, which makes
    // 32. End must not correct it, so Return refuses the date and 22 February 1988 stays.
    QTest::newRow("End keeps a day that cannot be as typed")
        << edited(birthday, u"53"_s, { { KeyStep::End, {} } }, u"05/32/1988"_s, birthday, invalid);
    // The result has the 9 as its month and the day one after the clock's 2 March, so the Up and
    // the 9 both count after Ctrl+A.
    QTest::newRow("Ctrl+A selects a date being typed")
        << edited(QDate(), u"4"_s, { selectAll, { KeyStep::Up, {} }, type(u"9"_s) },
               u"09/03/2026"_s, QDate(2026, 9, 3), QString());
    // The + first takes what is typed so far: 6 over 02/22/1988 makes 22 June 1988 the value. The
    // 0 typed after that is refused, and the value falls back to June, not to February.
    QTest::newRow("the date a relative entry follows is the value") << edited(birthday, u"6+"_s,
        { selectAll, type(u"0"_s) }, u"00/  /    "_s, QDate(1988, 6, 22), invalid);
    // The paste replaces the half-typed month whole. Its year 01 is read as 2001, where 90 is read
    // as 1990.
    QTest::newRow("a paste over a date being typed and selected")
        << edited(QDate(), u"0"_s, { selectAll, { KeyStep::Paste, u"5.29.01"_s } }, u"05/29/2001"_s,
               QDate(2001, 5, 29), QString());
    // Each c puts in today, 03/02/2026. The 9 then goes into the month, and the day 2 comes from
    // today, not from the birthday.
    QTest::newRow("today over the selection takes it") << edited(birthday, u"c"_s,
        { selectAll, type(u"c"_s), type(u"9"_s) }, u"09/02/2026"_s, QDate(2026, 9, 2), QString());

    // Reached by Tab the picker selects its month; what is typed over it is
    // read as typed, a part typed short as what it says, a blank as a
    // separator.
    const auto over = [&edge](const QDate &before, bool allFirst, int caret, int selected,
                          const QString &keys, const QString &after, const QDate &stored) {
        // The message is left empty, so each row built here is a date the picker must accept.
        PickerTyping row = edge(keys, {}, after, stored, QString());
        row.held = before;
        row.selectAll = allFirst;
        row.caret = caret;
        row.selected = selected;
        return row;
    };
    const QDate ninth(2026, 3, 9);
    const QDate january15(1990, 1, 15);
    QTest::newRow("Tab, then 1/15/1990")
        << over(ninth, false, -1, 0, u"1/15/1990"_s, u"01/15/1990"_s, january15);
    QTest::newRow("Tab, then 1-15-1990")
        << over(ninth, false, -1, 0, u"1-15-1990"_s, u"01/15/1990"_s, january15);
    // The year is not typed and stays 2026, and the 3 is day 03 rather than the first digit of a
    // longer day.
    QTest::newRow("Tab, then 1/3")
        << over(ninth, false, -1, 0, u"1/3"_s, u"01/03/2026"_s, QDate(2026, 1, 3));
    QTest::newRow("Ctrl+A, then 1/15/1990")
        << over(ninth, true, -1, 0, u"1/15/1990"_s, u"01/15/1990"_s, january15);
    // With everything selected no digit of the old day 09 may be left: the result is 01/03, not
    // 01/39.
    QTest::newRow("Ctrl+A, then 1/3: the day is 3")
        << over(ninth, true, -1, 0, u"1/3"_s, u"01/03/2026"_s, QDate(2026, 1, 3));
    QTest::newRow("Ctrl+A, then 12-1: the day is 1")
        << over(ninth, true, -1, 0, u"12-1"_s, u"12/01/2026"_s, QDate(2026, 12, 1));
    QTest::newRow("Ctrl+A, then 6,1: the day is 1")
        << over(ninth, true, -1, 0, u"6,1"_s, u"06/01/2026"_s, QDate(2026, 6, 1));
    // No separator is needed after a full month: 01 is complete, so the 3 starts the day.
    QTest::newRow("Ctrl+A, then 013: the day is 3")
        << over(ninth, true, -1, 0, u"013"_s, u"01/03/2026"_s, QDate(2026, 1, 3));
    // No month starts with 2, so the first 2 is month 02 and the second is the day. The point adds
    // nothing, and the day left at one digit is read as 02.
    QTest::newRow("22 and a point that beeps: the day is 2")
        << over(QDate(), false, -1, 0, u"22."_s, u"02/02/2026"_s, QDate(2026, 2, 2));
    QTest::newRow("Ctrl+A, then 3 22: a blank separates")
        << over(ninth, true, -1, 0, u"3 22"_s, u"03/22/2026"_s, QDate(2026, 3, 22));
    // The blank after the 9 ends the day and opens the year, so the year is no longer filled in
    // for the user. An empty year is refused and the held date stays.
    QTest::newRow("Ctrl+A, then 4 9 and a blank: the year is still to type")
        << edited(QDate(2007, 1, 28), QString(),
               { selectAll, type(u"4"_s), type(u" "_s), type(u"9"_s), type(u" "_s) },
               u"04/09/    "_s, QDate(2007, 1, 28), invalid);
    QTest::newRow("Ctrl+A, then 4 9 1990")
        << over(QDate(2007, 1, 28), true, -1, 0, u"4 9 1990"_s, u"04/09/1990"_s, QDate(1990, 4, 9));
    // The year has begun with 19, so the blank is dropped and 90 completes it to 1990.
    QTest::newRow("a blank inside the year beeps")
        << over(ninth, true, -1, 0, u"12 15 19 90"_s, u"12/15/1990"_s, QDate(1990, 12, 15));
    // Caret 3 is just behind "03/", and the two characters selected from there are the day.
    QTest::newRow("the day selected, then 05")
        << over(ninth, false, 3, 2, u"05"_s, u"03/05/2026"_s, QDate(2026, 3, 5));
    QTest::newRow("the day selected, then 7")
        << over(ninth, false, 3, 2, u"7"_s, u"03/07/2026"_s, QDate(2026, 3, 7));
    // A 2 could begin 20 to 29, but left alone it is day 02; the old 9 must not be joined to it as
    // 29.
    QTest::newRow("the day selected, then 2")
        << over(ninth, false, 3, 2, u"2"_s, u"03/02/2026"_s, QDate(2026, 3, 2));
    QTest::newRow("the month selected, then 01")
        << over(ninth, false, 0, 2, u"01"_s, u"01/09/2026"_s, QDate(2026, 1, 9));
    // The four characters from place 6 are the year; two digits typed over all of them are read as
    // 2005.
    QTest::newRow("the year selected, then 05")
        << over(ninth, false, 6, 4, u"05"_s, u"03/09/2005"_s, QDate(2005, 3, 9));
    // With no selection the digit overwrites the one behind the caret: the 0 of 09 becomes 1,
    // which gives 19. Typed over a selected day it would stand alone.
    QTest::newRow("a click into the day, then 1: overwritten in place")
        << over(ninth, false, 3, 0, u"1"_s, u"03/19/2026"_s, QDate(2026, 3, 19));

    // Ctrl+A and Backspace empty the picker, as Delete does.
    QTest::newRow("Ctrl+A, then Backspace") << edited(
        ninth, QString(), { selectAll, { KeyStep::Backspace, {} } }, u" "_s, QDate(), QString());
    // A paste that is no date is refused whole, with a word.
    QTest::newRow("13/45/2020 pasted into the empty picker")
        << edited(QDate(), QString(), { { KeyStep::Paste, u"13/45/2020"_s } }, u" "_s, QDate(),
               u"The text pasted is no date this date field can take.  Nothing was pasted."_s);
    // A pasted date may leave out the year as a typed one may.
    QTest::newRow("12/14 pasted over the date held")
        << edited(ninth, QString(), { selectAll, { KeyStep::Paste, u"12/14"_s } }, u"12/14/2026"_s,
               QDate(2026, 12, 14), QString());
}

// Every date a user types, key by key, then Return: stored as typed, or
// refused with the message and kept as typed for the mend.
void tst_NullableDateEdit::everyDateAsTyped()
{
    QFETCH(PickerTyping, typing);
    TypingWindow test;
    NullableDateEdit &picker = test.picker;
    picker.setValue(
        typing.held.isValid() ? QVariant(QDateTime(typing.held, QTime(0, 0))) : QVariant());
    QVERIFY(QTest::qWaitForWindowActive(&test.window));
    // Must come before the caret is placed, because gaining the focus makes a selection of its
    // own.
    picker.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(picker.hasFocus());
    if (typing.selectAll)
        QTest::keySequence(&picker, QKeySequence(Qt::CTRL | Qt::Key_A));
    // A caret of -1 takes neither branch and keeps the selection the focus or Ctrl+A made.
    if (typing.caret >= 0 && typing.selected > 0)
        picker.findChild<QLineEdit *>()->setSelection(typing.caret, typing.selected);
    else if (typing.caret >= 0)
        picker.findChild<QLineEdit *>()->setCursorPosition(typing.caret);
    QTest::keyClicks(&picker, typing.keys);
    if (!typing.step.isEmpty())
        QTest::keySequence(&picker, typing.step);
    // Played after the plain keys, so a row whose editing keys come first leaves the plain keys
    // empty.
    KeySequences::play(&picker, typing.then);
    if (typing.calendar) {
        QCalendarWidget *calendar = nullptr;
        // The assignment is inside the condition so that each retry looks for the calendar again;
        // it may not exist at the first try.
        QTRY_VERIFY((calendar = picker.findChild<QCalendarWidget *>()) && calendar->isVisible());
        // The calendar opens on the date held, not on today.
        QCOMPARE(calendar->selectedDate(), typing.held);
        QTest::keyClick(calendar->findChild<QAbstractItemView *>(), Qt::Key_Escape);
        QTRY_VERIFY(!calendar->isVisible());
    }
    // Return makes the picker take or refuse the entry; until then the typed text can differ from
    // the value.
    QTest::keyClick(&picker, Qt::Key_Return);
    QTest::qWait(0);
    QCoreApplication::processEvents();

    QCOMPARE(
        test.messages, typing.message.isEmpty() ? QStringList() : QStringList { typing.message });
    QCOMPARE(picker.text(), typing.shown);
    const QVariant value = picker.value();
    // Null is turned into an invalid date, the form in which the table says "none"; the time of
    // day is not compared.
    QCOMPARE(value.isNull() ? QDate() : value.toDateTime().date(), typing.stored);
}

// A press on a window's Save button takes the focus from a picker left with
// a day that cannot be: the save asks the picker all the same, which refuses
// it once, keeps it as typed and takes the focus back.
void tst_NullableDateEdit::aSaveAfterLeavingAsksForTheDate()
{
    TypingWindow test;
    NullableDateEdit &picker = test.picker;
    const QVariant held(QDateTime(QDate(2026, 6, 30), QTime(0, 0)));
    picker.setValue(held);
    QVERIFY(QTest::qWaitForWindowActive(&test.window));
    picker.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(picker.hasFocus());
    QTest::keySequence(&picker, QKeySequence(Qt::CTRL | Qt::Key_A));
    QTest::keyClicks(&picker, u"02291990"_s);
    // The focus moves on (as to a button pressed), and the save comes
    // before the picker has checked what it was left with.
    test.next->setFocus(Qt::MouseFocusReason);
    // No events are run between the focus change and this call, so the picker's own check is still
    // to come when the save asks.
    QVERIFY(!FieldRefusal::takeTypedEntry(&test.window));
    // Now the check that was put off runs too. It must not report again, which the single message
    // below proves.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(test.messages, QStringList { u"Please enter a valid date."_s });
    QCOMPARE(picker.value(), held);
    QCOMPARE(picker.text(), u"02/29/1990"_s);
    QTRY_VERIFY(picker.hasFocus());
}

void tst_NullableDateEdit::storedDateKeptAsStored_data()
{
    QTest::addColumn<QDate>("stored");
    QTest::addColumn<QString>("shown");
    // The year is shown with four digits, 0199, and is not taken for a short year to be completed.
    QTest::newRow("0199-02-14, a year typed short once") << QDate(199, 2, 14) << u"02/14/0199"_s;
    QTest::newRow("1700-01-01, an import") << QDate(1700, 1, 1) << u"01/01/1700"_s;
    // Shown as the empty state while the value is not Null, so the text alone does not tell
    // whether this picker holds a date.
    QTest::newRow("0050-06-01, too early to show") << QDate(50, 6, 1) << u" "_s;
}

// A stored date before the first day a date is typed in is shown and read
// as stored, and passing through the picker refuses nothing; one too early
// for the picker to show stays the value until the user empties it.
void tst_NullableDateEdit::storedDateKeptAsStored()
{
    QFETCH(QDate, stored);
    QFETCH(QString, shown);
    TypingWindow test;
    NullableDateEdit &picker = test.picker;
    const QVariant value(QDateTime(stored, QTime(0, 0)));
    picker.setValue(value);
    QVERIFY(QTest::qWaitForWindowActive(&test.window));
    QCOMPARE(picker.text(), shown);
    // Reading the value must not go through the text, which for the year 50 is blank.
    QCOMPARE(picker.value(), value);
    picker.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(picker.hasFocus());
    QTest::keyClick(&picker, Qt::Key_Tab);
    QTRY_VERIFY(test.next->hasFocus());
    QCoreApplication::processEvents();
    QVERIFY(test.messages.isEmpty());
    // With nothing typed there is nothing to refuse, even for a date that would be refused if it
    // were typed.
    QVERIFY(picker.takeTyped());
    QCOMPARE(picker.value(), value);

    picker.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(picker.hasFocus());
    // For the date too early to show, the text is blank already; Delete must empty the value all
    // the same.
    QTest::keyClick(&picker, Qt::Key_Delete);
    QVERIFY(picker.value().isNull());
}

// What the middle button inserts (QLineEdit::insert) is read as a paste: a
// date typed over the selection, or refused whole with a word.
void tst_NullableDateEdit::insertionReadAsAPaste()
{
    TypingWindow test;
    NullableDateEdit &picker = test.picker;
    // The name is used in the message for a refused paste; a picker without one is called "this
    // date field".
    picker.setAccessibleName(u"Date of injury"_s);
    QVERIFY(QTest::qWaitForWindowActive(&test.window));
    picker.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(picker.hasFocus());
    QLineEdit *line = picker.findChild<QLineEdit *>();
    // Called on the line edit inside the picker, so no key press or paste command announces the
    // text.
    line->insert(u"13/45/2020"_s);
    // Retried, since the refusal may only be reported once the event loop runs.
    QTRY_COMPARE(test.messages,
        QStringList { u"The text pasted is no date the field \"Date of injury\" can take.  "
                      "Nothing was pasted."_s });
    // No part of the refused text may stay behind, not even the digits that would fit.
    QCOMPARE(picker.text(), u" "_s);
    QVERIFY(picker.value().isNull());

    // Cleared so that the last check sees only what the second insertion brings.
    test.messages.clear();
    line->insert(u"1/5/1990"_s);
    QTRY_COMPARE(picker.text(), u"01/05/1990"_s);
    // A date inserted whole is the value at once, without Return or leaving, unlike one typed
    // digit by digit.
    QCOMPARE(picker.value().toDateTime().date(), QDate(1990, 1, 5));
    QVERIFY(test.messages.isEmpty());
}

QTEST_MAIN(tst_NullableDateEdit)
#include "tst_widgets_nullabledateedit.moc"
