// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "platform/vb/generaldate.h"

#include <QDateTime>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Left-out time parts give midnight, a case of its own: General Date then prints the date without
// a time, so rows that expect a time must pass one.
QVariant at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// 30 December 1899 is day zero of Visual Basic's date serials. A value on that day counts as a
// bare time, and General Date leaves the date out for it.
QVariant timeOnly(int h, int mi, int s = 0)
{
    return QDateTime(QDate(1899, 12, 30), QTime(h, mi, s));
}

// Puts a Currency inside the variant, so that Vb::format meets that type and not a double. The
// amount is given as text, which keeps a binary fraction out of the test's own input.
QVariant money(const QString &text)
{
    return QVariant::fromValue(Currency::fromString(text));
}

} // namespace

// Checks the text that Vb::format gives for dates, numbers, strings and nulls. Qt Test pairs each
// slot with the "_data" slot of the same name and runs it once for every row of that table. The
// tables share the columns value, format and expected; QFETCH finds them by name and type, so a
// change to a column must be made in both slots. The last two slots have no table: one passes
// typed values directly, the other holds generalDateSize to the length of formatGeneralDate's
// text.
class TestVbFormat : public QObject
{
    Q_OBJECT

private slots:
    void dates_data();
    void dates();
    void namedDates_data();
    void namedDates();
    void numbers_data();
    void numbers();
    void rounding_data();
    void rounding();
    void texts_data();
    void texts();
    void nullAndEmpty_data();
    void nullAndEmpty();
    void overloads();
    void generalDateSizeIsTheTextsLength();
};

