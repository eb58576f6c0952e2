// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesktestsession.h"

#include "platform/db/database.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"
#include "schedule/appointmentcells.h"
#include "schedule/appointmentday.h"
#include "schedule/appointmentdaymodel.h"
#include "schedule/appointmenthistory.h"
#include "schedule/savedgridpositions.h"

#include <QFontMetrics>
#include <QTest>

using namespace Qt::StringLiterals;
using AppointmentDay::ScheduleInterval;

// Checks the appointment book at three levels: functions over rows held in memory, reads from a
// real database, and the model and saved positions built on those. The in-memory tests are
// data-driven, so BookRow and ScheduleInterval are registered as metatypes to pass through QFETCH.
// The database tests insert their rows through addTemplate and addAppointment, then read them back
// with the schedule code. Each test gets its own session from init(), while the settings folder is
// shared by the whole run. Built days are compared as short strings made by described(), so a
// failure shows the row that differs.
Q_DECLARE_METATYPE(BookRow)
Q_DECLARE_METATYPE(ScheduleInterval)

// The appointment book's rows as functions: the day's merge of template and
// appointments, the time groups and their carry-over, blackout ranges, the
// selection kinds, the cells and styles of both views, the reads of the day
// and of a patient's history on both engines, and the saved grid positions.
class tst_AppointmentDay : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void merge_data();
    void merge();
    void blackoutRanges_data();
    void blackoutRanges();
    void selectionKinds_data();
    void selectionKinds();

    void statusWordsFollowTheClock_data();
    void statusWordsFollowTheClock();
    void dayCellsAndStyles_data();
    void dayCellsAndStyles();
    void timesOnTheTwelveHourClock_data();
    void timesOnTheTwelveHourClock();
    void historyCells();
    void planText();

    void dayReadListsByDayAndStatus();
    void dayReadTakesNullsAsEmpty();
    void dayReadStopsAfterTheLimit();
    void templateReadOfTheWeekday();
    void historyReadsExactlyTheChartNewestFirst();
    void historyOfManyRows();
    void modelListsTheActiveProviders();
    void modelKeepsItsViewWhenAReadFails();
    void modelRangesOfASelection();

    void savedPositions_data();
    void savedPositions();
    void positionsKeptApart();

private:
    // Valid between init() and cleanup() only, because it goes through the session those two make
    // and drop.
    Db::Database &db() { return m_session->db(); }
    void addTemplate(const QString &provider, int dayCode, const QTime &time, int slot);
    qint32 addAppointment(const QString &chart, const QDateTime &apt, const QString &provider,
        int status = 0, int slot = 1, const QVariant &remarks = QVariant());

    // Made anew for each test and each data row, so rows added or tables dropped by one do not
    // reach the next.
    std::unique_ptr<FrontDeskTestSession> m_session;
    // One folder for the whole run: cleanup() does not empty it, so settings saved by one test or
    // data row are still there for the next. The saved-position tests depend on this order.
    QTemporaryDir m_settings;
};

namespace {

ScheduleInterval interval(const QString &time, const QString &provider, int slot = 1)
{
    // The struct takes provider, slot, time, while the helper takes the time first so that the
    // data tables read like the book.
    return ScheduleInterval { provider, slot, time };
}

// An appointment as a read would hand it to the merge. SlotsUsed starts as the appointment's own
// slot count, and the grouping then adds what shares its time or is carried into it. The chart
// doubles as the name, so the patient cell can be checked against it.
BookRow appointment(const QString &time, const QString &provider, int slotCount = 1, int status = 0,
    const QString &chart = u"C-1"_s)
{
    BookRow row;
    row.TimeText = time;
    row.Provider = provider;
    row.AptSlots = slotCount;
    row.SlotsUsed = slotCount;
    row.Status = status;
    row.Chart = chart;
    row.Name = chart;
    // Any non-zero id will do: it is what tells an appointment from a template row, for example in
    // described().
    row.RecordID = 1;
    return row;
}

// "09:00 AQ A 1/2": time, provider, A(ppointment) or T(emplate), "+" when
// the row shares its group's slot, then Slot/SlotsUsed.
QStringList described(const QVector<BookRow> &rows)
{
    QStringList lines;
    for (const BookRow &row : rows) {
        // Slot is what the template offers at that time and SlotsUsed what is booked against it,
        // so "1/2" is one booking too many. SharesSlot is tested against zero because it is a
        // number, set to -1 by the tests below, not a bool.
        lines.append(u"%1 %2 %3%4 %5/%6"_s
                         .arg(row.TimeText, row.Provider, row.RecordID != 0 ? u"A"_s : u"T"_s,
                             row.SharesSlot ? u"+"_s : QString())
                         .arg(row.Slot)
                         .arg(row.SlotsUsed));
    }
    return lines;
}

// The order gives each provider's position in a time group. ZZ and YY, used in one of the merge
// rows, are left out on purpose.
const QStringList Providers { u"AQ"_s, u"MF"_s };

} // namespace

// Runs before each test and, as QTest does it, before each data row too. The settings are pointed
// at the temporary folder first, so nothing here touches the settings of the user running the
// tests.
void tst_AppointmentDay::init()
{
    Settings::setFolder(m_settings.path());
    m_session = std::make_unique<FrontDeskTestSession>();
    FRONTDESK_REQUIRE_SESSION(*m_session);
}

void tst_AppointmentDay::cleanup()
{
    // The session goes first, while the settings still point at the temporary folder, and the
    // folder is put back after it.
    m_session.reset();
    Settings::setFolder(QString());
}

// Adds one bookable time to a provider's weekly template. dayCode counts from Sunday as 1, so
// Monday is 2 and Tuesday 3, unlike QDate::dayOfWeek(), where Monday is 1.
void tst_AppointmentDay::addTemplate(
    const QString &provider, int dayCode, const QTime &time, int slot)
{
    // The time of day is stored as a date-time on 30 December 1899, day zero of OLE dates, so the
    // date part carries no meaning.
    db().execute(u"INSERT INTO \"tblProviderSchedule\" (\"Provider\", \"DayCode\", \"Time\", "
                 "\"Slot\") VALUES (?, ?, ?, ?)"_s,
        { provider, dayCode, QDateTime(QDate(1899, 12, 30), time), slot });
}

