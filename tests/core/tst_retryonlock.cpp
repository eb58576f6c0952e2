// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/retryonlock.h"
#include "platform/error/spinologerror.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_RetryOnLock : public QObject
{
    Q_OBJECT

private slots:
    void failures_data();
    void failures();
};

void tst_RetryOnLock::failures_data()
{
    QTest::addColumn<QList<int>>("errors"); // what the attempts throw, in turn (0: success)
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("thrown"); // what reaches the caller (0: nothing)

    QTest::newRow("at once") << QList<int> { 0 } << 3 << 1 << 0;
    QTest::newRow("locked, then saved") << QList<int> { ErrorNumber::LockedSave, 0 } << 3 << 2 << 0;
    QTest::newRow("made meanwhile by another workstation, then saved")
        << QList<int> { ErrorNumber::DuplicateKey, 0 } << 3 << 2 << 0;
    QTest::newRow("changed since read, twice, then saved")
        << QList<int> { ErrorNumber::ChangedByOther, ErrorNumber::LockedTable, 0 } << 3 << 3 << 0;
    QTest::newRow("locked on every attempt: the last conflict reaches the caller") << QList<int> {
        ErrorNumber::LockedRead, ErrorNumber::LockedRead, ErrorNumber::LockedByOther
    } << 3 << 3 << int(ErrorNumber::LockedByOther);
    QTest::newRow("another error is not tried again")
        << QList<int> { ErrorNumber::DiskError, 0 } << 3 << 1 << int(ErrorNumber::DiskError);
}

void tst_RetryOnLock::failures()
{
    QFETCH(QList<int>, errors);
    QFETCH(int, attempts);
    QFETCH(int, runs);
    QFETCH(int, thrown);

    int ran = 0;
    int undone = 0;
    int caught = 0;
    try {
        retryOnLock(
            attempts,
            [&] {
                const int error = errors.value(ran++);
                if (error != 0)
                    throw SpinologError(error, u"failed"_s);
            },
            [&] { ++undone; });
    } catch (const SpinologError &error) {
        caught = error.number();
    }
    QCOMPARE(ran, runs);
    QCOMPARE(caught, thrown);
    QCOMPARE(undone, runs - (thrown == 0 ? 1 : 0));
}

QTEST_GUILESS_MAIN(tst_RetryOnLock)
#include "tst_retryonlock.moc"
