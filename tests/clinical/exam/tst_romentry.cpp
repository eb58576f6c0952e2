// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/exam/romentry.h"
#include "platform/error/spinologerror.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Today's value stepped by the arrows, and the typed value.
class tst_RomEntry : public QObject
{
    Q_OBJECT

private slots:
    void incrementDegree_data();
    void incrementDegree();
    void stepsThatCannotBeComputed_data();
    void stepsThatCannotBeComputed();
    void typedValue_data();
    void typedValue();
};

// A value is a number, empty, or one of the words Normal and Ankylosed. Each row gives the value
// before the step, the normal value, the signed step and the value shown afterwards.
void tst_RomEntry::incrementDegree_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a number steps up") << u"40"_s << u"60"_s << 1 << u"41"_s;
    QTest::newRow("a number steps down by five") << u"40"_s << u"60"_s << -5 << u"35"_s;
    // The sum is compared with the normal value after the step: 55 + 5 = 60, so the word replaces
    // the number.
    QTest::newRow("landing on the normal value shows Normal")
        << u"55"_s << u"60"_s << 5 << u"Normal"_s;
    // The word stands for the normal value in the sum: 60 - 1 = 59.
    QTest::newRow("Normal steps from the normal value") << u"Normal"_s << u"60"_s << -1 << u"59"_s;
    QTest::newRow("Normal steps up past it") << u"Normal"_s << u"60"_s << 5 << u"65"_s;
    // From an empty value the first step only picks a starting point, and its size is not added:
    // Normal if there is a normal value, otherwise 0, even for a step down.
    QTest::newRow("empty with a normal value gives Normal")
        << QString() << u"45"_s << 1 << u"Normal"_s;
    QTest::newRow("empty without one gives 0") << QString() << QString() << -1 << u"0"_s;
    // Ankylosed lies below 0 and is the lowest value. Further steps down stay there, and a step up
    // leads to 0 whatever its size, so +5 does not give 5.
    QTest::newRow("down from 0 is Ankylosed") << u"0"_s << u"60"_s << -1 << u"Ankylosed"_s;
    QTest::newRow("down on Ankylosed stays") << u"Ankylosed"_s << u"60"_s << -5 << u"Ankylosed"_s;
    QTest::newRow("up from Ankylosed gives 0") << u"Ankylosed"_s << u"60"_s << 5 << u"0"_s;
    // A normal value of "0" counts as present, unlike an empty one: 1 - 1 = 0 matches it and shows
    // Normal.
    QTest::newRow("0 equal to a normal of 0 is Normal") << u"1"_s << u"0"_s << -1 << u"Normal"_s;
    QTest::newRow("no leading zeros") << u"007"_s << QString() << 1 << u"8"_s;
}

void tst_RomEntry::incrementDegree()
{
    QFETCH(QString, value);
    QFETCH(QString, normal);
    QFETCH(int, step);
    QFETCH(QString, expected);
    QCOMPARE(RomEntry::IncrementDegree(value, normal, step), expected);
}

void tst_RomEntry::stepsThatCannotBeComputed_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<int>("error");

    // The word Normal has no number to step from when the normal value is empty.
    QTest::newRow("Normal without a normal value")
        << u"Normal"_s << QString() << ErrorNumber::TypeMismatch;
    // The largest signed 16-bit number; the step of 1 would give 32768.
    QTest::newRow("beyond the Integer range") << u"32767"_s << QString() << ErrorNumber::Overflow;
}

void tst_RomEntry::stepsThatCannotBeComputed()
{
    QFETCH(QString, value);
    QFETCH(QString, normal);
    QFETCH(int, error);
    try {
        RomEntry::IncrementDegree(value, normal, 1);
        // Reached only if no error was raised; without it a step that wrongly succeeds would pass
        // unnoticed.
        QFAIL("the step was computed");
    } catch (const SpinologError &raised) {
        QCOMPARE(raised.number(), error);
    }
}

// A typed value is kept as it is, unless it equals the normal value, which turns it into the word
// Normal.
void tst_RomEntry::typedValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("expected");

    QTest::newRow("the normal value in digits") << u"60"_s << u"60"_s << u"Normal"_s;
    QTest::newRow("another value") << u"45"_s << u"60"_s << u"45"_s;
    QTest::newRow("empty without a normal value stays empty")
        << QString() << QString() << QString();
    // Differs from the arrows, where an empty value with a normal value becomes Normal: clearing
    // the field has to leave it empty.
    QTest::newRow("empty with one stays empty") << QString() << u"60"_s << QString();
}

void tst_RomEntry::typedValue()
{
    QFETCH(QString, typed);
    QFETCH(QString, normal);
    QFETCH(QString, expected);
    QCOMPARE(RomEntry::TypedValue(typed, normal), expected);
}

// Runs with a QCoreApplication only, which is enough because these functions take and return plain
// strings.
QTEST_GUILESS_MAIN(tst_RomEntry)
#include "tst_romentry.moc"
