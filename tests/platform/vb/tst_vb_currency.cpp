// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/error/spinologerror.h"
#include "platform/vb/currency.h"
#include "support/errornumber.h"

#include <QTest>
#include <QVariant>

#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::Literals::StringLiterals;

// Tests Currency, an amount kept as a whole 64-bit number of ticks with 10000 ticks to the unit.
// Texts and doubles are checked by the ticks they become, which shows the rounding exactly, and
// ticks are checked by the text they print. Sums must come out exact, and results beyond the
// 64-bit range must raise an overflow error instead of wrapping round.
class TestVbCurrency : public QObject
{
    Q_OBJECT

private slots:
    void fromString_data();
    void fromString();
    void toString_data();
    void toString();
    void fromDouble_data();
    void fromDouble();
    void arithmetic();
    void rounding_data();
    void rounding();
    void overflow();
    void variant();
};

void TestVbCurrency::fromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("ticks");

    QTest::newRow("decimal") << u"1234.5"_s << true << qint64(12345000);
    QTest::newRow("smallest step") << u"-0.0001"_s << true << qint64(-1);
    // A single comma is taken as the decimal separator. With a point as well, as in "1,234.5"
    // below, the text is refused.
    QTest::newRow("comma written") << u"1234,56"_s << true << qint64(12345600);
    QTest::newRow("blanks around") << u"  7 "_s << true << qint64(70000);
    QTest::newRow("sentinel") << u"-32767"_s << true << qint64(-327670000);
    QTest::newRow("money sentinel") << u"-9999999.99"_s << true << qint64(-99999999900);
    // 12.34565 is 123456.5 ticks. The half goes away from zero: to 123457 here and to -123457 in
    // the negative row.
    QTest::newRow("fifth decimal rounds up") << u"12.34565"_s << true << qint64(123457);
    QTest::newRow("fifth decimal rounds away from zero")
        << u"-12.34565"_s << true << qint64(-123457);
    QTest::newRow("fifth decimal below half") << u"12.34564"_s << true << qint64(123456);
    // The largest 64-bit number of ticks, 9223372036854775807, is still read. One tick more must
    // be reported as a failure with an amount of 0.
    QTest::newRow("largest") << u"922337203685477.5807"_s << true
                             << std::numeric_limits<qint64>::max();
    QTest::newRow("beyond the largest") << u"922337203685477.5808"_s << false << qint64(0);
    QTest::newRow("grouping") << u"1,234.5"_s << false << qint64(0);
    QTest::newRow("exponent") << u"1e3"_s << false << qint64(0);
    QTest::newRow("word") << u"abc"_s << false << qint64(0);
    QTest::newRow("empty") << QString() << false << qint64(0);
}

void TestVbCurrency::fromString()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, ticks);
    // The flag starts as the opposite of the expected answer, so a call that left it unwritten
    // would fail the test.
    bool read = !ok;
    QCOMPARE(Currency::fromString(text, &read).ticks(), ticks);
    QCOMPARE(read, ok);
}

void TestVbCurrency::toString_data()
{
    QTest::addColumn<qint64>("ticks");
    QTest::addColumn<QString>("text");

    QTest::newRow("trailing zeros dropped") << qint64(12345000) << u"1234.5"_s;
    QTest::newRow("whole") << qint64(10000) << u"1"_s;
    QTest::newRow("zero") << qint64(0) << u"0"_s;
    // The sign must survive although the whole part is 0.
    QTest::newRow("smallest negative step") << qint64(-1) << u"-0.0001"_s;
    QTest::newRow("cents") << qint64(-99999999900) << u"-9999999.99"_s;
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << u"-922337203685477.5808"_s;
}

void TestVbCurrency::toString()
{
    QFETCH(qint64, ticks);
    QFETCH(QString, text);
    const Currency amount = Currency::fromTicks(ticks);
    QCOMPARE(amount.toString(), text);
    // The smallest amount stays out of the round trip: its size without the sign,
    // 9223372036854775808 ticks, is one more than a positive qint64 can hold.
    if (ticks != std::numeric_limits<qint64>::min())
        QCOMPARE(Currency::fromString(amount.toString()), amount);
}

void TestVbCurrency::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("ticks");

    // The double nearest to 2.675 lies slightly below it. The amount must follow the decimal
    // number as it was written, giving 26750 ticks.
    QTest::newRow("as read, not as stored") << 2.675 << qint64(26750);
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << qint64(3000);
    QTest::newRow("fifth decimal") << 1.00005 << qint64(10001);
    QTest::newRow("negative fifth decimal") << -1.00005 << qint64(-10001);
    // The float 19.99 widened to a double is about 19.9899998, or 199899.998 ticks. Rounding
    // repairs this, while cutting off would lose a tick.
    QTest::newRow("single precision amount") << double(19.99f) << qint64(199900);
    QTest::newRow("sentinel") << -9999999.99 << qint64(-99999999900);
}