// Adds an appointment and returns its record id. The slot argument is the number of slots the
// appointment takes: the day's read hands it back as AptSlots, the history's read as Slot. Without
// remarks the column is stored as Null, which the reads must turn into an empty string.
qint32 tst_AppointmentDay::addAppointment(const QString &chart, const QDateTime &apt,
    const QString &provider, int status, int slot, const QVariant &remarks)
{
    db().execute(u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", \"Apt\", \"Slot\", "
                 "\"Provider\", \"Status\", \"Remarks\") VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
        { chart, chart, apt, slot, provider, status, remarks });
    // The highest id is the row just inserted, as long as ids ascend and no other connection adds
    // appointments in between.
    return m_session->value(u"SELECT MAX(\"RecordID\") FROM \"tblAppointment\""_s).toInt();
}

void tst_AppointmentDay::merge_data()
{
    QTest::addColumn<QVector<ScheduleInterval>>("intervals");
    QTest::addColumn<QVector<BookRow>>("appointments");
    QTest::addColumn<QStringList>("expected");

    // With no template the capacity is 0, so each booking is over it and is carried on: 09:00 uses
    // 1 of 0 and passes 1 to 10:00, which then shows its own 1 plus 1, that is 2.
    QTest::newRow("a day without template rows lists the appointments, slot 0")
        << QVector<ScheduleInterval> {}
        << QVector<BookRow> { appointment(u"09:00"_s, u"AQ"_s), appointment(u"10:00"_s, u"AQ"_s) }
        << QStringList { u"09:00 AQ A 0/1"_s, u"10:00 AQ A 0/2"_s };
    QTest::newRow("appointments after the last template time come last, slot 0")
        << QVector<ScheduleInterval> { interval(u"09:00"_s, u"AQ"_s),
               interval(u"09:15"_s, u"AQ"_s) }
        << QVector<BookRow> { appointment(u"10:00"_s, u"AQ"_s) }
        << QStringList { u"09:00 AQ T 1/0"_s, u"09:15 AQ T 1/0"_s, u"10:00 AQ A 0/1"_s };
    // The row at 09:10 has no template time and so a capacity of 0. Its one slot is carried into
    // 09:15, which reads 1/1 although nobody is booked there.
    QTest::newRow("09:10 between 09:00 and 09:15 gets its own row")
        << QVector<ScheduleInterval> { interval(u"09:00"_s, u"AQ"_s),
               interval(u"09:15"_s, u"AQ"_s) }
        << QVector<BookRow> { appointment(u"09:10"_s, u"AQ"_s) }
        << QStringList { u"09:00 AQ T 1/0"_s, u"09:10 AQ A 0/1"_s, u"09:15 AQ T 1/1"_s };
    // The first row of a group carries the total, 2, and the row sharing the slot keeps its own 1.
    // The group is 2 - 1 = 1 over its capacity, and that 1 fills 09:15.
    QTest::newRow("two at 09:00 share the slot and carry one into 09:15")
        << QVector<ScheduleInterval> { interval(u"09:00"_s, u"AQ"_s),
               interval(u"09:15"_s, u"AQ"_s) }
        << QVector<BookRow> { appointment(u"09:00"_s, u"AQ"_s), appointment(u"09:00"_s, u"AQ"_s) }
        << QStringList { u"09:00 AQ A 1/2"_s, u"09:00 AQ A+ 1/1"_s, u"09:15 AQ T 1/1"_s };
    // The template row is dropped for AQ at 09:00 because the appointment takes its place and its
    // capacity of 1. MF's row at the same time stays, with its own capacity of 2 and nothing used.
    QTest::newRow("a booked time hides its provider's template row, not another's")
        << QVector<ScheduleInterval> { interval(u"09:00"_s, u"AQ"_s),
               interval(u"09:00"_s, u"MF"_s, 2) }
        << QVector<BookRow> { appointment(u"09:00"_s, u"AQ"_s) }
        << QStringList { u"09:00 AQ A 1/1"_s, u"09:00 MF T 2/0"_s };
    // The appointment takes MF's capacity of 2, not AQ's 3. It also comes before the open AQ row
    // of the same time, although AQ stands first in Providers.
    QTest::newRow("the other provider's slots are not the appointment's")
        << QVector<ScheduleInterval> { interval(u"09:00"_s, u"AQ"_s, 3),
               interval(u"09:00"_s, u"MF"_s, 2) }
        << QVector<BookRow> { appointment(u"09:00"_s, u"MF"_s) }
        << QStringList { u"09:00 MF A 2/1"_s, u"09:00 AQ T 3/0"_s };
    // The excess shrinks by one slot each quarter: 3 used of 1 leaves 2, 2 of 1 leaves 1, 1 of 1
    // leaves 0, so 09:45 is free again.
    QTest::newRow("3 slots at 09:00 carry over 1-slot quarters")
        << QVector<ScheduleInterval> { interval(u"09:00"_s, u"AQ"_s), interval(u"09:15"_s, u"AQ"_s),
               interval(u"09:30"_s, u"AQ"_s), interval(u"09:45"_s, u"AQ"_s) }
        << QVector<BookRow> { appointment(u"09:00"_s, u"AQ"_s, 3) }
        << QStringList { u"09:00 AQ A 1/3"_s, u"09:15 AQ T 1/2"_s, u"09:30 AQ T 1/1"_s,
               u"09:45 AQ T 1/0"_s };
    // AQ is one slot over at 09:00. The MF row in between stays at 0 and AQ's next row takes the
    // 1, even though it is two hours later: the carry follows the provider's rows, not the clock.
    QTest::newRow("the carry goes to the provider's next group, past the others")
        << QVector<ScheduleInterval> { interval(u"09:00"_s, u"AQ"_s), interval(u"09:00"_s, u"MF"_s),
               interval(u"11:00"_s, u"AQ"_s) }
        << QVector<BookRow> { appointment(u"09:00"_s, u"AQ"_s, 2) }
        << QStringList { u"09:00 AQ A 1/2"_s, u"09:00 MF T 1/0"_s, u"11:00 AQ T 1/1"_s };
    // Neither ZZ nor YY is in Providers. Their rows must still be listed and grouped rather than
    // dropped or read outside the list.
    QTest::newRow("an unlisted provider shares the position of all unlisted ones")
        << QVector<ScheduleInterval> { interval(u"09:00"_s, u"ZZ"_s),
               interval(u"09:30"_s, u"YY"_s) }
        << QVector<BookRow> { appointment(u"10:00"_s, u"ZZ"_s) }
        << QStringList { u"09:00 ZZ T 1/0"_s, u"09:30 YY T 1/0"_s, u"10:00 ZZ A 0/1"_s };
}

