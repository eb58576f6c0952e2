// SPDX-License-Identifier: GPL-2.0-or-later
#include "schedule/appointmentpattern.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

// The dates of a weekly repeat pattern and the grid's appointment text.
class tst_AppointmentPattern : public QObject
{
    Q_OBJECT

private slots:
    void dates_data();
    void dates();
    void rowsCarryTheWorkingAppointment();
    void appointmentText();
};

using Days = std::array<bool, 6>;
// Lets the array travel through addColumn() and QFETCH. The alias is needed because the comma in
// std::array<bool, 6> would split the macro's argument in two.
Q_DECLARE_METATYPE(Days)

void tst_AppointmentPattern::dates_data()
{
    QTest::addColumn<QDateTime>("apt");
    QTest::addColumn<Days>("days"); // Monday to Saturday
    QTest::addColumn<int>("frequency"); // list position
    QTest::addColumn<int>("visits");
    QTest::addColumn<QList<QDate>>("expected");
    const QTime ten(10, 0);
    // The Monday of the first week, 14 December, is already past and is skipped. Two weeks on come
    // Monday 28 and Wednesday 30, which makes three: visits counts appointments, not weeks.
    QTest::newRow("Wednesday: Monday and Wednesday every 2 weeks, 3 visits")
        << QDateTime(QDate(2026, 12, 16), ten) << Days { true, false, true, false, false, false }
        << 1 << 3 << QList<QDate> { { 2026, 12, 16 }, { 2026, 12, 28 }, { 2026, 12, 30 } };
    // Sunday has no place among the six days, so the start date itself cannot be a visit.
    QTest::newRow("Sunday: Monday, 1 visit is the next day")
        << QDateTime(QDate(2026, 12, 20), ten) << Days { true, false, false, false, false, false }
        << 0 << 1 << QList<QDate> { { 2026, 12, 21 } };
    QTest::newRow("Saturday: only Saturday starts with the day itself")
        << QDateTime(QDate(2026, 12, 19), ten) << Days { false, false, false, false, false, true }
        << 0 << 2 << QList<QDate> { { 2026, 12, 19 }, { 2026, 12, 26 } };
    // Position 5 of the list means 8 weeks: 56 days after 16 December is 10 February.
    QTest::newRow("every 8 weeks, across a year")
        << QDateTime(QDate(2026, 12, 16), ten) << Days { false, false, true, false, false, false }
        << 5 << 2 << QList<QDate> { { 2026, 12, 16 }, { 2027, 2, 10 } };
    // Days {} is all false. The list must come back empty although 3 visits are asked for, so a
    // search for the next checked day has to end without one.
    QTest::newRow("no day checked: none")
        << QDateTime(QDate(2026, 12, 16), ten) << Days {} << 0 << 3 << QList<QDate> {};
    // The clocks go back on 1 November 2026: the next week's visit keeps
    // its time of day, not its distance in hours.
    const QTimeZone newYork("America/New_York");
    // From 10:00 on 28 October to 10:00 on 4 November is 169 hours here; adding 7 times 24 hours
    // would give 9:00.
    QTest::newRow("weekly across the end of daylight-saving time")
        << QDateTime(QDate(2026, 10, 28), ten, newYork)
        << Days { false, false, true, false, false, false } << 0 << 2
        << QList<QDate> { { 2026, 10, 28 }, { 2026, 11, 4 } };
}

void tst_AppointmentPattern::dates()
{
    QFETCH(QDateTime, apt);
    QFETCH(Days, days);
    QFETCH(int, frequency);
    QFETCH(int, visits);
    QFETCH(QList<QDate>, expected);
    // Without the zone's data the date and time built from it is invalid, and the row is skipped
    // instead of failing.
    if (!apt.isValid())
        QSKIP("The time zone of this row is not installed.");
    AppointmentRecord working;
    working.Apt = apt;
    // The list position is turned into weeks first, since create() takes weeks. The 2 slots and
    // the remark have no part in the dates.
    const QList<AppointmentRecord> list = AppointmentPattern::create(
        working, days, AppointmentPattern::frequencyWeeks(frequency), visits, 2, u"r"_s);
    QList<QDate> dates;
    for (const AppointmentRecord &appointment : list) {
        dates.append(appointment.Apt.date());
        QCOMPARE(appointment.Apt.time(), apt.time());
    }
    // Comparing whole lists also checks the number of visits and their order.
    QCOMPARE(dates, expected);
}

void tst_AppointmentPattern::rowsCarryTheWorkingAppointment()
{
    AppointmentRecord working;
    working.Apt = QDateTime(QDate(2026, 12, 16), QTime(9, 30));
    working.Chart = u"2026-00001"_s;
    working.Name = u"Lydia"_s;
    working.Provider = u"AQ"_s;
    // Set to something other than 0 so that the check below means something: a plain copy of the
    // working record would bring 55 along.
    working.RecordID = 55;
    // A line other than the first, to show that a plan line keeps its position in the created
    // appointment.
    working.PlanLines[3].ID = u"12"_s;
    working.PlanLines[3].Status = u"A"_s;
    const QList<AppointmentRecord> list = AppointmentPattern::create(
        working, { false, false, true, false, false, false }, 1, 1, 3, u"Adjust"_s);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].Chart, working.Chart);
    QCOMPARE(list[0].Name, working.Name);
    QCOMPARE(list[0].Provider, working.Provider);
    QCOMPARE(list[0].RecordID, 0);
    // The slots and the remark come from the arguments; the working record sets neither.
    QCOMPARE(list[0].Slot, 3);
    QCOMPARE(list[0].Remarks, u"Adjust"_s);
    QCOMPARE(list[0].PlanLines[3].ID, u"12"_s);
    // Six texts for the list positions 0 to 5, the range dates_data() draws on.
    QCOMPARE(AppointmentPattern::frequencyTexts().size(), 6);
}

void tst_AppointmentPattern::appointmentText()
{
    QCOMPARE(AppointmentPattern::appointmentText(QDateTime(QDate(2028, 3, 7), QTime(9, 30))),
        u"09:30 07, Mar (Tue)"_s);
    // The clock has 12 hours and no am or pm, so 14:05 reads 02:05.
    QCOMPARE(AppointmentPattern::appointmentText(QDateTime(QDate(2026, 12, 16), QTime(14, 5))),
        u"02:05 16, Dec (Wed)"_s);
}

QTEST_MAIN(tst_AppointmentPattern)
#include "tst_appointmentpattern.moc"
