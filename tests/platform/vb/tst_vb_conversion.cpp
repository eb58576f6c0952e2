// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "support/errornumber.h"

#include <QDateTime>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

// Pins down how the Vb functions turn texts and variants into numbers, amounts and texts, mostly
// through tables with one row per rule. val() reads as far as it can and gives 0 when nothing
// fits, while isNumeric() and the c... functions judge the whole value. Failures are compared by
// error number: Null, unreadable text and a value out of range each have their own.
// storedDecimal() and readStoredDecimal() form a separate pair that must round-trip.
class TestVbConversion : public QObject
{
    Q_OBJECT

private slots:
    void val_data();
    void val();
    void isNumeric_data();
    void isNumeric();
    void cDbl();
    void wholeNumbers_data();
    void wholeNumbers();
    void cCur();
    void cStr_data();
    void cStr();
    void storedDecimals_data();
    void storedDecimals();
    void nullAndMismatch();
};

void TestVbConversion::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("plain") << u"123"_s << 123.0;
    QTest::newRow("leading blanks") << u"   42"_s << 42.0;
    // Blanks, tabs and line feeds are skipped even between digits, so "1 2 3" is read as 123. A
    // carriage return is not skipped: the last row stops at 1.
    QTest::newRow("blanks inside digits") << u"1 2 3"_s << 123.0;
    QTest::newRow("tabs and line feeds") << u"\t1\n2"_s << 12.0;
    QTest::newRow("stops at a letter") << u"12abc"_s << 12.0;
    QTest::newRow("stops at a comma") << u"1,234"_s << 1.0;
    QTest::newRow("address") << u"100 Main St"_s << 100.0;
    // The second point ends the number, which leaves 3.14.
    QTest::newRow("decimal") << u"3.14.15"_s << 3.14;
    QTest::newRow("leading point") << u"-.5"_s << -0.5;
    QTest::newRow("exponent") << u"1e3"_s << 1000.0;
    QTest::newRow("exponent with sign") << u"25E-1"_s << 2.5;
    QTest::newRow("exponent letter d") << u"1d2"_s << 100.0;
    // An exponent letter with no digits after it is dropped and the number before it stands.
    QTest::newRow("exponent without digits") << u"1e"_s << 1.0;
    QTest::newRow("hexadecimal") << u"&HFF"_s << 255.0;
    // Up to four hexadecimal digits are read as a signed 16-bit number: 65535 - 65536 = -1. A
    // fifth digit moves to 32 bits, so &H10000 is 65536, and eight F digits are -1 again.
    QTest::newRow("hexadecimal 16-bit") << u"&HFFFF"_s << -1.0;
    QTest::newRow("hexadecimal beyond 16 bits") << u"&H10000"_s << 65536.0;
    QTest::newRow("hexadecimal 32-bit") << u"&HFFFFFFFF"_s << -1.0;
    QTest::newRow("octal") << u"&o17"_s << 15.0;
    QTest::newRow("hexadecimal stops") << u"&H1Fz"_s << 31.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("no digits") << u"abc"_s << 0.0;
    // A second sign ends the reading before any digit, hence 0. In the next row a blank after the
    // sign is merely skipped.
    QTest::newRow("two signs") << u"+-1"_s << 0.0;
    QTest::newRow("sign and blank") << u"- 5"_s << -5.0;
    QTest::newRow("relative count") << u"+3"_s << 3.0;
    QTest::newRow("carriage return stops") << u"1\r2"_s << 1.0;
}

void TestVbConversion::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Vb::val(text), expected);
}

void TestVbConversion::isNumeric_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");

    QTest::newRow("digits") << QVariant(u"12"_s) << true;
    QTest::newRow("blanks around") << QVariant(u" 12 "_s) << true;
    QTest::newRow("money") << QVariant(u"$1,234.50"_s) << true;
    QTest::newRow("parentheses") << QVariant(u"(12.00)"_s) << true;
    QTest::newRow("trailing minus") << QVariant(u"12-"_s) << true;
    QTest::newRow("exponent") << QVariant(u"1e3"_s) << true;
    QTest::newRow("hexadecimal") << QVariant(u"&HFF"_s) << true;
    QTest::newRow("point only") << QVariant(u"."_s) << false;
    QTest::newRow("empty") << QVariant(QString()) << false;
    QTest::newRow("word") << QVariant(u"abc"_s) << false;
    QTest::newRow("two points") << QVariant(u"1.2.3"_s) << false;
    // val() would read this as 1234, but here a blank between digits makes the text not numeric.
    // Blanks at the ends are allowed.
    QTest::newRow("blank inside") << QVariant(u"12 34"_s) << false;
    QTest::newRow("leading comma") << QVariant(u",5"_s) << false;
    QTest::newRow("two signs") << QVariant(u"-12-"_s) << false;
    QTest::newRow("null") << QVariant() << false;
    // A date is not numeric although cDbl() converts one to its serial number.
    QTest::newRow("date") << QVariant(QDate(2024, 1, 1)) << false;
    QTest::newRow("number") << QVariant(1.5) << true;
    QTest::newRow("Boolean") << QVariant(true) << true;
    QTest::newRow("Currency") << QVariant::fromValue(Currency::fromUnits(3)) << true;
}