void tst_AppointmentDay::merge()
{
    QFETCH(QVector<ScheduleInterval>, intervals);
    QFETCH(QVector<BookRow>, appointments);
    QFETCH(QStringList, expected);
    // merge() puts template and appointments in one list, and groupSlots() then works on that list
    // in place. The expected lines describe the result of both, so a failure may come from either
    // step.
    QVector<BookRow> rows = AppointmentDay::merge(intervals, appointments, Providers);
    AppointmentDay::groupSlots(rows, Providers);
    QCOMPARE(described(rows), expected);
}

void tst_AppointmentDay::blackoutRanges_data()
{
    QTest::addColumn<QVector<BookRow>>("rows");
    QTest::addColumn<QList<bool>>("inBlackout");

    // A blackout is stored as appointments of status 99: one row where it starts and one, with
    // BlackoutEnd set, where it ends. Status 100 is the same row switched off.
    BookRow start = appointment(u"12:00"_s, u"AQ"_s, 1, 99, u"%%Blackout"_s);
    BookRow end = appointment(u"13:00"_s, u"AQ"_s, 1, 99, u"%%Blackout"_s);
    end.BlackoutEnd = -1;
    // A row with BlackoutEnd set and no start before it is a whole blackout by itself.
    BookRow single = appointment(u"15:00"_s, u"AQ"_s, 1, 99, u"%%Blackout"_s);
    single.BlackoutEnd = -1;
    BookRow offStart = start;
    offStart.Status = 100;
    BookRow offEnd = end;
    offEnd.Status = 100;

    // The end row belongs to the range, so 13:00 is marked and 13:30 is not. Ranges are followed
    // per provider: the MF rows at 12:00 and 12:30 lie between AQ's start and end in the list and
    // stay unmarked.
    QTest::newRow("12:00-13:00 of one provider, the other's rows between stay out")
        << QVector<BookRow> { appointment(u"11:30"_s, u"AQ"_s), start,
               appointment(u"12:00"_s, u"MF"_s), appointment(u"12:30"_s, u"AQ"_s),
               appointment(u"12:30"_s, u"MF"_s), end, appointment(u"13:30"_s, u"AQ"_s) }
        << QList<bool> { false, true, false, true, false, true, false };
    QTest::newRow("a one-row blackout marks itself only") << QVector<BookRow> { single,
        appointment(u"15:30"_s, u"AQ"_s) } << QList<bool> { true, false };
    QTest::newRow("a switched-off range marks nothing") << QVector<BookRow> {
        offStart, appointment(u"12:30"_s, u"AQ"_s), offEnd, appointment(u"13:30"_s, u"AQ"_s)
    } << QList<bool> { false, false, false, false };
}

void tst_AppointmentDay::blackoutRanges()
{
    QFETCH(QVector<BookRow>, rows);
    QFETCH(QList<bool>, inBlackout);
    // Taken before the call, because markBlackouts() changes the rows in place. An ordinary
    // appointment inside a range must get the InBlackout flag without its status being turned into
    // 99.
    const QVector<BookRow> stored = rows;
    AppointmentDay::markBlackouts(rows, Providers);
    QList<bool> marked;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        marked.append(rows.at(r).InBlackout);
        QCOMPARE(rows.at(r).Status, stored.at(r).Status); // the stored status stays
    }
    QCOMPARE(marked, inBlackout);
}

// first and last say whether the first and the last selected row are blacked out. A single row is
// kind 1 whatever they say. From two rows on they decide: only the last gives 2, only the first 3,
// neither 4, and both 0, the same as no selection.
void tst_AppointmentDay::selectionKinds_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("last");
    QTest::addColumn<int>("kind");
    QTest::newRow("nothing selected") << 0 << false << false << 0;
    QTest::newRow("one row") << 1 << false << false << 1;
    QTest::newRow("a single blackout row") << 1 << true << true << 1;
    QTest::newRow("9:00-9:30, the 9:30 row blacked out") << 3 << false << true << 2;
    QTest::newRow("first end blacked out") << 2 << true << false << 3;
    QTest::newRow("neither end") << 4 << false << false << 4;
    QTest::newRow("both ends") << 2 << true << true << 0;
}

void tst_AppointmentDay::selectionKinds()
{
    QFETCH(int, count);
    QFETCH(bool, first);
    QFETCH(bool, last);
    QFETCH(int, kind);
    QCOMPARE(AppointmentDay::selectionKind(count, first, last), kind);
}

void tst_AppointmentDay::statusWordsFollowTheClock_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("overloaded");
    // The rows below step one second across each limit of an open appointment at 10:00. Each limit
    // still belongs to the state before it: 10:00:00 has no word, 10:15:00 is still DUE and
    // 11:00:00 still LATE.
    const QDate day(2026, 12, 14);
    QTest::newRow("10:00:00 not yet due")
        << 0 << QDateTime(day, QTime(10, 0)) << QString() << false;
    QTest::newRow("10:00:01") << 0 << QDateTime(day, QTime(10, 0, 1)) << u"DUE"_s << true;
    QTest::newRow("10:15:00") << 0 << QDateTime(day, QTime(10, 15)) << u"DUE"_s << true;
    QTest::newRow("10:15:01") << 0 << QDateTime(day, QTime(10, 15, 1)) << u"LATE"_s << true;
    QTest::newRow("11:00:00") << 0 << QDateTime(day, QTime(11, 0)) << u"LATE"_s << true;
    QTest::newRow("11:00:01") << 0 << QDateTime(day, QTime(11, 0, 1)) << u"OPEN"_s << true;
    // The word OPEN stays, but the overloaded style ends once more than 24 hours have passed:
    // exactly one day later it is still there, a second after that it is gone.
    QTest::newRow("next day 10:00:00")
        << 0 << QDateTime(day.addDays(1), QTime(10, 0)) << u"OPEN"_s << true;
    QTest::newRow("next day 10:00:01")
        << 0 << QDateTime(day.addDays(1), QTime(10, 0, 1)) << u"OPEN"_s << false;
    QTest::newRow("kept") << 1 << QDateTime(day, QTime(12, 0)) << u"OK"_s << false;
    QTest::newRow("kept by the office") << 7 << QDateTime(day, QTime(12, 0)) << u"OK"_s << false;
    QTest::newRow("in") << 2 << QDateTime(day, QTime(12, 0)) << u"IN"_s << false;
    QTest::newRow("rescheduled") << 3 << QDateTime(day, QTime(12, 0)) << u"RESCH"_s << false;
    // Unlike an open appointment, a missed one keeps the overloaded style however long ago it was.
    QTest::newRow("missed, a year on")
        << 4 << QDateTime(day.addYears(1), QTime(12, 0)) << u"MISSED"_s << true;
    QTest::newRow("staff error") << 5 << QDateTime(day, QTime(12, 0)) << u"ERROR"_s << false;
    // Status 6 shows no word, whereas 1 and 7 both read OK.
    QTest::newRow("kept by hand: no word")
        << 6 << QDateTime(day, QTime(12, 0)) << QString() << false;
    QTest::newRow("blackout") << 99 << QDateTime(day, QTime(12, 0)) << QString() << false;
    QTest::newRow("switched-off blackout")
        << 100 << QDateTime(day, QTime(12, 0)) << QString() << false;
}

