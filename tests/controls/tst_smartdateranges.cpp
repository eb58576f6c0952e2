// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clssmartdate.h"

#include "platform/clock/clock.h"
#include "support/scriptedmsgbox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

// The named date ranges of the date field and the check of a typed range.
class tst_SmartDateRanges : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these private slots in the order declared. One whose name ends in _data is no
    // test: it fills the table from which the test of the same name is run once per row.
    void namedRanges_data();
    void namedRanges();
    void movedRangesRenewTheReference();
    void todayStaysTheDayTheObjectWasMade();
    void unknownNameKeepsTheRange();
    void rangeFromTheCombo();
    void displayRangeShowsBothEnds();
    void gettersReadTheBoundBoxes();
    void weekAndMonthHelpers_data();
    void weekAndMonthHelpers();
    void validateRange();
};

// The rows fix the day on which each name is asked for, since a range depends on the weekday and
// the length of the month. Weeks run from Monday to Saturday here, and a Sunday already counts to
// the week that starts the next day.
void tst_SmartDateRanges::namedRanges_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("name");
    // This column is for an object without boxes, whose From is text with slashes and the first
    // second of the day. The two box columns use dashes and a weekday and carry no time.
    QTest::addColumn<QString>("from"); // From as stored (text)
    QTest::addColumn<QString>("fromBox");
    QTest::addColumn<QString>("thruBox");

    const QDateTime wednesday(QDate(2026, 12, 16), QTime(10, 0));
    const QDateTime saturday(QDate(2026, 12, 19), QTime(10, 0));
    const QDateTime sunday(QDate(2026, 12, 13), QTime(10, 0));
    QTest::newRow("Today") << wednesday << "Today"
                           << "12/16/2026 00:00:01"
                           << "12-16-2026 Wed"
                           << "12-16-2026 Wed";
    QTest::newRow("Tomorrow") << wednesday << "Tomorrow"
                              << "12/17/2026 00:00:01"
                              << "12-17-2026 Thu"
                              << "12-17-2026 Thu";
    QTest::newRow("Rest of the Week") << wednesday << "Rest of the Week"
                                      << "12/17/2026 00:00:01"
                                      << "12-17-2026 Thu"
                                      << "12-19-2026 Sat";
    // Tomorrow is already past this week's Saturday. Ending on the 19th would put Thru before
    // From, so the end moves on to the 26th, and the range takes in the Sunday as well.
    QTest::newRow("Rest of the Week on a Saturday runs forward") << saturday << "Rest of the Week"
                                                                 << "12/20/2026 00:00:01"
                                                                 << "12-20-2026 Sun"
                                                                 << "12-26-2026 Sat";
    QTest::newRow("Rest of the Week on a Sunday") << sunday << "Rest of the Week"
                                                  << "12/14/2026 00:00:01"
                                                  << "12-14-2026 Mon"
                                                  << "12-19-2026 Sat";
    QTest::newRow("Next Week") << wednesday << "Next Week"
                               << "12/21/2026 00:00:01"
                               << "12-21-2026 Mon"
                               << "12-26-2026 Sat";
    QTest::newRow("Next Week on a Sunday") << sunday << "Next Week"
                                           << "12/21/2026 00:00:01"
                                           << "12-21-2026 Mon"
                                           << "12-26-2026 Sat";
    // All has a fixed start, 1 January 1901, but it ends today, so later dates lie outside it.
    QTest::newRow("All") << wednesday << "All"
                         << "01/01/1901 00:00:01"
                         << "01-01-1901 Tue"
                         << "12-16-2026 Wed";
    QTest::newRow("Yesterday") << wednesday << "Yesterday"
                               << "12/15/2026 00:00:01"
                               << "12-15-2026 Tue"
                               << "12-15-2026 Tue";
    // The current week, month and year end today and not on their last day, unlike Last Week, Last
    // Month and Last Year, which run to their own ends.
    QTest::newRow("This Week") << wednesday << "This Week"
                               << "12/14/2026 00:00:01"
                               << "12-14-2026 Mon"
                               << "12-16-2026 Wed";
    // The week's Monday is the 14th but today is the 13th. Thru is lifted to that Monday, or the
    // range would end before it starts.
    QTest::newRow("This Week on a Sunday starts and ends the next day") << sunday << "This Week"
                                                                        << "12/14/2026 00:00:01"
                                                                        << "12-14-2026 Mon"
                                                                        << "12-14-2026 Mon";
    QTest::newRow("Last Week") << wednesday << "Last Week"
                               << "12/07/2026 00:00:01"
                               << "12-07-2026 Mon"
                               << "12-12-2026 Sat";
    QTest::newRow("This Month") << wednesday << "This Month"
                                << "12/01/2026 00:00:01"
                                << "12-01-2026 Tue"
                                << "12-16-2026 Wed";
    // February has no 31st, so the day of the month must not be carried over: the range runs from
    // the 1st to the 28th, the last day of the month before.
    QTest::newRow("Last Month on 31 March")
        << QDateTime(QDate(2026, 3, 31), QTime(10, 0)) << "Last Month"
        << "02/01/2026 00:00:01"
        << "02-01-2026 Sun"
        << "02-28-2026 Sat";
    QTest::newRow("Last Month in a leap year")
        << QDateTime(QDate(2028, 3, 31), QTime(10, 0)) << "Last Month"
        << "02/01/2028 00:00:01"
        << "02-01-2028 Tue"
        << "02-29-2028 Tue";
    QTest::newRow("Last Month in January")
        << QDateTime(QDate(2027, 1, 15), QTime(10, 0)) << "Last Month"
        << "12/01/2026 00:00:01"
        << "12-01-2026 Tue"
        << "12-31-2026 Thu";
    // 2100 divides by 4 but is no leap year, as it divides by 100 and not by 400. A rule that
    // looks only at the division by 4 would end this range on the 29th.
    QTest::newRow("Last Month: February 2100 has 28 days")
        << QDateTime(QDate(2100, 3, 15), QTime(10, 0)) << "Last Month"
        << "02/01/2100 00:00:01"
        << "02-01-2100 Mon"
        << "02-28-2100 Sun";
    QTest::newRow("This Year") << wednesday << "This Year"
                               << "01/01/2026 00:00:01"
                               << "01-01-2026 Thu"
                               << "12-16-2026 Wed";
    QTest::newRow("Last Year") << wednesday << "Last Year"
                               << "01/01/2025 00:00:01"
                               << "01-01-2025 Wed"
                               << "12-31-2025 Wed";
}