void TestVbConversion::isNumeric()
{
    QFETCH(QVariant, value);
    QFETCH(bool, expected);
    QCOMPARE(Vb::isNumeric(value), expected);
}

void TestVbConversion::cDbl()
{
    QCOMPARE(Vb::cDbl(u"$1,234.50"_s), 1234.5);
    // Parentheses mark a negative amount, as in bookkeeping.
    QCOMPARE(Vb::cDbl(u"(12.00)"_s), -12.0);
    QCOMPARE(Vb::cDbl(u"0.1"_s), 0.1);
    QCOMPARE(Vb::cDbl(true), -1.0);
    QCOMPARE(Vb::cDbl(QVariant::fromValue(Currency::fromString(u"2.5"_s))), 2.5);
    // Dates count in days from December 30, 1899, so January 1, 1900 is day 2 and noon adds one
    // half.
    QCOMPARE(Vb::cDbl(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
    QCOMPARE(errorNumberOf([] { Vb::cDbl(u"1e999"_s); }), ErrorNumber::Overflow);
}

void TestVbConversion::wholeNumbers_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expected"); // cInt and cLng; an error number below -1000000

    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The rule holds for
    // texts too, so "0.5" gives 0.
    QTest::newRow("half to even down") << QVariant(2.5) << 2;
    QTest::newRow("half to even up") << QVariant(3.5) << 4;
    QTest::newRow("negative half") << QVariant(-2.5) << -2;
    QTest::newRow("text half") << QVariant(u"0.5"_s) << 0;
    QTest::newRow("text") << QVariant(u" 12 "_s) << 12;
    QTest::newRow("above half") << QVariant(2.51) << 3;
    QTest::newRow("Boolean") << QVariant(true) << -1;
    // Rounding comes before the range check: 32767.4 rounds down and fits, while 32767.5 in
    // nullAndMismatch() rounds to 32768 and overflows.
    QTest::newRow("largest") << QVariant(32767.4) << 32767;
    QTest::newRow("smallest") << QVariant(-32768) << -32768;
}

void TestVbConversion::wholeNumbers()
{
    QFETCH(QVariant, value);
    QFETCH(int, expected);
    // One expected value serves both functions, so a row here must stay within the 16-bit range of
    // cInt().
    QCOMPARE(int(Vb::cInt(value)), expected);
    QCOMPARE(int(Vb::cLng(value)), expected);
}

void TestVbConversion::cCur()
{
    // A tick is one ten-thousandth, so 1234.5678 is 12345678 ticks.
    QCOMPARE(Vb::cCur(u"1234.5678"_s).ticks(), 12345678);
    QCOMPARE(Vb::cCur(u"$1,234.50"_s).ticks(), 12345000);
    QCOMPARE(Vb::cCur(u"(12.00)"_s).ticks(), -120000);
    // This is half a tick and rounds away from zero to 1. Rounding to even, as cInt() does, would
    // give 0.
    QCOMPARE(Vb::cCur(u"0.00005"_s).ticks(), 1);
    QCOMPARE(Vb::cCur(2.675).ticks(), 26750);
    QCOMPARE(Vb::cCur(-32767).ticks(), -327670000);
    QCOMPARE(errorNumberOf([] { Vb::cCur(1e300); }), ErrorNumber::Overflow);
    QCOMPARE(errorNumberOf([] { Vb::cCur(u"12 34"_s); }), ErrorNumber::TypeMismatch);
}

void TestVbConversion::cStr_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("decimal") << QVariant(1234.5) << u"1234.5"_s;
    // The double sum is 0.30000000000000004; limiting the text to 15 significant digits hides the
    // tail.
    QTest::newRow("sum of tenths") << QVariant(0.1 + 0.2) << u"0.3"_s;
    QTest::newRow("third") << QVariant(1.0 / 3) << u"0.333333333333333"_s;
    QTest::newRow("negative") << QVariant(-0.25) << u"-0.25"_s;
    QTest::newRow("whole") << QVariant(42) << u"42"_s;
    QTest::newRow("large") << QVariant(1e20) << u"1E+20"_s;
    QTest::newRow("small") << QVariant(1.5e-7) << u"1.5E-07"_s;
    // The float 0.3 widened to a double is about 0.30000001192, so its error lies within the 15
    // digits and shows.
    QTest::newRow("single precision") << QVariant(0.3f) << u"0.300000011920929"_s;
    QTest::newRow("true") << QVariant(true) << u"True"_s;
    QTest::newRow("false") << QVariant(false) << u"False"_s;
    QTest::newRow("currency") << QVariant::fromValue(Currency::fromString(u"12.50"_s)) << u"12.5"_s;
    QTest::newRow("date and time")
        << QVariant(QDateTime(QDate(2026, 12, 14), QTime(21, 5))) << u"12/14/2026 9:05:00 PM"_s;
    // A time of midnight is left out of the text.
    QTest::newRow("date at midnight") << QVariant(QDate(2026, 12, 14)) << u"12/14/2026"_s;
    QTest::newRow("text") << QVariant(u"abc"_s) << u"abc"_s;
}