void tst_AppointmentDay::statusWordsFollowTheClock()
{
    QFETCH(int, status);
    QFETCH(QDateTime, now);
    QFETCH(QString, word);
    QFETCH(bool, overloaded);
    // The clock rules work from Apt, so the row needs the full date and time. TimeText alone is
    // just what the time cell shows.
    BookRow row = appointment(u"10:00"_s, u"AQ"_s, 1, status);
    row.Apt = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
    row.Slot = 1;
    const QStringList cells = AppointmentCells::historyCells(row, now, {});
    QCOMPARE(cells.at(AppointmentCells::SlotStatusColumn), word);
    QCOMPARE(AppointmentCells::historyStyles(row, now).at(AppointmentCells::SlotStatusColumn),
        overloaded ? AppointmentCells::Overloaded : QString());
}

void tst_AppointmentDay::timesOnTheTwelveHourClock_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("shown");
    // The shown time has no a.m. or p.m., so midnight and noon both read 12 and 13:45 becomes
    // 01:45. Hours keep two digits.
    QTest::newRow("midnight") << u"00:00"_s << u"12:00"_s;
    QTest::newRow("morning") << u"08:05"_s << u"08:05"_s;
    QTest::newRow("noon") << u"12:30"_s << u"12:30"_s;
    QTest::newRow("afternoon") << u"13:45"_s << u"01:45"_s;
    QTest::newRow("last minute") << u"23:59"_s << u"11:59"_s;
    QTest::newRow("seconds are not read") << u"14:30:59"_s << u"02:30"_s;
    // Text that is not a valid time gives an empty string, not an error, and 24:00 is not taken as
    // midnight.
    QTest::newRow("no hour 24") << u"24:00"_s << QString();
    QTest::newRow("no minute 60") << u"10:60"_s << QString();
    QTest::newRow("not a time") << u"ab:cd"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void tst_AppointmentDay::timesOnTheTwelveHourClock()
{
    QFETCH(QString, time);
    QFETCH(QString, shown);
    QCOMPARE(AppointmentCells::twelveHourTime(time), shown);
}

void tst_AppointmentDay::dayCellsAndStyles_data()
{
    QTest::addColumn<BookRow>("row");
    QTest::addColumn<QDate>("viewDate");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("styles");
    const QDate today(2026, 12, 14);
    const QString O = AppointmentCells::Overloaded;
    const QString B = AppointmentCells::Blackout;

    // The cells are provider, time, free slots, slots of the appointment, patient and plan. Free
    // slots are Slot minus SlotsUsed, and a negative number is shown in parentheses: 2 - 3 = -1
    // gives (1).
    BookRow overbooked = appointment(u"09:00"_s, u"AQ"_s);
    overbooked.Slot = 2;
    overbooked.SlotsUsed = 3;
    QTest::newRow("2 slots and 3 bookings show (1), overloaded")
        << overbooked << today
        << QStringList { u"AQ"_s, u"09:00"_s, u"(1)"_s, u"1"_s, u"C-1"_s, QString() }
        << QStringList { QString(), QString(), O, QString(), QString(), QString() };
    // Once the viewed day is before today the free-slot cell holds the word History in place of a
    // number, so the same overbooked row loses its style as well.
    QTest::newRow("a past day reads History, never overloaded")
        << overbooked << today.addDays(-1)
        << QStringList { u"AQ"_s, u"09:00"_s, u"History"_s, u"1"_s, u"C-1"_s, QString() }
        << QStringList { QString(), QString(), QString(), QString(), QString(), QString() };
    // The group's first row already shows provider, time and free slots. This row has 1 used of 0
    // but must not be styled as overloaded, since its free-slot cell is blank.
    BookRow second = appointment(u"14:30"_s, u"AQ"_s);
    second.SharesSlot = -1;
    QTest::newRow("a row sharing the slot shows slot, patient and plan only")
        << second << today
        << QStringList { QString(), QString(), QString(), u"1"_s, u"C-1"_s, QString() }
        << QStringList { QString(), QString(), QString(), QString(), QString(), QString() };
    BookRow open;
    open.TimeText = u"14:30"_s;
    open.Provider = u"MF"_s;
    open.Slot = 1;
    QTest::newRow("an open template time after noon, on the 12-hour clock")
        << open << today.addDays(3)
        << QStringList { u"MF"_s, u"02:30"_s, u"1"_s, QString(), QString(), QString() }
        << QStringList { QString(), QString(), QString(), QString(), QString(), QString() };
    // Slots, patient and remarks are all set here, so the blank cells show that status 6 hides
    // them and not that there was nothing to show. 00:30 also checks midnight's hour in the cell.
    BookRow kept = appointment(u"00:30"_s, u"AQ"_s, 1, 6);
    kept.Remarks = u"Walk-in"_s;
    QTest::newRow("a kept-by-hand row heading its time shows only the time")
        << kept << today.addDays(-7)
        << QStringList { u"AQ"_s, u"12:30"_s, u"History"_s, QString(), QString(), QString() }
        << QStringList { QString(), QString(), QString(), QString(), QString(), QString() };
    // With the time shown by the row above it, nothing is left for this row to show, yet it still
    // takes a line in the grid.
    kept.SharesSlot = -1;
    QTest::newRow("a kept-by-hand row sharing the time is blank")
        << kept << today.addDays(-7)
        << QStringList { QString(), QString(), QString(), QString(), QString(), QString() }
        << QStringList { QString(), QString(), QString(), QString(), QString(), QString() };
    // The row is overbooked too: the blackout style must win in the free-slot cell, which
    // otherwise would have the overloaded style.
    BookRow blacked = overbooked;
    blacked.InBlackout = true;
    QTest::newRow("a blacked-out row is styled in every cell")
        << blacked << today
        << QStringList { u"AQ"_s, u"09:00"_s, u"(1)"_s, u"1"_s, u"C-1"_s, QString() }
        << QStringList { B, B, B, B, B, B };
}

