// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/error/spinologerror.h"
#include "platform/vb/currency.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "support/errornumber.h"
#include "support/localzone.h"

#include <QDateTime>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Tests the Vb date functions with moments built in local time by at() and, for times without a
// date, by timeOnly(). Most tests are tables with a row for each rule or edge: leap days, short
// years, carried months, and the limits of years 100 and 9999. Dates, texts and serial day numbers
// are converted into one another and must agree. Calculations go by the written calendar and
// clock, which the daylight-saving test checks in a zone where one such hour is skipped. Wrong
// arguments, missing values and results out of range are told apart by error number.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// A time without a date is placed on December 30, 1899, the day with serial number 0, so its
// serial is just the fraction of the day: noon is 0.5.
QDateTime timeOnly(int h, int mi, int s = 0)
{
    return at(1899, 12, 30, h, mi, s);
}

// The runtime error number that the call raises; 0 when it raises none.
} // namespace

// QtTest pairs a test with its table by name, so renaming a test slot means renaming its _data
// slot as well.
class TestVbDates : public QObject
{
    Q_OBJECT

private slots:
    void parseDate_data();
    void parseDate();
    void isDateOfValues();
    void cDate();
    void windowYear_data();
    void windowYear();
    void serialNumbers_data();
    void serialNumbers();
    void dateAdd_data();
    void dateAdd();
    void dateDiff_data();
    void dateDiff();
    void datePartAndWeekday();
    void dateSerial_data();
    void dateSerial();
    void timeSerialAndParts();
    void daylightSavingGap();
    void errors();
    void names();
};