void TestVbFormat::dates_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // An hour past noon and a one-digit minute let a row tell the clocks and the padding apart: hh
    // gives 21 on the 24-hour clock and 09 on the 12-hour one, and nn gives 05.
    const QVariant evening = at(2026, 12, 14, 21, 5, 0);
    QTest::newRow("date box pattern")
        << at(2026, 12, 14) << u"mm-dd-yyyy ddd"_s << u"12-14-2026 Mon"_s;
    QTest::newRow("date box pattern, one-digit parts padded")
        << at(2024, 3, 5) << u"mm-dd-yyyy ddd"_s << u"03-05-2024 Tue"_s;
    // Day zero is left out by General Date only. A pattern that asks for the date parts must print
    // them.
    QTest::newRow("zero date") << at(1899, 12, 30) << u"mm-dd-yyyy"_s << u"12-30-1899"_s;
    QTest::newRow("sentinel no date") << at(9999, 12, 31) << u"mm/dd/yyyy"_s << u"12/31/9999"_s;
    QTest::newRow("created stamp")
        << at(2026, 12, 14, 9, 5, 7) << u"mm/dd/yyyy hh:nn:ss"_s << u"12/14/2026 09:05:07"_s;
    QTest::newRow("note date seconds")
        << evening << u"mm-dd-yyyy hh:nn:ss"_s << u"12-14-2026 21:05:00"_s;
    // A marker anywhere in the pattern turns hh into a 12-hour value, even though hh is read
    // before it: 21:05 prints as 09:05 here and as 21:05 in the row above.
    QTest::newRow("time box") << evening << u"hh:nn:ss AM/PM"_s << u"09:05:00 PM"_s;
    // The 12-hour clock has no hour 0: both 0 and 12 print as 12, and only the marker tells
    // midnight from noon.
    QTest::newRow("time box midnight is 12 AM")
        << timeOnly(0, 0) << u"hh:nn:ss AM/PM"_s << u"12:00:00 AM"_s;
    QTest::newRow("noon is 12 PM") << timeOnly(12, 0) << u"hh:nn AM/PM"_s << u"12:00 PM"_s;
    // The marker's letters follow the case in which the pattern writes them, and a/p shortens it
    // to one letter.
    QTest::newRow("note list lower-case marker")
        << at(2026, 12, 14, 9, 30) << u"mm-dd-yyyy hh:nn am/pm"_s << u"12-14-2026 09:30 am"_s;
    QTest::newRow("note list upper-case marker")
        << evening << u"mm-dd-yyyy hh:nn AM/PM"_s << u"12-14-2026 09:05 PM"_s;
    QTest::newRow("one-letter marker")
        << evening << u"mm-dd-yyyy hh:nn a/p"_s << u"12-14-2026 09:05 p"_s;
    QTest::newRow("appointment time text")
        << evening << u"ddd mm-dd-yyyy hh:nn a/p"_s << u"Mon 12-14-2026 09:05 p"_s;
    QTest::newRow("24-hour clock") << at(2024, 1, 1, 14, 30) << u"hh:nn"_s << u"14:30"_s;
    // The letter m stands for the month unless it follows the hour. Read as a month, this January
    // value would print 02:01 instead of 02:30.
    QTest::newRow("m after h is minutes")
        << at(2024, 1, 1, 14, 30) << u"hh:mm am/pm"_s << u"02:30 pm"_s;
    QTest::newRow("upper-case letters")
        << evening << u"ddd, mm-dd HH:NN am/pm"_s << u"Mon, 12-14 09:05 pm"_s;
    // The marker has to be recognised as a unit right behind nn; its own m must not be taken for a
    // month or a minute.
    QTest::newRow("no space before marker")
        << at(2024, 1, 1, 9, 30) << u"hh:nnam/pm"_s << u"09:30am"_s;
    QTest::newRow("hour without zero") << at(2024, 1, 1, 9, 30) << u"h:nn am/pm"_s << u"9:30 am"_s;
    // The doubled backslash is C++ spelling for a single one, which makes the next character
    // literal. The leading blank belongs to the result too.
    QTest::newRow("appointment caption")
        << at(2028, 3, 7, 9, 30) << u" dd, mmm \\(ddd\\)"_s << u" 07, Mar (Tue)"_s;
    // A backslash covers one character, so each letter of "at" needs its own. Quotes, as in the
    // next row, cover a whole run.
    QTest::newRow("escaped word") << evening << u"dddd, mmmm d, yyyy \\a\\t h:nnam/pm"_s
                                  << u"Monday, December 14, 2026 at 9:05pm"_s;
    QTest::newRow("quoted word") << evening << u"mmmm d \"at\" h"_s << u"December 14 at 21"_s;
    QTest::newRow("alarm caption")
        << at(2024, 3, 5, 14, 7) << u"ddd, mmm d, h:nn am/pm"_s << u"Tue, Mar 5, 2:07 pm"_s;
    QTest::newRow("menu caption") << evening << u"h:nn am/pm, dddd, mmmm, d, yyyy"_s
                                  << u"9:05 pm, Monday, December, 14, 2026"_s;
    QTest::newRow("day span single") << at(2001, 3, 3) << u"mmm d yyyy"_s << u"Mar 3 2001"_s;
    QTest::newRow("day span with comma") << at(2001, 3, 3) << u"mmm d, yyyy"_s << u"Mar 3, 2001"_s;
    QTest::newRow("short weekday month") << at(2027, 3, 15) << u"ddd mm-dd"_s << u"Mon 03-15"_s;
    QTest::newRow("counter key") << at(2026, 12, 13) << u"mmddyyyy"_s << u"12132026"_s;
    // Without separators, a change of letter ends a part. The first mm follows yyyy and is the
    // month, 12; the second follows hh and is the minute, 04.
    QTest::newRow("file name stamp")
        << at(2026, 12, 13, 8, 4, 2) << u"yyyymmddhhmmss"_s << u"20261213080402"_s;
    QTest::newRow("section name") << at(2026, 1, 2) << u"yyyymmdd"_s << u"20260102"_s;
    // Digits in a date pattern are plain text, not number placeholders. The value's own time,
    // 15:00, must not show, so one moment can yield both ends of its day.
    QTest::newRow("range start keeps literal digits")
        << at(2026, 12, 14, 15, 0) << u"mm/dd/yyyy 00:00:01"_s << u"12/14/2026 00:00:01"_s;
    QTest::newRow("range end keeps literal digits")
        << at(2026, 12, 14, 15, 0) << u"mm/dd/yyyy 23:59:59"_s << u"12/14/2026 23:59:59"_s;
    QTest::newRow("two-digit year with trailing blank")
        << at(2026, 12, 15) << u"mm/dd/yy "_s << u"12/15/26 "_s;
    QTest::newRow("no leading zeros") << at(2024, 3, 5) << u"m/d/yyyy"_s << u"3/5/2024"_s;
    QTest::newRow("no leading zeros, dashes")
        << at(2024, 3, 5, 7, 8) << u"m-d-yyyy hh:nn"_s << u"3-5-2024 07:08"_s;
    // 2024 is a leap year, so its last day is number 366. Weekdays count from Sunday as 1, which
    // makes Tuesday 3. Week 1 is the one holding 1 January and weeks start on Sunday, hence 53,
    // where ISO numbering would give 1.
    QTest::newRow("quarter, day of year, weekday, week")
        << at(2024, 12, 31) << u"q y w ww"_s << u"4 366 3 53"_s;
    QTest::newRow("general date token") << evening << u"c"_s << u"12/14/2026 9:05:00 PM"_s;
    // With a date pattern, text is first parsed as a date or a time. Text that parses as neither
    // comes back unchanged, with no error and no blank result.
    QTest::newRow("date text is read as a date")
        << QVariant(u"12/14/2026"_s) << u"mm-dd-yyyy ddd"_s << u"12-14-2026 Mon"_s;
    QTest::newRow("time text is read as a time")
        << QVariant(u"2:30 PM"_s) << u"hh:nn"_s << u"14:30"_s;
    QTest::newRow("a text that is no date stays as it is")
        << QVariant(u"<Missing Date>"_s) << u"mm-dd-yyyy"_s << u"<Missing Date>"_s;
    // A number counts days from day zero and its fraction is the part of the day, so 0.5 is noon.
    QTest::newRow("a number is a serial date")
        << QVariant(0.5) << u"hh:nn AM/PM"_s << u"12:00 PM"_s;
    // A QDate has no time and a QTime has no day. The missing day is filled with day zero, which
    // is why the next row prints 12/30/1899.
    QTest::newRow("QDate") << QVariant(QDate(2024, 2, 29)) << u"mm-dd-yyyy ddd"_s
                           << u"02-29-2024 Thu"_s;
    QTest::newRow("QTime") << QVariant(QTime(23, 59, 59)) << u"mm/dd/yyyy hh:nn:ss"_s
                           << u"12/30/1899 23:59:59"_s;
}

