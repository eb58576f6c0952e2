// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/clock/clock.h"
#include "platform/widgets/nullabledateedit.h"
#include "platform/widgets/nullabletimeedit.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// The date and time pickers with a "no date" state: what they show, what
// they give back, and how the user leaves and reaches the empty state.
class tst_NullableDateEdit : public QObject
{
    Q_OBJECT

private slots:
    void init() { Clock::setNow(QDateTime(QDate(2026, 3, 2), QTime(10, 15))); }
    void cleanup() { Clock::reset(); }

    void startsEmpty();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void deleteEmptiesAndAnnouncesOnce();
    void typingIntoAnEmptyPickerStartsToday();
    void typingIntoAnEmptyTimePickerKeepsDayZero();
    void theCalendarOfAnEmptyPickerOpensOnToday();
};

void tst_NullableDateEdit::startsEmpty()
{
    NullableDateEdit date;
    NullableTimeEdit time;
    QVERIFY(date.isNull());
    QVERIFY(time.isNull());
    QVERIFY(!date.value().isValid());
    QCOMPARE(date.text(), u" "_s);
    QCOMPARE(time.text(), u" "_s);
    QVERIFY(date.calendarPopup());
}

void tst_NullableDateEdit::valuesRoundTrip_data()
{
    QTest::addColumn<bool>("timePicker");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QVariant>("value");
    const QDateTime ides(QDate(2024, 3, 15), QTime(0, 0));
    const QDateTime half(QDate(1899, 12, 30), QTime(14, 30, 5));
    QTest::newRow("a date") << false << QVariant(ides) << u"03/15/2024"_s << QVariant(ides);
    QTest::newRow("Null") << false << QVariant() << u" "_s << QVariant();
    QTest::newRow("an invalid date") << false << QVariant(QDateTime()) << u" "_s << QVariant();
    QTest::newRow("a date as text")
        << false << QVariant(u"2024-03-15T00:00:00"_s) << u"03/15/2024"_s << QVariant(ides);
    QTest::newRow("a time") << true << QVariant(half) << u"2:30:05 PM"_s << QVariant(half);
    QTest::newRow("midnight is a time, not Null")
        << true << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))) << u"12:00:00 AM"_s
        << QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    QTest::newRow("a time keeps its stored day")
        << true << QVariant(QDateTime(QDate(2025, 1, 4), QTime(8, 0))) << u"8:00:00 AM"_s
        << QVariant(QDateTime(QDate(2025, 1, 4), QTime(8, 0)));
}

void tst_NullableDateEdit::valuesRoundTrip()
{
    QFETCH(bool, timePicker);
    QFETCH(QVariant, given);
    QFETCH(QString, shown);
    QFETCH(QVariant, value);
    NullableDateEdit date;
    NullableTimeEdit time;
    NullableDateTimeEdit &picker = timePicker ? static_cast<NullableDateTimeEdit &>(time) : date;
    // A value shown before is replaced, Null included.
    picker.setValue(QDateTime(QDate(2020, 1, 2), QTime(3, 4)));
    picker.setValue(given);
    QCOMPARE(picker.text(), shown);
    QCOMPARE(picker.value().isNull(), value.isNull());
    if (!value.isNull())
        QCOMPARE(picker.value().toDateTime(), value.toDateTime());
    // The user property is the value: what bindings read.
    QCOMPARE(picker.metaObject()->userProperty().name(), "value");
    QCOMPARE(picker.metaObject()->userProperty().read(&picker).isNull(), value.isNull());
}

void tst_NullableDateEdit::deleteEmptiesAndAnnouncesOnce()
{
    NullableDateEdit date;
    date.setValue(QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    QSignalSpy changes(&date, &NullableDateTimeEdit::valueChanged);
    QTest::keyClick(&date, Qt::Key_Delete);
    QVERIFY(date.isNull());
    QCOMPARE(date.text(), u" "_s);
    QCOMPARE(changes.count(), 1);
    QVERIFY(changes.at(0).at(0).isNull());
    QTest::keyClick(&date, Qt::Key_Delete);
    QCOMPARE(changes.count(), 1);
}

void tst_NullableDateEdit::typingIntoAnEmptyPickerStartsToday()
{
    NullableDateEdit date;
    QSignalSpy changes(&date, &NullableDateTimeEdit::valueChanged);
    QTest::keyClick(&date, Qt::Key_Up);
    QVERIFY(!date.isNull());
    // Up steps a section of today's date.
    QVERIFY(qAbs(date.value().toDateTime().date().daysTo(QDate(2026, 3, 2))) <= 366);
    QVERIFY(changes.count() >= 1);
}

void tst_NullableDateEdit::typingIntoAnEmptyTimePickerKeepsDayZero()
{
    NullableTimeEdit time;
    time.setFocus();
    QTest::keyClick(&time, Qt::Key_Up);
    QVERIFY(!time.isNull());
    QCOMPARE(time.value().toDateTime().date(), NullableDateTimeEdit::timeBaseDate());
}

void tst_NullableDateEdit::theCalendarOfAnEmptyPickerOpensOnToday()
{
    NullableDateEdit date;
    date.resize(160, 28);
    date.show();
    QVERIFY(QTest::qWaitForWindowExposed(&date));
    // A click on the arrow opens the calendar.
    QTest::mouseClick(&date, Qt::LeftButton, {}, QPoint(date.width() - 6, date.height() / 2));
    QCalendarWidget *calendar = date.calendarWidget();
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->yearShown(), 2026);
    QCOMPARE(calendar->monthShown(), 3);
    // Closing it without a pick leaves the picker empty.
    QTest::keyClick(calendar, Qt::Key_Escape);
    QVERIFY(date.isNull());
}

QTEST_MAIN(tst_NullableDateEdit)
#include "tst_widgets_nullabledateedit.moc"