void TestVbConversion::cStr()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(Vb::cStr(value), expected);
}

void TestVbConversion::storedDecimals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("expected");

    QTest::newRow("point") << u"1.5"_s << true << 1.5;
    // A lone comma is the decimal separator here, so "1,5" is 1.5. cDbl() differs: it takes the
    // comma in "$1,234.50" as grouping.
    QTest::newRow("comma") << u"1,5"_s << true << 1.5;
    QTest::newRow("whole") << u" 2 "_s << true << 2.0;
    QTest::newRow("negative comma") << u"-0,25"_s << true << -0.25;
    QTest::newRow("grouped is not a stored decimal") << u"1,234.5"_s << false << 0.0;
    QTest::newRow("two commas") << u"1,2,3"_s << false << 0.0;
    QTest::newRow("word") << u"abc"_s << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
}

void TestVbConversion::storedDecimals()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, expected);
    bool read = false;
    QCOMPARE(Vb::readStoredDecimal(text, &read), expected);
    QCOMPARE(read, ok);
    // Writing the value and reading it back must give the same number.
    if (ok)
        QCOMPARE(Vb::readStoredDecimal(Vb::storedDecimal(expected)), expected);
}

void TestVbConversion::nullAndMismatch()
{
    QVERIFY(Vb::isNull(QVariant()));
    // A variant that has a type but no value counts as Null as well. An empty QString in a variant
    // does not: it is a value, and cDbl() answers it with a type mismatch.
    QVERIFY(Vb::isNull(QVariant(QMetaType::fromType<QString>())));
    QVERIFY(!Vb::isNull(QVariant(QString())));
    QCOMPARE(Vb::storedDecimal(0.1 + 0.2), u"0.3"_s);
    QCOMPARE(Vb::storedDecimal(-1234.5), u"-1234.5"_s);
    QCOMPARE(errorNumberOf([] { Vb::cDbl(QVariant()); }), ErrorNumber::InvalidUseOfNull);
    QCOMPARE(errorNumberOf([] { Vb::cStr(QVariant()); }), ErrorNumber::InvalidUseOfNull);
    QCOMPARE(errorNumberOf([] { Vb::cInt(u"abc"_s); }), ErrorNumber::TypeMismatch);
    QCOMPARE(errorNumberOf([] { Vb::cDbl(QString()); }), ErrorNumber::TypeMismatch);
    QCOMPARE(errorNumberOf([] { Vb::cInt(32767.5); }), ErrorNumber::Overflow);
    QCOMPARE(errorNumberOf([] { Vb::cInt(-32769); }), ErrorNumber::Overflow);
    // This is 2 to the power of 31, one more than the largest 32-bit number.
    QCOMPARE(errorNumberOf([] { Vb::cLng(2147483648.0); }), ErrorNumber::Overflow);
    QCOMPARE(errorNumberOf([] { Vb::val(u"1e999"_s); }), ErrorNumber::Overflow);
    // Nine hexadecimal digits do not fit in 32 bits.
    QCOMPARE(errorNumberOf([] { Vb::val(u"&H123456789"_s); }), ErrorNumber::Overflow);
}

QTEST_GUILESS_MAIN(TestVbConversion)
#include "tst_vb_conversion.moc"
