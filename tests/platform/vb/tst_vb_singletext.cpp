// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/error/spinologerror.h"
#include "platform/vb/singletext.h"

#include <QTest>

#include <limits>

// Checks how Vb::singleText writes a float: at most seven significant digits, an exponent for very
// large or small values, and an error for infinity.
class tst_VbSingleText : public QObject
{
    Q_OBJECT

private slots:
    void singleText_data();
    void singleText();
    void infinityOverflows();
};

void tst_VbSingleText::singleText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << 100.0f << "100";
    QTest::newRow("cap of the late charge") << 21.0f << "21";
    QTest::newRow("zero") << 0.0f << "0";
    // Widened to double, 0.1f is about 0.100000001; cutting to seven digits removes the tail.
    QTest::newRow("tenth keeps seven digits") << 0.1f << "0.1";
    QTest::newRow("half") << 12.5f << "12.5";
    QTest::newRow("negative") << -2.25f << "-2.25";
    QTest::newRow("seven digits") << 1234567.0f << "1234567";
    QTest::newRow("rounded to seven digits") << 1234567.8f << "1234568";
    // Ten million needs eight digits, one more than a Single shows, so it switches to an exponent
    // of at least two digits.
    QTest::newRow("large gets an exponent") << 10000000.0f << "1E+07";
    QTest::newRow("small gets an exponent") << 0.000001f << "1E-06";
    QTest::newRow("smallest plain") << 0.00001f << "0.00001";
}

void tst_VbSingleText::singleText()
{
    QFETCH(float, value);
    QFETCH(QString, expected);
    QCOMPARE(Vb::singleText(value), expected);
}

void tst_VbSingleText::infinityOverflows()
{
    try {
        Vb::singleText(std::numeric_limits<float>::infinity());
        // Reached only when nothing was thrown. Error 6 is Visual Basic's Overflow.
        QFAIL("no error raised");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), 6);
    }
}

QTEST_GUILESS_MAIN(tst_VbSingleText)
#include "tst_vb_singletext.moc"