void tst_AppointmentDay::dayCellsAndStyles()
{
    QFETCH(BookRow, row);
    QFETCH(QDate, viewDate);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, styles);
    const QDate today(2026, 12, 14);
    // today is passed in and not read from the clock, so the choice between a number and History
    // depends on these two dates alone.
    QCOMPARE(AppointmentCells::dayCells(row, viewDate, today, {}), cells);
    QCOMPARE(AppointmentCells::dayStyles(row, viewDate, today), styles);
}

void tst_AppointmentDay::historyCells()
{
    BookRow row;
    row.Apt = QDateTime(QDate(2004, 1, 5), QTime(14, 5));
    // The history's time text holds weekday, date and a 12-hour time with a or p, because its rows
    // span many days. The day view's text is just hours and minutes.
    row.TimeText = AppointmentHistory::timeText(row.Apt);
    row.Provider = u"AQ"_s;
    row.Slot = 2;
    row.Status = 1;
    row.Name = u"Lydia"_s;
    QCOMPARE(row.TimeText, u"Mon 01-05-2004 02:05p"_s);
    QCOMPARE(AppointmentHistory::timeText(QDateTime(QDate(2004, 1, 5), QTime(2, 5))),
        u"Mon 01-05-2004 02:05a"_s);
    // The patient column stays empty: the history is one patient's.
    QCOMPARE(AppointmentCells::historyCells(row, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), {}),
        (QStringList {
            u"AQ"_s, u"Mon 01-05-2004 02:05p"_s, u"OK"_s, u"2"_s, QString(), QString() }));
    // Kept and resolved by hand: the row is there, with nothing in it.
    row.Status = 6;
    // Remarks are set so that the empty plan cell below proves the row is blanked by its status.
    row.Remarks = u"Walk-in"_s;
    QCOMPARE(AppointmentCells::historyCells(row, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), {}),
        (QStringList { QString(), QString(), QString(), QString(), QString(), QString() }));
}

void tst_AppointmentDay::planText()
{
    // Remarks come first, then the description of each plan id that is not empty, with ", " put in
    // wherever text already stands before it. PlanIDs 1 and 2 are empty and add nothing, while 404
    // is set but unknown and adds just the separator.
    BookRow row;
    row.Remarks = u"Re-exam"_s;
    row.PlanIDs[0] = u"12"_s;
    row.PlanIDs[3] = u"404"_s;
    const AppointmentCells::Descriptions descriptions { { u"12"_s, u"Adjustment"_s } };
    // An id that is not in the catalogue keeps its separator.
    QCOMPARE(AppointmentCells::planText(row, descriptions), u"Re-exam, Adjustment, "_s);
    // Without remarks the text starts with the description itself, with no separator in front.
    row.Remarks.clear();
    QCOMPARE(AppointmentCells::planText(row, descriptions), u"Adjustment, "_s);
}

// For today the read lists statuses 0 and 99, that is open appointments and blackouts in force.
// For a past day it lists every status, so the same ten rows are all read back a week earlier.
void tst_AppointmentDay::dayReadListsByDayAndStatus()
{
    const QDate today = Clock::today();
    const QDate past = today.addDays(-7);
    // Midnight belongs to the day; the next midnight does not.
    addAppointment(u"M-0"_s, QDateTime(today, QTime(0, 0)), u"AQ"_s);
    addAppointment(u"M-1"_s, QDateTime(today.addDays(1), QTime(0, 0)), u"AQ"_s);
    qint32 id = 0;
    for (const int status : { 0, 1, 2, 3, 4, 5, 6, 7, 99, 100 }) {
        id = addAppointment(u"S-%1"_s.arg(status), QDateTime(today, QTime(9, 0)), u"AQ"_s, status);
        // The same statuses a week earlier, so that the date alone makes the difference between
        // the two reads.
        addAppointment(u"S-%1"_s.arg(status), QDateTime(past, QTime(9, 0)), u"AQ"_s, status);
    }
    addAppointment(u"MF-1"_s, QDateTime(today, QTime(9, 0)), u"MF"_s);

    const auto charts = [](const QVector<BookRow> &rows) {
        QStringList found;
        for (const BookRow &row : rows)
            found.append(row.Chart);
        return found;
    };
    const auto todays = AppointmentDay::readAppointments(db(), u"AQ"_s, today, today);
    QCOMPARE(charts(todays.rows), (QStringList { u"M-0"_s, u"S-0"_s, u"S-99"_s }));
    const auto pastDay = AppointmentDay::readAppointments(db(), u"AQ"_s, past, today);
    QCOMPARE(pastDay.rows.size(), 10);
    // "*" stands for all providers. At equal times the AQ rows come before MF's, so MF-1 is last
    // although it is also at 09:00.
    const auto all = AppointmentDay::readAppointments(db(), u"*"_s, today, today);
    QCOMPARE(charts(all.rows), (QStringList { u"M-0"_s, u"S-0"_s, u"S-99"_s, u"MF-1"_s }));
    QCOMPARE(all.rows.at(1).TimeText, u"09:00"_s);
    QVERIFY(id > 0);
}