void TestVbDates::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid: not a date

    // A default QDateTime is invalid and marks the rows whose text must be refused.
    const QDateTime none;
    QTest::newRow("sentinel with time") << u"12/31/9999 11:59:59"_s << at(9999, 12, 31, 11, 59, 59);
    QTest::newRow("dashes, 24-hour time")
        << u"12-31-9999 23:59:59"_s << at(9999, 12, 31, 23, 59, 59);
    QTest::newRow("date box") << u"12-14-2026"_s << at(2026, 12, 14);
    // The weekday may follow the date or, in a row below, come before it.
    QTest::newRow("date box with weekday") << u"12-14-2026 Mon"_s << at(2026, 12, 14);
    QTest::newRow("blanks around") << u"  12/15/26 "_s << at(2026, 12, 15);
    // Short years up to 29 belong to the 2000s and from 30 on to the 1900s. One digit follows the
    // same rule, so 2 is 2002, while three digits stand as written.
    QTest::newRow("short year 24") << u"1/5/24"_s << at(2024, 1, 5);
    QTest::newRow("short year 29") << u"1/5/29"_s << at(2029, 1, 5);
    QTest::newRow("short year 30") << u"1/5/30"_s << at(1930, 1, 5);
    QTest::newRow("short year 00") << u"1/5/00"_s << at(2000, 1, 5);
    QTest::newRow("one-digit year") << u"12-14-2"_s << at(2002, 12, 14);
    QTest::newRow("three-digit year as written") << u"12-14-202"_s << at(202, 12, 14);
    QTest::newRow("leap day") << u"02/29/2024"_s << at(2024, 2, 29);
    QTest::newRow("leap day of a century leap year") << u"2/29/2000"_s << at(2000, 2, 29);
    QTest::newRow("no leap day in 2023") << u"02/29/2023"_s << none;
    // 1900 divides by 100 but not by 400, so it has no February 29; 2000 has one.
    QTest::newRow("no leap day in 1900") << u"2/29/1900"_s << none;
    QTest::newRow("April has 30 days") << u"4/31/2024"_s << none;
    // The month comes first, and the parts are not swapped to rescue a date such as 13 January.
    QTest::newRow("month 13") << u"13/1/2024"_s << none;
    QTest::newRow("zero date text") << u"00-00-0000"_s << none;
    QTest::newRow("empty date box") << u"  -  -    "_s << none;
    QTest::newRow("partly typed") << u"12-  -    "_s << none;
    // A missing year is not filled in from today's date.
    QTest::newRow("month and day without year") << u"12-14"_s << none;
    QTest::newRow("five-digit year") << u"1/1/20245"_s << none;
    QTest::newRow("month name first") << u"Mar 5, 2024"_s << at(2024, 3, 5);
    QTest::newRow("month name written out") << u"December 14, 2026"_s << at(2026, 12, 14);
    QTest::newRow("long date with weekday") << u"Monday, December 14, 2026"_s << at(2026, 12, 14);
    QTest::newRow("month name without comma") << u"Mar 3 2001"_s << at(2001, 3, 3);
    // A month given by name lets the day stand first.
    QTest::newRow("medium date") << u"14-Dec-26"_s << at(2026, 12, 14);
    // A four-digit number in front is read as the year, followed by month and day.
    QTest::newRow("iso date") << u"2024-03-05"_s << at(2024, 3, 5);
    QTest::newRow("iso date and time") << u"2024-03-05 14:30:15"_s << at(2024, 3, 5, 14, 30, 15);
    QTest::newRow("note date") << u"12-14-2026 09:05 PM"_s << at(2026, 12, 14, 21, 5);
    QTest::newRow("general date") << u"3/7/2004 12:00:00 AM"_s << at(2004, 3, 7);
    QTest::newRow("time alone") << u"14:30"_s << timeOnly(14, 30);
    QTest::newRow("medium time") << u"10:30 AM"_s << timeOnly(10, 30);
    QTest::newRow("time without blank") << u"9:30pm"_s << timeOnly(21, 30);
    QTest::newRow("hour with marker") << u"9 AM"_s << timeOnly(9, 0);
    QTest::newRow("one-letter marker") << u"09:05 p"_s << timeOnly(21, 5);
    // With a marker, hour 12 means 0 before noon and stays 12 after it, so 12:30 PM is 12:30. Hour
    // 0 with AM is accepted too.
    QTest::newRow("midnight 12 AM") << u"12:00:00 AM"_s << timeOnly(0, 0);
    QTest::newRow("midnight 00 AM") << u"00:00:00 AM"_s << timeOnly(0, 0);
    QTest::newRow("noon") << u"12:30 PM"_s << timeOnly(12, 30);
    // 13:00 alone would be a 24-hour time, but with a marker the hour may not exceed 12.
    QTest::newRow("hour 13 with a marker") << u"13:00 PM"_s << none;
    QTest::newRow("hour 24") << u"24:00"_s << none;
    QTest::newRow("minute 60") << u"10:60"_s << none;
    QTest::newRow("missing date text") << u"<Missing Date>"_s << none;
    QTest::newRow("empty") << QString() << none;
    // A text of digits alone is not a date, although cDate() accepts the number 45000.
    QTest::newRow("a number") << u"45000"_s << none;
    QTest::newRow("grouped number") << u"1,234"_s << none;
    QTest::newRow("weekday alone") << u"Mon"_s << none;
    // One unknown word spoils the whole text; the good date before it is not used.
    QTest::newRow("unknown word") << u"12/14/2026 soon"_s << none;
}

void TestVbDates::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const auto parsed = Vb::parseDate(text);
    // parseDate() and isDate() must agree on each text, and cDate() must return the same moment
    // for the accepted ones. What cDate() raises for refused texts is checked in cDate() below.
    QCOMPARE(parsed.has_value(), expected.isValid());
    QCOMPARE(Vb::isDate(text), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(*parsed, expected);
        QCOMPARE(Vb::cDate(text), expected);
    }
}

void TestVbDates::isDateOfValues()
{
    QVERIFY(Vb::isDate(QDateTime(QDate(2024, 1, 1), QTime(0, 0))));
    QVERIFY(Vb::isDate(QDate(2024, 1, 1)));
    QVERIFY(Vb::isDate(QTime(10, 0)));
    QVERIFY(!Vb::isDate(QVariant()));
    // A typed variant without a value and an invalid QDateTime are both refused: the type alone
    // does not make a date.
    QVERIFY(!Vb::isDate(QVariant(QMetaType::fromType<QDateTime>())));
    QVERIFY(!Vb::isDate(QDateTime()));
    QVERIFY(!Vb::isDate(45000)); // numbers are not dates, although cDate takes them
    QVERIFY(!Vb::isDate(QVariant::fromValue(Currency::fromUnits(1))));
}