void tst_SmartDateRanges::namedRanges()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, name);
    QFETCH(QString, from);
    QFETCH(QString, fromBox);
    QFETCH(QString, thruBox);

    // The clock is replaced before the object is made, because the object takes its day from the
    // clock on construction. The other way round, ranges such as Today would hang on the real
    // date.
    Clock::Override clock(now);
    clsSmartDate date;
    QLineEdit fromEdit;
    QLineEdit thruEdit;
    date.setFromTextBox(&fromEdit);
    date.setThruTextBox(&thruEdit);
    date.CreateDateRange(name);
    QCOMPARE(fromEdit.text(), fromBox);
    QCOMPARE(thruEdit.text(), thruBox);
    // Through the getters: From is the box's day, Thru its day at 23:59:59.
    const QVariant fromRead = date.From();
    QCOMPARE(fromRead.toDateTime().date(), QDate::fromString(fromBox.left(10), u"MM-dd-yyyy"_s));
    // The expected text is built from the box: "12-19-2026 Sat" becomes "12/19/2026 23:59:59", so
    // Thru takes in the whole last day.
    QCOMPARE(date.Thru().toString(), thruBox.left(10).replace(u'-', u'/') + u" 23:59:59"_s);

    // Without bound boxes the stored From is the text of the first second.
    clsSmartDate unbound;
    unbound.CreateDateRange(name);
    QCOMPARE(unbound.From().toString(), from);
}