void TestVbFormat::dates()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    // The comparison is exact, so leading and trailing blanks in the expected text count.
    QCOMPARE(Vb::format(value, format), expected);
}

void TestVbFormat::namedDates_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    const QVariant evening = at(2026, 12, 14, 21, 5, 0);
    QTest::newRow("general date with time")
        << evening << u"General Date"_s << u"12/14/2026 9:05:00 PM"_s;
    // General Date drops a part that is zero: the time at midnight, the date on day zero. When
    // both are zero the time stays, so the result is 12:00:00 AM and not an empty text.
    QTest::newRow("general date at midnight")
        << at(2004, 3, 7) << u"General Date"_s << u"3/7/2004"_s;
    QTest::newRow("general date on the zero date")
        << timeOnly(9, 5) << u"General Date"_s << u"9:05:00 AM"_s;
    QTest::newRow("general date of zero")
        << timeOnly(0, 0) << u"General Date"_s << u"12:00:00 AM"_s;
    QTest::newRow("long date") << evening << u"Long Date"_s << u"Monday, December 14, 2026"_s;
    // The named formats fix their own order and padding: here the day comes first with a short
    // month name and a two-digit year, while Short Date pads neither month nor day.
    QTest::newRow("medium date") << evening << u"Medium Date"_s << u"14-Dec-26"_s;
    QTest::newRow("short date") << evening << u"Short Date"_s << u"12/14/2026"_s;
    QTest::newRow("long time") << evening << u"Long Time"_s << u"9:05:00 PM"_s;
    QTest::newRow("medium time") << at(2024, 1, 1, 10, 30) << u"Medium Time"_s << u"10:30 AM"_s;
    QTest::newRow("short time") << evening << u"Short Time"_s << u"21:05"_s;
    QTest::newRow("names are case-insensitive") << evening << u"short date"_s << u"12/14/2026"_s;
    QTest::newRow("date-time text")
        << QVariant(u"03/07/2004 12:00:00 AM"_s) << u"Short Date"_s << u"3/7/2004"_s;
    // Unlike General Date, Long Time shows midnight, since the time is all it has to show.
    QTest::newRow("date-time text, long time")
        << QVariant(u"03/07/2004 12:00:00 AM"_s) << u"Long Time"_s << u"12:00:00 AM"_s;
    QTest::newRow("text that is no date") << QVariant(u"N/A"_s) << u"General Date"_s << u"N/A"_s;
    // A moment held in another zone shows its own day and time, as a local one would.
    const QVariant utcLate(QDateTime(QDate(2026, 12, 14), QTime(23, 30), Qt::UTC));
    // At 23:30 a shift to a zone one hour east would already give 15 December, so the row pins the
    // day as well as the hour.
    QTest::newRow("general date held in UTC")
        << utcLate << u"General Date"_s << u"12/14/2026 11:30:00 PM"_s;
    QTest::newRow("short date held in UTC") << utcLate << u"Short Date"_s << u"12/14/2026"_s;
    QTest::newRow("a date alone") << QVariant(QDate(2004, 3, 7)) << u"General Date"_s
                                  << u"3/7/2004"_s;
    // The year is padded to four digits though month and day are not, so 999 becomes 0999.
    QTest::newRow("a year in fewer than four digits")
        << at(999, 1, 2, 12, 0, 9) << u"General Date"_s << u"1/2/0999 12:00:09 PM"_s;
    QTest::newRow("long time past noon")
        << at(2026, 10, 31, 23, 59, 59) << u"Long Time"_s << u"11:59:59 PM"_s;
}