void TestVbDates::cDate()
{
    // Day 45000 counted from December 30, 1899 is March 15, 2023.
    QCOMPARE(Vb::cDate(45000), at(2023, 3, 15));
    QCOMPARE(Vb::cDate(0.5), timeOnly(12, 0));
    QCOMPARE(Vb::cDate(QDate(2024, 2, 29)), at(2024, 2, 29));
    QCOMPARE(Vb::cDate(QTime(23, 59, 59)), timeOnly(23, 59, 59));
    QCOMPARE(errorNumberOf([] { Vb::cDate(u"<Missing Date>"_s); }), ErrorNumber::TypeMismatch);
    QCOMPARE(errorNumberOf([] { Vb::cDate(QString()); }), ErrorNumber::TypeMismatch);
    QCOMPARE(errorNumberOf([] { Vb::cDate(u"45000"_s); }),
        ErrorNumber::TypeMismatch); // texts must be dates
    // A missing value is reported as Null, while the empty text above is a type mismatch.
    QCOMPARE(errorNumberOf([] { Vb::cDate(QVariant()); }), ErrorNumber::InvalidUseOfNull);
    // The last valid day, December 31, 9999, is number 2958465, so this is far out of range.
    QCOMPARE(errorNumberOf([] { Vb::cDate(1.0e9); }), ErrorNumber::Overflow);
}

void TestVbDates::windowYear_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("expected");
    QTest::newRow("0") << 0 << 2000;
    QTest::newRow("29") << 29 << 2029;
    QTest::newRow("30") << 30 << 1930;
    QTest::newRow("99") << 99 << 1999;
    // From 100 upwards a year is taken as it stands.
    QTest::newRow("100") << 100 << 100;
    QTest::newRow("2024") << 2024 << 2024;
}

void TestVbDates::windowYear()
{
    QFETCH(int, year);
    QFETCH(int, expected);
    QCOMPARE(Vb::windowYear(year), expected);
}

void TestVbDates::serialNumbers_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<double>("serial");
    QTest::newRow("zero date") << timeOnly(0, 0) << 0.0;
    QTest::newRow("noon of the zero date") << timeOnly(12, 0) << 0.5;
    QTest::newRow("first of 1900") << at(1900, 1, 1) << 2.0;
    QTest::newRow("a day of 2023") << at(2023, 3, 15, 18) << 45000.75;
    // The whole part picks the day and the fraction counts forward from its midnight, even below
    // zero. So -1.25 is December 29 at 6:00, where plain subtraction from the zero date would give
    // December 28 at 18:00.
    QTest::newRow("before the zero date the time counts forward") << at(1899, 12, 29, 6) << -1.25;
    QTest::newRow("first valid day") << at(100, 1, 1) << -657434.0;
    QTest::newRow("no-date sentinel") << at(9999, 12, 31) << 2958465.0;
}

void TestVbDates::serialNumbers()
{
    QFETCH(QDateTime, date);
    QFETCH(double, serial);
    // Each row is checked in both directions. The times used are quarters of a day, which a double
    // holds exactly.
    QCOMPARE(Vb::toSerial(date), serial);
    QCOMPARE(Vb::fromSerial(serial), date);
}