void tst_AppointmentDay::dayReadTakesNullsAsEmpty()
{
    const QDate today = Clock::today();
    // The first row has a name, remarks, a plan id and 2 slots. If a value were left over from the
    // row read before, it would turn up in the Null row that follows.
    addAppointment(u"F-1"_s, QDateTime(today, QTime(9, 0)), u"AQ"_s, 0, 2, u"First"_s);
    db().execute(u"UPDATE \"tblAppointment\" SET \"PlanID0\" = ? WHERE \"Chart\" = ?"_s,
        { u"12"_s, u"F-1"_s });
    db().execute(u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Apt\", \"Slot\", \"Provider\", "
                 "\"Status\", \"Name\", \"Remarks\", \"BlackoutEnd\") "
                 "VALUES (?, ?, NULL, ?, 0, NULL, NULL, NULL)"_s,
        { u"N-1"_s, QDateTime(today, QTime(9, 30)), u"AQ"_s });
    const auto read = AppointmentDay::readAppointments(db(), u"AQ"_s, today, today);
    QCOMPARE(read.rows.size(), 2);
    // Index 1 because the rows come by time: 09:00, then 09:30.
    const BookRow &nulls = read.rows.at(1);
    QCOMPARE(nulls.Chart, u"N-1"_s);
    QVERIFY(nulls.Name.isEmpty());
    QVERIFY(nulls.Remarks.isEmpty());
    QVERIFY(nulls.PlanIDs[0].isEmpty());
    QCOMPARE(nulls.AptSlots, 0);
    QCOMPARE(nulls.BlackoutEnd, 0);
}

void tst_AppointmentDay::dayReadStopsAfterTheLimit()
{
    const QDate today = Clock::today();
    // One transaction for all the inserts, which spares a commit for each of the 502 rows.
    m_session->workspace().beginTrans();
    // One appointment a minute from 08:00 puts the last, number 501, at 16:21, so that all of them
    // fall on the same day.
    for (int i = 0; i < 502; ++i)
        addAppointment(u"L-%1"_s.arg(i), QDateTime(today, QTime(8, 0).addSecs(i * 60)), u"AQ"_s);
    m_session->workspace().commitTrans();
    const auto read = AppointmentDay::readAppointments(db(), u"AQ"_s, today, today);
    QVERIFY(read.overLimit);
    // The limit is 500. The read takes one row more, which is how it knows there are more than it
    // may show, and leaves the 502nd unread.
    QCOMPARE(read.rows.size(), 501);

    // Removing two rows leaves exactly 500, which must count as within the limit.
    db().execute(
        u"DELETE FROM \"tblAppointment\" WHERE \"Chart\" IN (?, ?)"_s, { u"L-500"_s, u"L-501"_s });
    const auto atLimit = AppointmentDay::readAppointments(db(), u"AQ"_s, today, today);
    QVERIFY(!atLimit.overLimit);
    QCOMPARE(atLimit.rows.size(), 500);
}

void tst_AppointmentDay::templateReadOfTheWeekday()
{
    // 14 December 2026 is a Monday: day code 2.
    const QDate monday = Clock::today();
    // Guards the fixed clock: if the day were moved, the day codes below would no longer match it.
    QCOMPARE(monday.dayOfWeek(), 1);
    // Added out of order, and with rows for Tuesday and Sunday, so that the result shows both the
    // sorting by time, then provider, and the choice by weekday.
    addTemplate(u"AQ"_s, 2, QTime(9, 30), 1);
    addTemplate(u"MF"_s, 2, QTime(9, 0), 2);
    addTemplate(u"AQ"_s, 2, QTime(9, 0), 1);
    addTemplate(u"AQ"_s, 3, QTime(10, 0), 1);
    addTemplate(u"AQ"_s, 1, QTime(11, 0), 1);
    const auto times = [](const QVector<ScheduleInterval> &rows) {
        QStringList found;
        for (const ScheduleInterval &row : rows)
            found.append(row.Time + u' ' + row.Provider + u' ' + QString::number(row.Slot));
        return found;
    };
    QCOMPARE(times(AppointmentDay::readTemplate(db(), u"*"_s, monday).rows),
        (QStringList { u"09:00 AQ 1"_s, u"09:00 MF 2"_s, u"09:30 AQ 1"_s }));
    // The day before is a Sunday, code 1, which wraps round from Qt's 7.
    QCOMPARE(times(AppointmentDay::readTemplate(db(), u"AQ"_s, monday.addDays(-1)).rows),
        QStringList { u"11:00 AQ 1"_s });

    // The whole day built: the template with the appointment merged in.
    addAppointment(u"B-1"_s, QDateTime(monday, QTime(9, 0)), u"AQ"_s, 0, 2);
    // The 2-slot appointment takes the place of the 09:00 template row of 1 slot, and the slot
    // over is carried into 09:30, giving 1/2 and 1/1.
    const AppointmentDay::Built built
        = AppointmentDay::build(db(), u"AQ"_s, monday, monday, Providers);
    QCOMPARE(described(built.rows), (QStringList { u"09:00 AQ A 1/2"_s, u"09:30 AQ T 1/1"_s }));
}

void tst_AppointmentDay::historyReadsExactlyTheChartNewestFirst()
{
    const QString chart = u"2026-0001"_s;
    addAppointment(chart, QDateTime(QDate(2026, 5, 1), QTime(9, 0)), u"AQ"_s, 1);
    addAppointment(chart, QDateTime(QDate(2026, 6, 3), QTime(9, 0)), u"AQ"_s, 4, 1, u"Called"_s);
    addAppointment(chart, QDateTime(QDate(2027, 7, 10), QTime(9, 0)), u"MF"_s, 0, 2);
    // A chart that merely begins with the patient's is another patient.
    addAppointment(chart + u'2', QDateTime(QDate(2026, 6, 4), QTime(9, 0)), u"AQ"_s);
    // The other direction: the patient's chart begins with this one, which is again another
    // patient's.
    addAppointment(u"2026-000"_s, QDateTime(QDate(2026, 6, 5), QTime(9, 0)), u"AQ"_s);

    const QVector<BookRow> history = AppointmentHistory::read(db(), chart);
    QStringList seen;
    for (const BookRow &row : history)
        seen.append(row.Apt.date().toString(u"MM-dd"_s) + u' ' + QString::number(row.Status));
    // Appointments still to come are part of the history, and so the open one in 2027 heads the
    // list.
    QCOMPARE(seen, (QStringList { u"07-10 0"_s, u"06-03 4"_s, u"05-01 1"_s }));
    QCOMPARE(history.at(0).Slot, 2);
    QCOMPARE(history.at(0).TimeText, u"Sat 07-10-2027 09:00a"_s);
    QCOMPARE(history.at(1).Remarks, u"Called"_s);
    QVERIFY(history.at(2).Remarks.isEmpty()); // Null as empty
    QVERIFY(AppointmentHistory::read(db(), u"9999-9"_s).isEmpty());
}