void TestVbFormat::namedDates()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(Vb::format(value, format), expected);
}

void TestVbFormat::numbers_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // A semicolon separates the sections: the first serves positive values, the second negative
    // ones. The second prints the magnitude without a minus, so -12 becomes (12.00). With no third
    // section, zero uses the first. A comma between digit places groups by thousands.
    const QString collect = u"#,0.00;(#,0.00)"_s;
    QTest::newRow("amount grouped") << QVariant(1234.5) << collect << u"1,234.50"_s;
    QTest::newRow("amount negative in parentheses") << QVariant(-12) << collect << u"(12.00)"_s;
    QTest::newRow("amount zero") << QVariant(0) << collect << u"0.00"_s;
    QTest::newRow("millions grouped") << QVariant(-1234567.891) << collect << u"(1,234,567.89)"_s;
    const QString balance = u"$#,0.00;($#,0.00)"_s;
    QTest::newRow("balance") << QVariant(1234.5) << balance << u"$1,234.50"_s;
    QTest::newRow("balance negative") << QVariant(-12) << balance << u"($12.00)"_s;
    QTest::newRow("balance of a Currency") << money(u"-1234.5"_s) << balance << u"($1,234.50)"_s;
    QTest::newRow("named currency") << QVariant(1234.5) << u"Currency"_s << u"$1,234.50"_s;
    QTest::newRow("named currency negative") << QVariant(-0.5) << u"Currency"_s << u"($0.50)"_s;
    QTest::newRow("named currency sentinel")
        << money(u"-9999999.99"_s) << u"Currency"_s << u"($9,999,999.99)"_s;
    // Fixed neither groups nor uses parentheses, so the minus sign stays in front.
    QTest::newRow("fixed") << QVariant(-1234.5) << u"Fixed"_s << u"-1234.50"_s;
    QTest::newRow("standard") << QVariant(1234.5) << u"Standard"_s << u"1,234.50"_s;
    // The percent sign multiplies by 100 before the decimals are cut: 0.125 becomes 12.5 and
    // prints as 12.50%.
    QTest::newRow("percent") << QVariant(0.125) << u"Percent"_s << u"12.50%"_s;
    QTest::newRow("general number") << QVariant(1234.5) << u"General Number"_s << u"1234.5"_s;
    // The two-word formats test for zero only; -1, the value of True, gives the first word.
    QTest::newRow("yes/no") << QVariant(-1) << u"Yes/No"_s << u"Yes"_s;
    QTest::newRow("on/off") << QVariant(0) << u"On/Off"_s << u"Off"_s;
    QTest::newRow("whole numbers grouped") << QVariant(1234567) << u"#,##0"_s << u"1,234,567"_s;
    QTest::newRow("whole numbers small") << QVariant(7) << u"#,##0"_s << u"7"_s;
    QTest::newRow("whole numbers zero") << QVariant(0) << u"#,##0"_s << u"0"_s;
    QTest::newRow("whole numbers negative") << QVariant(-1234) << u"#,##0"_s << u"-1,234"_s;
    QTest::newRow("two decimals") << QVariant(3) << u"0.00"_s << u"3.00"_s;
    QTest::newRow("pain increment") << QVariant(1.5) << u"0.0"_s << u"1.5"_s;
    QTest::newRow("timer minutes") << QVariant(7) << u"00"_s << u"07"_s;
    // Places set a minimum of digits, not a limit. An integer part that is too long is printed
    // whole.
    QTest::newRow("timer beyond two digits") << QVariant(123) << u"00"_s << u"123"_s;
    QTest::newRow("running number") << QVariant(1) << u"00000"_s << u"00001"_s;
    QTest::newRow("free slots") << QVariant(3) << u"0;(#)"_s << u"3"_s;
    QTest::newRow("free slots zero") << QVariant(0) << u"0;(#)"_s << u"0"_s;
    QTest::newRow("overbooked") << QVariant(-2) << u"0;(#)"_s << u"(2)"_s;
    // The float 0.3 widens to a double slightly above 0.3, so the scaled value is not exactly 30.
    // Rounding to whole percent has to hide that.
    QTest::newRow("pain percent") << QVariant(float(3) / 10) << u"#0%"_s << u"30%"_s;
    QTest::newRow("pain percent full") << QVariant(float(10) / 10) << u"#0%"_s << u"100%"_s;
    QTest::newRow("pain percent zero") << QVariant(0.0f) << u"#0%"_s << u"0%"_s;
    QTest::newRow("weight") << QVariant(180) << u"###"_s << u"180"_s;
    // A # prints nothing where the number has no significant digit, and a plain zero has none, so
    // the text is empty. A format that must show zero needs a 0.
    QTest::newRow("# shows no zero") << QVariant(0) << u"###"_s << QString();
    QTest::newRow("temperature") << QVariant(98.6) << u"###.#"_s << u"98.6"_s;
    // The point is printed even when the # behind it yields no digit, which leaves "98." with
    // nothing after it.
    QTest::newRow("trailing # decimals dropped, point kept")
        << QVariant(98) << u"###.#"_s << u"98."_s;
    QTest::newRow("below one without integer zero") << QVariant(0.5) << u"#.00"_s << u".50"_s;
    QTest::newRow("zip from digits")
        << QVariant(u"123456789"_s) << u"#####-####"_s << u"12345-6789"_s;
    QTest::newRow("phone from digits")
        << QVariant(u"5551234567"_s) << u"(###) ###-####"_s << u"(555) 123-4567"_s;
    QTest::newRow("seven-digit phone") << QVariant(u"5551234"_s) << u"###-####"_s << u"555-1234"_s;
    QTest::newRow("social security number")
        << QVariant(u"123456789"_s) << u"###-##-####"_s << u"123-45-6789"_s;
    // Digit placeholders read the text as a number: a leading zero is lost, the
    // text placeholders ("@@@-@@-@@@@") keep it.
    QTest::newRow("numeric text loses a leading zero")
        << QVariant(u"012345678"_s) << u"###-##-####"_s << u"12-34-5678"_s;
    // Digits fill the places from the right. Seven of them reach back to the first group after the
    // parentheses, whose own places stay empty while the literals remain.
    QTest::newRow("literals stay where digits run out")
        << QVariant(5551234) << u"(###) ###-####"_s << u"() 555-1234"_s;
    // Surplus digits go in at the leftmost place: 56 fills the last two places and 1234 stands
    // before the dash.
    QTest::newRow("more digits than places") << QVariant(123456) << u"##-##"_s << u"1234-56"_s;
    // A comma behind the last digit place divides by 1000 and does not group: 1234567 becomes
    // 1234.567, rounds to 1235, and the first comma then groups it.
    QTest::newRow("thousands scaling") << QVariant(1234567) << u"#,##0,"_s << u"1,235"_s;
    // An escaped percent sign is only text. Unescaped, it would scale 5 to 500.
    QTest::newRow("quoted and escaped literals") << QVariant(5) << u"\"n=\"0\\%"_s << u"n=5%"_s;
    // With a single section, the minus goes before the whole text, ahead of the dollar sign.
    QTest::newRow("sign before literal text") << QVariant(-5) << u"$0.00"_s << u"-$5.00"_s;
    // An empty second section counts as absent: the first one is used and, as it is not a negative
    // section, the minus comes back.
    QTest::newRow("empty negative section takes the first")
        << QVariant(-5) << u"0.0;;\"none\""_s << u"-5.0"_s;
    QTest::newRow("zero section") << QVariant(0) << u"0.0;-0.0;\"none\""_s << u"none"_s;
    QTest::newRow("numeric text with grouping")
        << QVariant(u"$1,234.5"_s) << u"0.00"_s << u"1234.50"_s;
    QTest::newRow("text that is no number stays") << QVariant(u"abc"_s) << u"0.00"_s << u"abc"_s;
    QTest::newRow("True is -1") << QVariant(true) << u"0"_s << u"-1"_s;
    // Counting from 30 December 1899, 1 January 1900 is day 2, and noon adds a half.
    QTest::newRow("date as serial number") << at(1900, 1, 1, 12) << u"0.00"_s << u"2.50"_s;
    QTest::newRow("no format: plain text") << QVariant(1234.5) << QString() << u"1234.5"_s;
}

