// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/modifiedtime.h"

#include "platform/clock/clock.h"

#include <QTest>

// The modification stamp of rows shared with the handheld: 100-nanosecond
// intervals since 1601 (UTC), stored as two signed 32-bit halves.
class tst_ModifiedTime : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Clock::reset(); }
    void nothingBeforeTheFirstCapture();
    void halvesOfOneCapture_data();
    void halvesOfOneCapture();
    void laterWriteLaterStamp();
};

void tst_ModifiedTime::nothingBeforeTheFirstCapture()
{
    // A row written without a capture would carry zero in both halves.
    const ModifiedTime stamp;
    QCOMPARE(stamp.GetModifiedHigh(), 0);
    QCOMPARE(stamp.GetModifiedLow(), 0);
}

void tst_ModifiedTime::halvesOfOneCapture_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<quint64>("intervals");
    // 2026-12-14 12:00:00 UTC: 13,441,723,200 seconds after 1601-01-01.
    QTest::newRow("a visit") << QDateTime(QDate(2026, 12, 14), QTime(12, 0), Qt::UTC)
                             << quint64(134417232000000000ULL);
    // The low half's top bit set: it is stored as a negative number.
    QTest::newRow("1970 begins") << QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC)
                                 << quint64(116444736000000000ULL);
}

void tst_ModifiedTime::halvesOfOneCapture()
{
    QFETCH(QDateTime, when);
    QFETCH(quint64, intervals);
    // The rows give UTC but the clock runs in local time, so the stamp has to convert back.
    // Without that, the result would shift with the time zone of the machine.
    const Clock::Override clock(when.toLocalTime());
    ModifiedTime stamp;
    stamp.CaptureModifiedTime();
    QCOMPARE(stamp.stamp(), intervals);
    // The casts keep the bits and change only the sign: the low half for 1970 is 0xD53E8000,
    // stored as -717324288.
    QCOMPARE(stamp.GetModifiedHigh(), qint32(intervals >> 32));
    QCOMPARE(stamp.GetModifiedLow(), qint32(quint32(intervals)));
    // Each half goes through quint32 before it is widened. A negative low half would otherwise
    // fill the upper 32 bits with ones and destroy the high half.
    QCOMPARE((quint64(quint32(stamp.GetModifiedHigh())) << 32) | quint32(stamp.GetModifiedLow()),
        intervals);
}

void tst_ModifiedTime::laterWriteLaterStamp()
{
    Clock::setNow(QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    ModifiedTime first;
    first.CaptureModifiedTime();
    Clock::advance(1);
    ModifiedTime second;
    second.CaptureModifiedTime();
    // The clock moved by one millisecond, which is 10,000 intervals of 100 nanoseconds.
    QCOMPARE(second.stamp() - first.stamp(), quint64(10000));
}

QTEST_GUILESS_MAIN(tst_ModifiedTime)
#include "tst_modifiedtime.moc"