void TestVbDates::dateAdd_data()
{
    QTest::addColumn<QString>("interval");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QDateTime>("expected");

    // February has no 31st, so the day is cut back to the month's last one, the 29th in a leap
    // year, and does not spill into March.
    QTest::newRow("month end into a leap February")
        << u"m"_s << qint64(1) << at(2024, 1, 31) << at(2024, 2, 29);
    QTest::newRow("month end into February")
        << u"m"_s << qint64(1) << at(2023, 1, 31) << at(2023, 2, 28);
    QTest::newRow("month back over the year")
        << u"m"_s << qint64(-2) << at(2024, 1, 15, 8, 30) << at(2023, 11, 15, 8, 30);
    QTest::newRow("leap day plus a year")
        << u"yyyy"_s << qint64(1) << at(2024, 2, 29) << at(2025, 2, 28);
    QTest::newRow("leap day plus four years")
        << u"yyyy"_s << qint64(4) << at(2024, 2, 29) << at(2028, 2, 29);
    // A quarter is three months: November 30 leads to February 30, which is cut back to the 28th.
    QTest::newRow("quarter") << u"q"_s << qint64(1) << at(2024, 11, 30) << at(2025, 2, 28);
    QTest::newRow("day back into February")
        << u"d"_s << qint64(-1) << at(2024, 3, 1) << at(2024, 2, 29);
    QTest::newRow("day of year") << u"y"_s << qint64(1) << at(2024, 12, 31) << at(2025, 1, 1);
    // "y", "w" and "d" all add single days; a whole week is "ww".
    QTest::newRow("weekday adds days") << u"w"_s << qint64(3) << at(2024, 1, 5) << at(2024, 1, 8);
    QTest::newRow("three weeks") << u"ww"_s << qint64(3) << at(2024, 1, 5) << at(2024, 1, 26);
    QTest::newRow("hours over midnight")
        << u"h"_s << qint64(25) << at(2024, 12, 31, 23) << at(2025, 1, 2, 0);
    // Minutes are "n", because "m" means months.
    QTest::newRow("minute back over the year")
        << u"n"_s << qint64(-1) << at(2024, 1, 1) << at(2023, 12, 31, 23, 59);
    // 3661 seconds are one hour, one minute and one second.
    QTest::newRow("seconds") << u"s"_s << qint64(3661) << at(2024, 1, 1) << at(2024, 1, 1, 1, 1, 1);
    QTest::newRow("interval letters in capitals")
        << u"D"_s << qint64(1) << at(2024, 1, 1) << at(2024, 1, 2);
    // An hour before 0:30 is 23:30 of the previous day. Subtracting in serial numbers would give
    // -0.5/24, which reads as 0:30 on the zero date again, since fractions count forward.
    QTest::newRow("time on the zero date")
        << u"h"_s << qint64(-1) << timeOnly(0, 30) << at(1899, 12, 29, 23, 30);
}

void TestVbDates::dateAdd()
{
    QFETCH(QString, interval);
    QFETCH(qint64, number);
    QFETCH(QDateTime, date);
    QFETCH(QDateTime, expected);
    QCOMPARE(Vb::dateAdd(interval, number, date), expected);
}