void TestVbFormat::numbers()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(Vb::format(value, format), expected);
}

void TestVbFormat::rounding_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // The double nearest to 2.675 lies slightly below it, so rounding the stored value would give
    // 2.67. The expected 2.68 needs the rounding to work on the decimal digits as written. The
    // same holds for 1.005.
    QTest::newRow("2.675 as read, not as stored in binary")
        << QVariant(2.675) << u"0.00"_s << u"2.68"_s;
    QTest::newRow("1.005") << QVariant(1.005) << u"0.00"_s << u"1.01"_s;
    // Ties go away from zero on both sides. Rounding to even would give 2 and -2.
    QTest::newRow("half away from zero, up") << QVariant(2.5) << u"0"_s << u"3"_s;
    QTest::newRow("half away from zero, down") << QVariant(-2.5) << u"0"_s << u"-3"_s;
    QTest::newRow("half in the parenthesised section")
        << QVariant(-0.125) << u"0.00;(0.00)"_s << u"(0.13)"_s;
    // Rounding must come before grouping, because the carry adds a fourth integer digit and with
    // it the first separator.
    QTest::newRow("carry into a new digit") << QVariant(999.995) << u"#,##0.00"_s << u"1,000.00"_s;
    QTest::newRow("sum of tenths") << QVariant(0.1 + 0.2) << u"0.0000000"_s << u"0.3000000"_s;
    // The product is stored slightly below 28.5. The result is 29 only if that noise is removed
    // before the tie is decided.
    QTest::newRow("computed value near a half") << QVariant(0.285 * 100) << u"0"_s << u"29"_s;
    QTest::newRow("currency half cent") << money(u"0.005"_s) << u"0.00"_s << u"0.01"_s;
    // The amount is rounded once, from all its decimals. Going through 0.005 first would wrongly
    // end at 0.01.
    QTest::newRow("currency exact") << money(u"0.0049"_s) << u"0.00"_s << u"0.00"_s;
    QTest::newRow("tiny negative is zero, no minus") << QVariant(-0.001) << u"0.00"_s << u"0.00"_s;
    // The section is chosen by the rounded value: -0.004 becomes 0.00 and leaves the negative
    // section, so no parentheses appear. Where there is a third section, as in the next row, such
    // a value goes there.
    QTest::newRow("tiny negative is zero, no parentheses")
        << QVariant(-0.004) << u"#,0.00;(#,0.00)"_s << u"0.00"_s;
    QTest::newRow("tiny negative uses the zero section")
        << QVariant(-1e-12) << u"0.00;(0.00);\"nil\""_s << u"nil"_s;
    QTest::newRow("rounds into the parenthesised section")
        << QVariant(-0.4) << u"0;(#)"_s << u"0"_s;
}

