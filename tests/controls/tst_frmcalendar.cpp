// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/frmcalendar.h"

#include <QCalendarWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// Tests the date picker by sending keys to its calendar and then reading Selected() and
// SelectedDate(). Where a test uses exec(), the keys are queued with a zero timer beforehand,
// because exec() returns only once the dialog has closed.
class tst_frmCalendar : public QObject
{
    Q_OBJECT

private slots:
    void shape();
    void defaultDateWithinTheLimits_data();
    void defaultDateWithinTheLimits();
    void enterChoosesTheDay();
    void escapeChoosesNothing();
    void pagingChoosesNothing();
    void eachOpeningStartsUnchosen();
};

void tst_frmCalendar::shape()
{
    frmCalendar dialog;
    QCOMPARE(dialog.objectName(), u"frmCalendar"_s);
    QCOMPARE(dialog.windowTitle(), QString());
    QVERIFY(dialog.windowFlags() & Qt::Tool);
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.calendar()->objectName(), u"cYear"_s);
    QCOMPARE(dialog.calendar()->minimumDate(), QDate(1753, 1, 1));
    QCOMPARE(dialog.calendar()->maximumDate(), QDate(9999, 12, 31));
    QVERIFY(!dialog.Selected());
}

void tst_frmCalendar::defaultDateWithinTheLimits_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("taken");

    QTest::newRow("an ordinary day") << QDate(2026, 12, 14) << true;
    // Both limits are themselves accepted, while the day before the lower one is not.
    QTest::newRow("31 December 9999, the zero date") << QDate(9999, 12, 31) << true;
    QTest::newRow("1 January 1753") << QDate(1753, 1, 1) << true;
    QTest::newRow("before 1753") << QDate(1752, 12, 31) << false;
}

void tst_frmCalendar::defaultDateWithinTheLimits()
{
    QFETCH(QDate, date);
    QFETCH(bool, taken);
    frmCalendar dialog;
    // A date outside the limits must leave the selection as it was, so the starting one is noted
    // here for the comparison.
    const QDate before = dialog.calendar()->selectedDate();
    dialog.setDefaultDate(QDateTime(date, QTime(10, 0)));
    QCOMPARE(dialog.calendar()->selectedDate(), taken ? date : before);
}

void tst_frmCalendar::enterChoosesTheDay()
{
    frmCalendar dialog;
    dialog.setDefaultDate(QDate(2026, 12, 14));
    dialog.setMaxDate(QDate(2026, 12, 31));
    QTimer::singleShot(0, &dialog, [&dialog] {
        // QCalendarWidget handles its keys in an inner table view that it doesn't expose, so the
        // view is looked up by type. Right moves from the 14th to the 15th, and Return chooses
        // that day.
        QTest::keyClick(dialog.calendar()->findChild<QTableView *>(), Qt::Key_Right);
        QTest::keyClick(dialog.calendar()->findChild<QTableView *>(), Qt::Key_Return);
    });
    dialog.exec();
    QVERIFY(dialog.Selected());
    QCOMPARE(dialog.SelectedDate(), QDate(2026, 12, 15));
}

void tst_frmCalendar::escapeChoosesNothing()
{
    frmCalendar dialog;
    QTimer::singleShot(0, &dialog, [&dialog] {
        QTest::keyClick(dialog.calendar()->findChild<QTableView *>(), Qt::Key_Escape);
    });
    dialog.exec();
    QVERIFY(!dialog.Selected());
}

void tst_frmCalendar::pagingChoosesNothing()
{
    frmCalendar dialog;
    dialog.setDefaultDate(QDate(2026, 12, 14));
    // Shown without exec(), since turning the page is expected to leave the dialog open and
    // nothing here would end a modal loop.
    dialog.show();
    dialog.calendar()->showNextMonth();
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.Selected());
}

void tst_frmCalendar::eachOpeningStartsUnchosen()
{
    for (int opening = 0; opening < 2; ++opening) {
        frmCalendar dialog;
        QVERIFY(!dialog.Selected());
        QTimer::singleShot(0, &dialog, [&dialog] {
            // No default date is set, so Return alone chooses the day the calendar starts on.
            QTest::keyClick(dialog.calendar()->findChild<QTableView *>(), Qt::Key_Return);
        });
        dialog.exec();
        QVERIFY(dialog.Selected());
    }
}

QTEST_MAIN(tst_frmCalendar)
#include "tst_frmcalendar.moc"