void tst_SmartDateRanges::movedRangesRenewTheReference()
{
    Clock::Override clock(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    clsSmartDate date;
    Clock::advance(3LL * 24 * 3600 * 1000);
    date.CreateDateRange(u"Last Week"_s);
    // This is the check that shows the renewal. The 16th and the 19th lie in the same week, so
    // Last Week gives the 7th to the 12th with the old reference as well as with the new one.
    QCOMPARE(date.ReferenceDate(), Clock::now());
    QCOMPARE(date.From().toString(), u"12/07/2026 00:00:01"_s);
    QCOMPARE(date.Thru().toString(), u"12/12/2026 23:59:59"_s);
}

void tst_SmartDateRanges::todayStaysTheDayTheObjectWasMade()
{
    Clock::Override clock(QDateTime(QDate(2026, 12, 16), QTime(23, 0)));
    clsSmartDate date;
    Clock::advance(2LL * 3600 * 1000); // past midnight
    // It is now 01:00 on the 17th, yet Today still means the 16th. Unlike Last Week in the test
    // before, this name works from the day kept since construction.
    date.CreateDateRange(u"Today"_s);
    QCOMPARE(date.From().toString(), u"12/16/2026 00:00:01"_s);
}

void tst_SmartDateRanges::unknownNameKeepsTheRange()
{
    Clock::Override clock(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    clsSmartDate date;
    date.CreateDateRange(u"Tomorrow"_s);
    date.CreateDateRange(u"tomorrow"_s); // case counts: no range
    // Still the range of the first call, 17 December at both ends: an unknown name neither clears
    // the range nor falls back to today.
    QCOMPARE(date.From().toString(), u"12/17/2026 00:00:01"_s);
    QCOMPARE(date.Thru().toString(), u"12/17/2026 23:59:59"_s);
}

void tst_SmartDateRanges::rangeFromTheCombo()
{
    Clock::Override clock(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    clsSmartDate date;
    QComboBox ranges;
    // The combo is bound before the names are added, because AddSmartDate puts them into it; the
    // count below shows that both arrived.
    date.setSmartDateCombo(&ranges);
    date.AddSmartDate(u"Today"_s);
    date.AddSmartDate(u"Last Year"_s);
    QCOMPARE(ranges.count(), 2);
    ranges.setCurrentIndex(1);
    date.CreateDateRange();
    QCOMPARE(date.From().toString(), u"01/01/2025 00:00:01"_s);
    ranges.setCurrentIndex(-1); // no selection names no range
    date.CreateDateRange();
    QCOMPARE(date.From().toString(), u"01/01/2025 00:00:01"_s);
}

void tst_SmartDateRanges::displayRangeShowsBothEnds()
{
    Clock::Override clock(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    clsSmartDate date;
    QLineEdit from;
    QLineEdit thru;
    date.DisplayRange(&from, &thru, u"Last Year"_s);
    QCOMPARE(from.text(), u"01-01-2025 Wed"_s);
    QCOMPARE(thru.text(), u"12-31-2025 Wed"_s);
}

void tst_SmartDateRanges::gettersReadTheBoundBoxes()
{
    clsSmartDate date;
    QLineEdit from;
    QLineEdit thru;
    date.setFromTextBox(&from);
    date.setThruTextBox(&thru);
    from.setText(u"03-05-2026 Thu"_s);
    thru.setText(u"03-09-2026 Mon"_s);
    // With boxes bound, the getters answer in different types: From as a date and time at
    // midnight, Thru as text with the last second of the day. Code that compares the two has to
    // convert first.
    QCOMPARE(date.From(), QVariant(QDateTime(QDate(2026, 3, 5), QTime(0, 0))));
    QCOMPARE(date.Thru(), QVariant(u"03/09/2026 23:59:59"_s));
    from.setText(u"  -  -    "_s);
    QVERIFY(date.From().isNull()); // no date: Null, not a failure
}

void tst_SmartDateRanges::weekAndMonthHelpers_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("days");
    QTest::addColumn<QDate>("monday");
    QTest::addColumn<QDate>("saturday");

    QTest::newRow("Wednesday") << QDate(2026, 12, 16) << 31 << QDate(2026, 12, 14)
                               << QDate(2026, 12, 19);
    QTest::newRow("Sunday belongs to the next week")
        << QDate(2026, 12, 13) << 31 << QDate(2026, 12, 14) << QDate(2026, 12, 19);
    QTest::newRow("April") << QDate(2026, 4, 8) << 30 << QDate(2026, 4, 6) << QDate(2026, 4, 11);
    QTest::newRow("February of a leap year")
        << QDate(2028, 2, 10) << 29 << QDate(2028, 2, 7) << QDate(2028, 2, 12);
    QTest::newRow("February 2100 is no leap month")
        << QDate(2100, 2, 10) << 28 << QDate(2100, 2, 8) << QDate(2100, 2, 13);
}

void tst_SmartDateRanges::weekAndMonthHelpers()
{
    QFETCH(QDate, today);
    QFETCH(int, days);
    QFETCH(QDate, monday);
    QFETCH(QDate, saturday);
    Clock::Override clock(QDateTime(today, QTime(10, 0)));
    clsSmartDate date;
    QCOMPARE(int(date.DaysInMonth()), days);
    // Only the days are compared; the time is dropped. For Sunday 13 December the results are
    // Monday the 14th and Saturday the 19th, so the first day of the week can lie after today.
    QCOMPARE(date.FirstWeekDay().date(), monday);
    QCOMPARE(date.LastWeekDay().date(), saturday);
    QCOMPARE(date.Tomorrow().date(), today.addDays(1));
}

void tst_SmartDateRanges::validateRange()
{
    ScriptedMsgBox boxes;
    Clock::Override clock(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    clsSmartDate date;
    QLineEdit from;
    QLineEdit thru;

    from.setText(u"12-01-2026 Tue"_s);
    thru.setText(u"12-01-2026 Tue"_s);
    QVERIFY(date.ValidateRange(&from, &thru)); // equal ends pass
    QVERIFY(boxes.shown().isEmpty());

    thru.setText(u"11-30-2026 Mon"_s);
    QVERIFY(!date.ValidateRange(&from, &thru));
    QCOMPARE(boxes.prompts(), QStringList { u"Please enter a valid date range."_s });
    QCOMPARE(boxes.shown().first().style, 64);
    // A refused range empties both boxes to the bare pattern, so both ends have to be entered
    // again and not just the wrong one.
    QCOMPARE(from.text(), u"  -  -    "_s);
    QCOMPARE(thru.text(), u"  -  -    "_s);

    // Only a Thru: checked against the From of the last range.
    boxes.clear();
    date.CreateDateRange(u"This Month"_s);
    thru.setText(u"12-10-2026 Thu"_s);
    // The object has no bound boxes, so the missing From is the stored one, 1 December. The 10th
    // of December lies after it and passes; the 10th of November below lies before it and fails.
    QVERIFY(date.ValidateRange({}, &thru));
    thru.setText(u"11-10-2026 Tue"_s);
    from.setText(u"12-24-2026 Thu"_s);
    QVERIFY(!date.ValidateRange({}, &thru));
    QCOMPARE(thru.text(), u"  -  -    "_s);
    QCOMPARE(from.text(), u"12-24-2026 Thu"_s); // not given: untouched

    // Texts work too; a text that is no date fails.
    QVERIFY(date.ValidateRange(u"01/02/2026"_s, u"01/03/2026"_s));
    QVERIFY(!date.ValidateRange(u"01/02/2026"_s, u"soon"_s));
}

// QTEST_MAIN sets up an application that allows widgets; the line edits and the combo could not be
// made without one.
QTEST_MAIN(tst_SmartDateRanges)
#include "tst_smartdateranges.moc"