void TestVbFormat::rounding()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(Vb::format(value, format), expected);
}

// The places @ and & take the characters of a value as they are, without reading it as a number,
// so leading zeros and letters survive.
void TestVbFormat::texts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zip of five unchanged") << QVariant(u"12345"_s) << u"&&&&&"_s << u"12345"_s;
    QTest::newRow("zip of nine") << QVariant(u"123456789"_s) << u"!&&&&&-&&&&"_s << u"12345-6789"_s;
    // The ! fills from the left: five characters go before the dash and two behind it. The unused
    // & places print nothing, but the literal dash stays.
    QTest::newRow("zip of seven, filled from the left")
        << QVariant(u"1234567"_s) << u"!&&&&&-&&&&"_s << u"12345-67"_s;
    QTest::newRow("zip keeps a leading zero")
        << QVariant(u"012345678"_s) << u"!&&&&&-&&&&"_s << u"01234-5678"_s;
    QTest::newRow("social security number keeps a leading zero")
        << QVariant(u"012345678"_s) << u"@@@-@@-@@@@"_s << u"012-34-5678"_s;
    // Ten characters fill the number and two the extension. The three unused @ places print
    // blanks, so the result keeps its full width.
    QTest::newRow("phone with extension")
        << QVariant(u"555123456712"_s) << u"!(@@@) @@@-@@@@ x@@@@@"_s << u"(555) 123-4567 x12   "_s;
    QTest::newRow("phone with full extension")
        << QVariant(u"5551234567ab345"_s) << u"!(@@@) @@@-@@@@ x@@@@@"_s
        << u"(555) 123-4567 xab345"_s;
    QTest::newRow("@ fills from the right with blanks")
        << QVariant(u"ab"_s) << u"@@@@"_s << u"  ab"_s;
    QTest::newRow("& fills from the right with nothing")
        << QVariant(u"ab"_s) << u"&&&&"_s << u"ab"_s;
    QTest::newRow("! fills from the left") << QVariant(u"ab"_s) << u"!@@@@"_s << u"ab  "_s;
    // Surplus characters go to the end where filling finishes. Filled from the right, ef and cd
    // take the places and ab is put before them; with !, the surplus ef follows cd instead.
    QTest::newRow("extra characters kept at the left")
        << QVariant(u"abcdef"_s) << u"@@-@@"_s << u"abcd-ef"_s;
    QTest::newRow("extra characters kept at the right with !")
        << QVariant(u"abcdef"_s) << u"!@@-@@"_s << u"ab-cdef"_s;
    // A case sign without any places passes the whole text through, changing only its case.
    QTest::newRow("upper case") << QVariant(u"Smith"_s) << u">"_s << u"SMITH"_s;
    QTest::newRow("lower case with placeholders") << QVariant(u"ABC"_s) << u"<@-@@"_s << u"a-bc"_s;
    QTest::newRow("number as text") << QVariant(12) << u"@@@@"_s << u"  12"_s;
    QTest::newRow("quoted literal") << QVariant(u"12"_s) << u"@@\" units\""_s << u"12 units"_s;
}