void TestVbDates::dateDiff_data()
{
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<QDateTime>("second");
    QTest::addColumn<qint64>("expected");

    // The result counts the boundaries crossed, not the time elapsed: one day apart is already a
    // year here, while nearly a whole year in the next row is 0.
    QTest::newRow("year boundary") << u"yyyy"_s << at(2023, 12, 31) << at(2024, 1, 1) << qint64(1);
    QTest::newRow("same year") << u"yyyy"_s << at(2024, 1, 1) << at(2024, 12, 31, 23, 59)
                               << qint64(0);
    QTest::newRow("backwards") << u"yyyy"_s << at(2024, 1, 1) << at(2023, 12, 31) << qint64(-1);
    QTest::newRow("quarters") << u"q"_s << at(2024, 3, 31) << at(2024, 4, 1) << qint64(1);
    QTest::newRow("month boundary") << u"m"_s << at(2024, 1, 31) << at(2024, 2, 1) << qint64(1);
    // Months are counted by number: two years make 24, and going from month 11 to month 2 takes
    // off 9, which leaves 15. The days play no part.
    QTest::newRow("months over years")
        << u"m"_s << at(2023, 11, 15) << at(2025, 2, 1) << qint64(15);
    // Only two hours lie between them, but one midnight does.
    QTest::newRow("days count midnights")
        << u"d"_s << at(2024, 1, 1, 23) << at(2024, 1, 2, 1) << qint64(1);
    QTest::newRow("days within a day")
        << u"d"_s << at(2024, 1, 1, 1) << at(2024, 1, 1, 23) << qint64(0);
    QTest::newRow("days back") << u"d"_s << at(2024, 1, 2) << at(2024, 1, 1, 23) << qint64(-1);
    QTest::newRow("days over a leap day")
        << u"d"_s << at(2024, 2, 28) << at(2024, 3, 1) << qint64(2);
    QTest::newRow("days without a leap day")
        << u"d"_s << at(2023, 2, 28) << at(2023, 3, 1) << qint64(1);
    QTest::newRow("day of year as days")
        << u"y"_s << at(2023, 12, 31) << at(2024, 12, 31) << qint64(366);
    // "ww" counts the Sundays reached. January 7, 2024 is a Sunday, so the step from Saturday
    // counts 1, and the six days after it count 0.
    QTest::newRow("Saturday to Sunday crosses a week")
        << u"ww"_s << at(2024, 1, 6) << at(2024, 1, 7) << qint64(1);
    QTest::newRow("Sunday to Saturday does not")
        << u"ww"_s << at(2024, 1, 7) << at(2024, 1, 13) << qint64(0);
    // Going back from Sunday the 14th to Saturday the 6th crosses the week starts of the 14th and
    // the 7th.
    QTest::newRow("weeks back") << u"ww"_s << at(2024, 1, 14) << at(2024, 1, 6) << qint64(-2);
    // "w" counts full spans of seven days: 13 days hold one. "ww" would give 2 for the same dates.
    QTest::newRow("whole weeks") << u"w"_s << at(2024, 1, 1) << at(2024, 1, 14) << qint64(1);
    // The division cuts towards zero: -13 / 7 gives -1, where rounding down would give -2.
    QTest::newRow("whole weeks back") << u"w"_s << at(2024, 1, 14) << at(2024, 1, 1) << qint64(-1);
    QTest::newRow("hour boundary")
        << u"h"_s << at(2024, 1, 1, 1, 59) << at(2024, 1, 1, 2, 0) << qint64(1);
    QTest::newRow("hours over days")
        << u"h"_s << at(2024, 1, 1, 23) << at(2024, 1, 3, 1) << qint64(26);
    // One second apart, yet the minute changes, so the count is 1.
    QTest::newRow("minutes") << u"n"_s << at(2024, 1, 1, 0, 0, 59) << at(2024, 1, 1, 0, 1, 0)
                             << qint64(1);
    QTest::newRow("seconds") << u"s"_s << at(2024, 1, 1) << at(2024, 1, 2) << qint64(86400);
}

void TestVbDates::dateDiff()
{
    QFETCH(QString, interval);
    QFETCH(QDateTime, first);
    QFETCH(QDateTime, second);
    QFETCH(qint64, expected);
    QCOMPARE(Vb::dateDiff(interval, first, second), expected);
}

void TestVbDates::datePartAndWeekday()
{
    const QDateTime monday = at(2026, 12, 14, 21, 5, 7);
    // Days are numbered from Sunday as 1 unless the second argument names another first day; with
    // 2 the count starts at Monday, which makes Sunday the seventh.
    QCOMPARE(Vb::weekday(monday), 2);
    QCOMPARE(Vb::weekday(at(2024, 1, 7)), 1); // Sunday
    QCOMPARE(Vb::weekday(at(2024, 1, 6)), 7); // Saturday
    QCOMPARE(Vb::weekday(monday, 2), 1); // counted from Monday
    QCOMPARE(Vb::weekday(at(2024, 1, 7), 2), 7);
    QCOMPARE(Vb::datePart(u"yyyy", monday), 2026);
    QCOMPARE(Vb::datePart(u"q", monday), 4);
    QCOMPARE(Vb::datePart(u"m", monday), 12);
    QCOMPARE(Vb::datePart(u"y", at(2024, 12, 31)), 366);
    QCOMPARE(Vb::datePart(u"d", monday), 14);
    QCOMPARE(Vb::datePart(u"w", monday), 2);
    // Week 1 is the one that holds January 1, and a new week begins each Sunday. Saturday the 6th
    // therefore still belongs to week 1 and the 7th opens week 2.
    QCOMPARE(Vb::datePart(u"ww", at(2024, 1, 6)), 1);
    QCOMPARE(Vb::datePart(u"ww", at(2024, 1, 7)), 2);
    QCOMPARE(Vb::datePart(u"h", monday), 21);
    QCOMPARE(Vb::datePart(u"n", monday), 5);
    QCOMPARE(Vb::datePart(u"s", monday), 7);
}