void tst_AppointmentDay::historyOfManyRows()
{
    const QString chart = u"2026-0250"_s;
    m_session->workspace().beginTrans();
    const QDateTime first(QDate(2020, 1, 1), QTime(9, 0));
    // The statuses run through 0 to 7 and none is left out of the history. The rows are added
    // oldest first, so the first and last row read also prove the order is turned round.
    for (int i = 0; i < 250; ++i)
        addAppointment(chart, first.addDays(i), u"AQ"_s, i % 8);
    m_session->workspace().commitTrans();
    const QVector<BookRow> history = AppointmentHistory::read(db(), chart);
    QCOMPARE(history.size(), 250);
    QCOMPARE(history.constFirst().Apt, first.addDays(249));
    QCOMPARE(history.constLast().Apt, first);
}

void tst_AppointmentDay::modelListsTheActiveProviders()
{
    // Only "Active" itself, whatever the letter case of the others, by id.
    const QList<QStringList> providers { { u"MF"_s, u"Active"_s }, { u"AQ"_s, u"Active"_s },
        { u"ZZ"_s, u"Inactive"_s }, { u"BB"_s, u"active"_s }, { u"CC"_s, QString() } };
    for (const QStringList &provider : providers)
        db().execute(
            u"INSERT INTO \"tblProvider\" (\"ID\", \"Name\", \"Status\") VALUES (?, ?, ?)"_s,
            { provider.at(0),
                provider.at(0) == u"MF"_s ? QVariant() : QVariant(u"Dr. "_s + provider.at(0)),
                provider.at(1).isNull() ? QVariant() : QVariant(provider.at(1)) });
    AppointmentDayModel model;
    model.readProviders(db());
    QCOMPARE(model.providerIds(), (QStringList { u"AQ"_s, u"MF"_s }));
    QCOMPARE(model.providerName(0), u"Dr. AQ"_s);
    // MF has no name and reads as empty. Index 2 is past the last provider and reads the same, not
    // as an error.
    QCOMPARE(model.providerName(1), QString());
    QCOMPARE(model.providerName(2), QString());
    QCOMPARE(model.providerPosition(u"MF"_s), 1);
    // ZZ is in the table but inactive, so for the model it has no position.
    QCOMPARE(model.providerPosition(u"ZZ"_s), -1);
}

void tst_AppointmentDay::modelKeepsItsViewWhenAReadFails()
{
    const QDate monday = Clock::today();
    addTemplate(u"AQ"_s, 2, QTime(9, 0), 1);
    addTemplate(u"AQ"_s, 2, QTime(9, 30), 1);
    addAppointment(u"B-1"_s, QDateTime(monday, QTime(9, 0)), u"AQ"_s, 0, 2);
    addAppointment(u"B-1"_s, QDateTime(monday.addDays(-30), QTime(10, 0)), u"AQ"_s, 1);

    AppointmentDayModel model;
    // The history is read first so that the day read after it has to replace both the rows and the
    // view mode.
    model.readHistory(db(), u"B-1"_s);
    QCOMPARE(model.viewMode(), int(AppointmentDayModel::HistoryView));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.rows().at(0).Apt, QDateTime(monday, QTime(9, 0)));

    // The day is what the day's functions build, its bookmarks its indexes.
    model.readDay(db(), u"AQ"_s, monday, monday);
    QCOMPARE(model.viewMode(), int(AppointmentDayModel::DayView));
    QCOMPARE(model.viewDate(), monday);
    // readProviders() was not called, so the model has an empty provider list and build() must be
    // given the same to be comparable.
    QCOMPARE(described(model.rows()),
        described(AppointmentDay::build(db(), u"AQ"_s, monday, monday, {}).rows));
    // There are two rows, so bookmark 1 is the last valid one. Out-of-range bookmarks give a null
    // pointer, which callers have to check.
    QVERIFY(model.row(1) && !model.row(2) && !model.row(-1));

    // A day that cannot be read leaves the day shown before; a history,
    // nothing.
    const QStringList shown = described(model.rows());
    // Dropping the table forces the read to fail. The session's data folder is this test's own, so
    // later tests still find their tables.
    db().execute(u"DROP TABLE \"tblProviderSchedule\""_s);
    QVERIFY_THROWS_EXCEPTION(
        SpinologError, model.readDay(db(), u"AQ"_s, monday.addDays(7), monday));
    QCOMPARE(described(model.rows()), shown);
    // The date asked for was a week on: the view date has to stay with the rows on show, or the
    // old rows would appear under the new day.
    QCOMPARE(model.viewDate(), monday);
    db().execute(u"DROP TABLE \"tblAppointment\""_s);
    // A failed history does switch the view and empties it, so that another patient's rows or the
    // day's are not taken for this chart's history.
    QVERIFY_THROWS_EXCEPTION(SpinologError, model.readHistory(db(), u"B-1"_s));
    QCOMPARE(model.viewMode(), int(AppointmentDayModel::HistoryView));
    QVERIFY(model.isEmpty());
}