void TestVbFormat::texts()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(Vb::format(value, format), expected);
}

void TestVbFormat::nullAndEmpty_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    QTest::newRow("invalid variant") << QVariant() << u"0.00"_s << QString();
    // This variant has a type but no value. It has to be caught as null before conversion, since a
    // default double would print as 0.00.
    QTest::newRow("database null")
        << QVariant(QMetaType::fromType<double>()) << u"#,0.00;(#,0.00)"_s << QString();
    QTest::newRow("null date") << QVariant(QMetaType::fromType<QDateTime>()) << u"mm-dd-yyyy"_s
                               << QString();
    QTest::newRow("null with a named format") << QVariant() << u"Currency"_s << QString();
    // The fourth section of a number format is the one for null. Without it, null gives an empty
    // text.
    QTest::newRow("null section of a number format")
        << QVariant() << u"0;-0;\"zero\";\"nil\""_s << u"nil"_s;
    QTest::newRow("second section of a text format")
        << QVariant() << u"@@@;\"none\""_s << u"none"_s;
    // In Qt 6 a variant holding a null QString is not itself null, so this takes another path than
    // the row above. A text format's second section covers both.
    QTest::newRow("empty text with a second section")
        << QVariant(QString()) << u"@@@;\"none\""_s << u"none"_s;
    // Empty text is still laid out by the places: each @ gives a blank and the dash remains. Null
    // does not get this far, and number and date formats return empty text for it.
    QTest::newRow("empty text with @") << QVariant(QString()) << u"@@-@"_s << u"  - "_s;
    QTest::newRow("empty text with a number format")
        << QVariant(QString()) << u"0.00"_s << QString();
    QTest::newRow("empty text with a date format")
        << QVariant(QString()) << u"mm-dd-yyyy"_s << QString();
}