void TestVbCurrency::fromDouble()
{
    QFETCH(double, value);
    QFETCH(qint64, ticks);
    QCOMPARE(Currency::fromDouble(value).ticks(), ticks);
}

void TestVbCurrency::arithmetic()
{
    const Currency tenth = Currency::fromString(u"0.1"_s);
    const Currency fifth = Currency::fromString(u"0.2"_s);
    QCOMPARE(tenth + fifth, Currency::fromString(u"0.3"_s));
    QCOMPARE(tenth - fifth, Currency::fromString(u"-0.1"_s));
    QCOMPARE(-tenth, Currency::fromString(u"-0.1"_s));
    QCOMPARE(tenth * 3, Currency::fromString(u"0.3"_s));
    // A new amount starts at zero, and the sum below relies on that.
    Currency total;
    // One hundredth is exactly 100 ticks, so a thousand of them make 100000 ticks, which is 10
    // units. Adding the same steps as doubles would gather small errors.
    for (int i = 0; i < 1000; ++i)
        total += Currency::fromString(u"0.01"_s);
    QCOMPARE(total, Currency::fromUnits(10));
    total -= Currency::fromUnits(10);
    QVERIFY(total.isZero());
    QVERIFY(tenth < fifth);
    QVERIFY(Currency::fromString(u"-9999999.99"_s) < Currency());
    QVERIFY(tenth != fifth);
    QCOMPARE(Currency::fromString(u"1234.5"_s).toDouble(), 1234.5);
}

void TestVbCurrency::rounding_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    // 1.005 is 10050 ticks, exactly half a cent above 10000, and goes up to 10100. With 10049
    // ticks the third row falls back to 1.
    QTest::newRow("half cent up") << u"1.005"_s << 2 << u"1.01"_s;
    QTest::newRow("half cent away from zero") << u"-1.005"_s << 2 << u"-1.01"_s;
    QTest::newRow("below half a cent") << u"1.0049"_s << 2 << u"1"_s;
    // Halves go away from zero here, so 2.5 becomes 3, whereas cInt() gives 2.
    QTest::newRow("whole") << u"2.5"_s << 0 << u"3"_s;
    QTest::newRow("four decimals unchanged") << u"1.2345"_s << 4 << u"1.2345"_s;
}

void TestVbCurrency::rounding()
{
    QFETCH(QString, amount);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(Currency::fromString(amount).rounded(decimals).toString(), expected);
}

void TestVbCurrency::overflow()
{
    const Currency largest = Currency::fromTicks(std::numeric_limits<qint64>::max());
    const Currency smallest = Currency::fromTicks(std::numeric_limits<qint64>::min());
    const Currency step = Currency::fromTicks(1);
    QCOMPARE(errorNumberOf([&] { (void)(largest + step); }), ErrorNumber::Overflow);
    QCOMPARE(errorNumberOf([&] { (void)(smallest - step); }), ErrorNumber::Overflow);
    // The negative range reaches one tick further than the positive one, so the smallest amount
    // has no counterpart.
    QCOMPARE(errorNumberOf([&] { (void)-smallest; }), ErrorNumber::Overflow);
    QCOMPARE(errorNumberOf([&] { (void)(largest * 2); }), ErrorNumber::Overflow);
    // The number fits as it stands but not after multiplying by 10000.
    QCOMPARE(errorNumberOf([] { Currency::fromUnits(std::numeric_limits<qint64>::max()); }),
        ErrorNumber::Overflow);
    QCOMPARE(errorNumberOf([] { Currency::fromDouble(1e20); }), ErrorNumber::Overflow);
    // NaN is neither above nor below a limit, so comparing it with both ends of the range does not
    // by itself reveal it.
    QCOMPARE(errorNumberOf([] { Currency::fromDouble(std::nan("")); }), ErrorNumber::Overflow);
    Currency kept = largest;
    QCOMPARE(errorNumberOf([&] { kept += step; }), ErrorNumber::Overflow);
    QCOMPARE(kept, largest); // a failed addition leaves the amount as it was
    // An amount has four decimals, so rounding to five is refused as a wrong argument, not as an
    // overflow.
    QCOMPARE(errorNumberOf([] { (void)Currency::fromUnits(1).rounded(5); }),
        ErrorNumber::InvalidProcedureCall);
}

void TestVbCurrency::variant()
{
    const Currency amount = Currency::fromString(u"12.34"_s);
    // The conversion functions take their values as QVariant, so an amount has to pass through one
    // unchanged.
    const QVariant value = QVariant::fromValue(amount);
    QVERIFY(value.canConvert<Currency>());
    QCOMPARE(value.value<Currency>(), amount);
}

QTEST_GUILESS_MAIN(TestVbCurrency)
#include "tst_vb_currency.moc"