void TestVbDates::dateSerial_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDateTime>("expected");

    // Months and days outside their usual range carry over into the neighbouring year or month, so
    // month 13 is January of the next year.
    QTest::newRow("month 13") << 2024 << 13 << 1 << at(2025, 1, 1);
    QTest::newRow("month 0") << 2024 << 0 << 1 << at(2023, 12, 1);
    QTest::newRow("month -1") << 2024 << -1 << 1 << at(2023, 11, 1);
    // Day 0 is the day before the first, a way to get the last day of the previous month without
    // knowing its length.
    QTest::newRow("day 0 of a leap March") << 2024 << 3 << 0 << at(2024, 2, 29);
    QTest::newRow("day 0 of March") << 2023 << 3 << 0 << at(2023, 2, 28);
    QTest::newRow("day 32") << 2024 << 1 << 32 << at(2024, 2, 1);
    QTest::newRow("day -1") << 2024 << 1 << -1 << at(2023, 12, 30);
    // Two-digit years go through the same window as in date texts: 24 is 2024 and 98 is 1998.
    QTest::newRow("two-digit year 24") << 24 << 1 << 1 << at(2024, 1, 1);
    QTest::newRow("two-digit year 98") << 98 << 1 << 1 << at(1998, 1, 1);
    QTest::newRow("last valid day") << 9999 << 12 << 31 << at(9999, 12, 31);
}

void TestVbDates::dateSerial()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QDateTime, expected);
    QCOMPARE(Vb::dateSerial(year, month, day), expected);
}

void TestVbDates::timeSerialAndParts()
{
    QCOMPARE(Vb::timeSerial(14, 30, 0), timeOnly(14, 30));
    // Negative parts are subtracted: 6:00 less 15 minutes is 5:45.
    QCOMPARE(Vb::timeSerial(12 - 6, -15, 0), timeOnly(5, 45));
    // A 25th hour runs into the day after the zero date instead of wrapping round to 1:00 on the
    // same day.
    QCOMPARE(Vb::timeSerial(25, 0, 0), at(1899, 12, 31, 1, 0));
    const QDateTime moment = at(2026, 12, 14, 21, 5, 7);
    QCOMPARE(Vb::dateValue(moment), at(2026, 12, 14));
    // The time keeps its clock value but moves to the zero date, so it compares equal to a time
    // that never had a date.
    QCOMPARE(Vb::timeValue(moment), timeOnly(21, 5, 7));
    QCOMPARE(Vb::zeroDate(), timeOnly(0, 0));
}

// Without time zones, 02:30 on the spring-forward night is an ordinary time,
// although QDateTime in local time calls it invalid there.
void TestVbDates::daylightSavingGap()
{
    // The zone has to be set before the first at() call, because QDateTime reads its parts in
    // local time.
    const LocalZone localZone("America/New_York");
    const QDateTime gap = at(2024, 3, 10, 2, 30);
    // Where the moment counts as valid there is no gap to test, for instance without data for this
    // zone.
    if (gap.isValid())
        QSKIP("this system knows no daylight-saving gap in America/New_York");
    QVERIFY(Vb::isValidDateTime(gap));
    QVERIFY(Vb::isDate(gap));
    QCOMPARE(Vb::format(gap, u"mm-dd-yyyy hh:nn"_s), u"03-10-2024 02:30"_s);
    // One hour after 1:30 is 2:30 by the written clock. Date and time are checked separately
    // because the whole QDateTime is invalid in the gap.
    const QDateTime added = Vb::dateAdd(u"h", 1, at(2024, 3, 10, 1, 30));
    QCOMPARE(added.date(), QDate(2024, 3, 10));
    QCOMPARE(added.time(), QTime(2, 30));
    // By the clock these are two hours apart, although only one hour really passes that night.
    QCOMPARE(Vb::dateDiff(u"h", at(2024, 3, 10, 1, 30), at(2024, 3, 10, 3, 30)), qint64(2));
    QCOMPARE(Vb::toSerial(gap), Vb::toSerial(at(2024, 3, 10)) + 2.5 / 24);
    QCOMPARE(Vb::parseDate(u"3/10/2024 2:30 AM")->time(), QTime(2, 30));
}