void TestVbFormat::nullAndEmpty()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    const QString result = Vb::format(value, format);
    // QString equality treats null and empty strings as equal, so the empty rows require only that
    // there are no characters.
    QCOMPARE(result, expected);
}

// Calls Vb::format with a Currency and a QDateTime without wrapping them in a variant first. The
// results must match those of the variant rows, and an invalid QDateTime must give an empty text
// like a null.
void TestVbFormat::overloads()
{
    QCOMPARE(Vb::format(Currency::fromString(u"1234.5"_s), u"Currency"_s), u"$1,234.50"_s);
    QCOMPARE(Vb::format(QDateTime(QDate(2026, 12, 14), QTime(0, 0)), u"mm-dd-yyyy ddd"_s),
        u"12-14-2026 Mon"_s);
    QCOMPARE(Vb::format(QDateTime(), u"mm-dd-yyyy"_s), QString());
}

// A list's width is worked out from the length of its longest date, never
// made: the length must be the shown text's for every shape of the format
// (one or two digits of month, day and hour, a short year, midnight, the
// zero day's time alone).
void TestVbFormat::generalDateSizeIsTheTextsLength()
{
    const QList<QDate> days { QDate(2025, 1, 1), QDate(2025, 9, 30), QDate(2025, 10, 5),
        QDate(2025, 12, 31), QDate(7, 3, 4), QDate(999, 11, 11), QDate(9999, 12, 31),
        QDate(1899, 12, 30) };
    // The hours straddle the points where the shown hour changes length: 21 prints as 9 but 22 as
    // 10, and 0 prints as 12. One millisecond past midnight checks that both functions agree on
    // whether there is a time to show; 23:59:59.999 does the same for fractions of a second.
    const QList<QTime> times { QTime(0, 0), QTime(0, 0, 1), QTime(0, 0, 0, 1), QTime(9, 5),
        QTime(10, 0), QTime(12, 0), QTime(13, 0), QTime(21, 59, 59), QTime(22, 0),
        QTime(23, 59, 59, 999) };
    for (const QDate &day : days) {
        for (const QTime &time : times) {
            const QString text = Vb::formatGeneralDate(day, time);
            // A failed check leaves the slot at once, so the message carries the text and the
            // computed length to identify the pair. For 1 January 2025 at 9:05, "1/1/2025 9:05:00
            // AM" needs 19.
            QVERIFY2(Vb::generalDateSize(day, time) == text.size(),
                qPrintable(u"\"%1\" %2"_s.arg(text).arg(Vb::generalDateSize(day, time))));
        }
    }
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestVbFormat)
#include "tst_vb_format.moc"