void tst_AppointmentDay::modelRangesOfASelection()
{
    const QDate monday = Clock::today();
    addTemplate(u"AQ"_s, 2, QTime(9, 0), 1);
    addTemplate(u"AQ"_s, 2, QTime(9, 30), 1);
    addTemplate(u"AQ"_s, 2, QTime(10, 0), 1);
    AppointmentDayModel model;
    model.readDay(db(), u"AQ"_s, monday, monday);
    QCOMPARE(model.rowCount(), 3);
    // A week after the day that was read, which shows that a range takes the hours from the rows
    // and the date from the argument.
    const QDate shownDay = monday.addDays(7);

    // A time range runs from the earliest slot to the latest on the day
    // given, however the rows were picked; a date range keeps the order.
    const AppointmentDayModel::Range times = model.range({ 2, 0 }, shownDay, false);
    QCOMPARE(times.start, QDateTime(shownDay, QTime(9, 0)));
    QCOMPARE(times.end, QDateTime(shownDay, QTime(10, 0)));
    QCOMPARE(times.kind, 4);
    QCOMPARE(model.range({ 1 }, shownDay, false).kind, 1);
    QCOMPARE(model.slotTime(1, shownDay), QDateTime(shownDay, QTime(9, 30)));
    // Three rows have bookmarks 0 to 2, so 3 gives an invalid time.
    QVERIFY(!model.slotTime(3, shownDay).isValid());
    // A bookmark outside the rows, or none, is no range.
    const AppointmentDayModel::Range outside = model.range({ 0, 3 }, shownDay, false);
    QVERIFY(!outside.start.isValid());
    QCOMPARE(outside.kind, 0);
    QCOMPARE(model.range({}, shownDay, true).kind, 0);

    // The widest name, measured once per name, never past the most.
    const QFont font;
    // Three open template rows have no names, so the width is 0.
    QCOMPARE(model.widestName(font, 1000), 0);
    const QString longName = u"Bartholomew Fitzwilliam-Okonkwo"_s;
    addAppointment(u"L-1"_s, QDateTime(monday, QTime(9, 0)), u"AQ"_s);
    addAppointment(u"S-1"_s, QDateTime(monday, QTime(9, 30)), u"AQ"_s);
    db().execute(u"UPDATE \"tblAppointment\" SET \"Name\" = ? WHERE \"Chart\" = ?"_s,
        { longName, u"L-1"_s });
    // The day is read again for the new names. The 0 measured before must not be kept.
    model.readDay(db(), u"AQ"_s, monday, monday);
    const int longest = QFontMetrics(font).horizontalAdvance(longName);
    QCOMPARE(model.widestName(font, 1000), longest);
    // The second argument is the most the width may be, in pixels, and it caps the same name at
    // 20.
    QCOMPARE(model.widestName(font, 20), 20);
}

void tst_AppointmentDay::savedPositions_data()
{
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("selectedRow");
    QTest::addColumn<int>("expectedFirst");
    QTest::addColumn<int>("expectedSelected");
    // Has to stay the first row: the settings folder is shared, so once a later row has saved its
    // values there is something to restore. The later rows overwrite the same two keys.
    QTest::newRow("nothing saved: the first row, nothing selected")
        << QString() << QString() << 0 << -1;
    QTest::newRow("saved") << u"12"_s << u"14"_s << 12 << 14;
    QTest::newRow("saved with nothing selected") << u"3"_s << u"-1"_s << 3 << -1;
    QTest::newRow("not a number") << u"x1"_s << u"two"_s << 0 << -1;
    // Row numbers count from 0, and the test restores into a grid of 20 rows. 19 is therefore the
    // last valid row, and 20 falls back as if nothing were saved.
    QTest::newRow("past the last row") << u"20"_s << u"20"_s << 0 << -1;
    QTest::newRow("the last row") << u"19"_s << u"19"_s << 19 << 19;
}

void tst_AppointmentDay::savedPositions()
{
    QFETCH(QString, firstRow);
    QFETCH(QString, selectedRow);
    QFETCH(int, expectedFirst);
    QFETCH(int, expectedSelected);
    const QDate day(2026, 12, 14);
    // An empty firstRow means that nothing is written at all, which is not the same as saving an
    // empty value.
    if (!firstRow.isEmpty()) {
        // Written straight to the settings, not through save(), so that values such as "x1" can be
        // put there. The section is the day as yyyyMMdd and the key ends in the provider.
        Settings::saveSetting(u"Tamberlinex"_s, u"20261214"_s, u"FirstRow~AQ"_s, firstRow);
        Settings::saveSetting(u"Tamberlinex"_s, u"20261214"_s, u"SelectedRow~AQ"_s, selectedRow);
    }
    const SavedGridPositions::Position position = SavedGridPositions::restore(u"AQ"_s, day, 20);
    QCOMPARE(position.firstRow, expectedFirst);
    QCOMPARE(position.selectedRow, expectedSelected);
}

void tst_AppointmentDay::positionsKeptApart()
{
    const QDate monday(2026, 12, 14);
    // Each save differs from the first in provider or day, so a key that left either out would
    // overwrite an earlier position. AQ's values from savedPositions() are replaced here.
    SavedGridPositions::save(u"AQ"_s, monday, { 5, 6 });
    SavedGridPositions::save(u"MF"_s, monday, { 7, -1 });
    SavedGridPositions::save(u"AQ"_s, monday.addDays(1), { 8, 9 });
    // An empty provider is saved under "*", the same mark the day's read uses for all providers.
    SavedGridPositions::save(QString(), monday, { 2, 3 });
    // Looks at the stored text itself, since save() and restore() could agree with each other on a
    // wrong key.
    QCOMPARE(Settings::getSetting(u"Tamberlinex"_s, u"20261214"_s, u"FirstRow~*"_s), u"2"_s);
    QCOMPARE(Settings::getSetting(u"Tamberlinex"_s, u"20261214"_s, u"SelectedRow~*"_s), u"3"_s);
    QCOMPARE(Settings::getSetting(u"Tamberlinex"_s, u"20261214"_s, u"SelectedRow~MF"_s), u"-1"_s);
    const auto restored = [](const QString &key, QDate day) {
        // 50 rows are more than any position saved here, so none is refused for being past the
        // end.
        const auto p = SavedGridPositions::restore(key, day, 50);
        return QList<int> { p.firstRow, p.selectedRow };
    };
    QCOMPARE(restored(u"AQ"_s, monday), (QList<int> { 5, 6 }));
    QCOMPARE(restored(u"MF"_s, monday), (QList<int> { 7, -1 }));
    QCOMPARE(restored(u"AQ"_s, monday.addDays(1)), (QList<int> { 8, 9 }));
    QCOMPARE(restored(u"*"_s, monday), (QList<int> { 2, 3 }));
}

// The font measurements need a GUI application object, which QTEST_MAIN creates when Qt GUI is
// linked. The moc output is included after it because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(tst_AppointmentDay)
#include "tst_appointmentday.moc"