void TestVbDates::errors()
{
    const QDateTime day = at(2024, 1, 1);
    QCOMPARE(errorNumberOf([&] { Vb::dateAdd(u"x", 1, day); }), ErrorNumber::InvalidProcedureCall);
    // "dd" has a meaning in format patterns, but it is not an interval.
    QCOMPARE(
        errorNumberOf([&] { Vb::dateDiff(u"dd", day, day); }), ErrorNumber::InvalidProcedureCall);
    // The result would fall in year 10000. The rows below step over the same limit by a day and
    // over the lower one, January 1 of year 100, by a second.
    QCOMPARE(errorNumberOf([] { Vb::dateAdd(u"yyyy", 1, at(9999, 12, 31)); }),
        ErrorNumber::InvalidProcedureCall);
    QCOMPARE(errorNumberOf([] { Vb::dateAdd(u"d", 1, at(9999, 12, 31)); }),
        ErrorNumber::InvalidProcedureCall);
    QCOMPARE(errorNumberOf([] { Vb::dateAdd(u"s", -1, at(100, 1, 1)); }),
        ErrorNumber::InvalidProcedureCall);
    // Seven days a week times this number does not fit in 64 bits, so it must end in the error and
    // not in a wrapped result.
    QCOMPARE(errorNumberOf([&] { Vb::dateAdd(u"ww", std::numeric_limits<qint64>::max(), day); }),
        ErrorNumber::InvalidProcedureCall);
    QCOMPARE(errorNumberOf([] { Vb::dateSerial(10000, 1, 1); }), ErrorNumber::InvalidProcedureCall);
    QCOMPARE(
        errorNumberOf([] { Vb::dateSerial(9999, 12, 32); }), ErrorNumber::InvalidProcedureCall);
    // A negative year is refused, not moved into the short-year window.
    QCOMPARE(errorNumberOf([] { Vb::dateSerial(-5, 1, 1); }), ErrorNumber::InvalidProcedureCall);
    QCOMPARE(errorNumberOf([&] { Vb::weekday(day, 8); }), ErrorNumber::InvalidProcedureCall);
    // An invalid QDateTime stands for a missing value, so it raises the Null error and not the one
    // for a wrong argument.
    QCOMPARE(errorNumberOf([] { Vb::weekday(QDateTime()); }), ErrorNumber::InvalidUseOfNull);
    QCOMPARE(
        errorNumberOf([] { Vb::dateAdd(u"d", 1, QDateTime()); }), ErrorNumber::InvalidUseOfNull);
    // One day past December 31, 9999. A serial number out of range is an overflow, while dateAdd()
    // and dateSerial() report a wrong argument for the same limit.
    QCOMPARE(errorNumberOf([] { Vb::fromSerial(2958466.0); }), ErrorNumber::Overflow);
    try {
        Vb::cDate(u"not a date"_s);
        // QFAIL leaves the function, so a call that raises nothing cannot pass unnoticed.
        QFAIL("no error raised");
    } catch (const SpinologError &error) {
        QCOMPARE(error.description(), u"Type mismatch"_s);
    }
}

void TestVbDates::names()
{
    QCOMPARE(Vb::monthName(3), u"March"_s);
    QCOMPARE(Vb::monthName(9, true), u"Sep"_s);
    // Names use the same numbering as weekday(), with Sunday as 1. The second argument asks for
    // the short form.
    QCOMPARE(Vb::weekdayName(1), u"Sunday"_s);
    QCOMPARE(Vb::weekdayName(7, true), u"Sat"_s);
    QCOMPARE(errorNumberOf([] { Vb::monthName(13); }), ErrorNumber::InvalidProcedureCall);
}

QTEST_GUILESS_MAIN(TestVbDates)
#include "tst_vb_dates.moc"
