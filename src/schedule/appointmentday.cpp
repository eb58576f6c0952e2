// SPDX-License-Identifier: GPL-2.0-or-later
#include "appointmentday.h"

#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "schedule/appointmentrows.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace AppointmentDay {

namespace {

// Builds the rows of one day's appointment book from the providers' template times and the booked
// appointments. build reads both lists, merge joins them in time order, groupSlots totals the
// slots used per provider and time, and markBlackouts flags the blacked-out rows. The later steps
// depend on the order merge produces. Times are compared as zero-padded "HH:mm" text, so text
// order is clock order, and a missing time is empty and sorts first.
QString timeText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    const QDateTime when = value.toDateTime();
    if (!when.isValid())
        return QString();
    // "HH:mm", put together by hand: a format string is parsed at each call,
    // and a day has hundreds of rows.
    const QTime time = when.time();
    const char16_t digits[]
        = { char16_t(u'0' + time.hour() / 10), char16_t(u'0' + time.hour() % 10), u':',
              char16_t(u'0' + time.minute() / 10), char16_t(u'0' + time.minute() % 10) };
    return QString(reinterpret_cast<const QChar *>(digits), 5);
}

// Per provider position (-1 for the ids not listed) a value of its own.
template<typename T> class PerProvider
{
public:
    // Holds one element more than there are providers: element 0 serves position -1, so ids not in
    // the list share one value.
    explicit PerProvider(const QStringList &providers, T initial)
        : m_values(providers.size() + 1, initial)
    { }
    // The position must come from providerPosition over the same list, since the shift by one is
    // the only adjustment made.
    T &operator[](int position) { return m_values[position + 1]; }

private:
    QVector<T> m_values;
};

} // namespace

int providerPosition(const QStringList &providers, const QString &id)
{
    return int(providers.indexOf(id));
}

// Reads the template intervals of the weekday. Qt numbers Monday 1 to Sunday 7, so the day code
// becomes 1 for Sunday (7 % 7 + 1), 2 for Monday and 7 for Saturday.
Limited<ScheduleInterval> readTemplate(Db::Database &db, const QString &providerId, QDate day)
{
    Limited<ScheduleInterval> read;
    Db::QueryDef query = db.queryDef(u"qryAptProvSched"_s);
    query.setParameter(u"ProviderID"_s, providerId);
    // Sunday is 1.
    query.setParameter(u"DayCode"_s, day.dayOfWeek() % 7 + 1);
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::ForwardOnly);
    const int provider = rows.fieldPosition(u"Provider"_s);
    const int time = rows.fieldPosition(u"Time"_s);
    const int slot = rows.fieldPosition(u"Slot"_s);
    for (; !rows.eof(); rows.moveNext()) {
        ScheduleInterval interval;
        interval.Provider = Db::textOf(rows.value(provider));
        interval.Time = timeText(rows.value(time));
        interval.Slot = rows.value(slot).toInt();
        read.rows.append(std::move(interval));
        // Tested after the append, so exactly Limit rows are not reported as too many. When the
        // flag is set, the list holds Limit + 1 rows and the rest are left unread.
        if (read.rows.size() > Limit) {
            read.overLimit = true;
            break;
        }
    }
    return read;
}

Limited<BookRow> readAppointments(
    Db::Database &db, const QString &providerId, QDate day, QDate today, qsizetype expected)
{
    Limited<BookRow> read;
    // expected is only a hint for the memory to reserve; the cap keeps a large one from reserving
    // more than can be read.
    read.rows.reserve(std::min<qsizetype>(expected, Limit + 1));
    Db::QueryDef query = db.queryDef(u"qryApt"_s);
    query.setParameter(u"From"_s, QDateTime(day, QTime(0, 0)));
    query.setParameter(u"Thru"_s, QDateTime(day, QTime(23, 59, 59)));
    query.setParameter(u"ProviderID"_s, providerId);
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::ForwardOnly);
    const AppointmentRows::ListedColumns listed(rows);
    const int slot = rows.fieldPosition(u"Slot"_s);
    const int blackoutEnd = rows.fieldPosition(u"BlackoutEnd"_s);
    const QDateTime startOfToday(today, QTime(0, 0));
    for (; !rows.eof(); rows.moveNext()) {
        const int status = rows.value(listed.status).toInt();
        const QVariant aptValue = rows.value(listed.apt);
        const QDateTime apt = aptValue.toDateTime();
        // Statuses 0 and 99 are kept for any day. Other statuses are kept only when the
        // appointment lies before today, so from today on they do not take up slots in the book.
        if (status != 0 && status != 99 && !(apt.isValid() && apt < startOfToday))
            continue;
        BookRow record;
        AppointmentRows::readListed(rows, listed, record);
        record.TimeText = timeText(aptValue);
        record.AptSlots = rows.value(slot).toInt();
        record.SlotsUsed = record.AptSlots;
        record.BlackoutEnd = rows.value(blackoutEnd).toInt();
        read.rows.append(std::move(record));
        if (read.rows.size() > Limit) {
            read.overLimit = true;
            break;
        }
    }
    return read;
}

// Walks both lists once, so each must already be sorted by time. Given template times 09:00 and
// 09:30 and an appointment at 09:00 for the same provider, the result is the appointment row
// carrying the 09:00 slot count, then an empty 09:30 row.
QVector<BookRow> merge(const QVector<ScheduleInterval> &intervals, QVector<BookRow> appointments,
    const QStringList &providers)
{
    QVector<BookRow> rows;
    rows.reserve(intervals.size() + appointments.size());
    // The time text of the last row placed per provider; none yet.
    PerProvider<std::optional<QString>> lastTime(providers, std::nullopt);
    const qsizetype k = intervals.size();
    const qsizetype n = appointments.size();
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < k || j < n) {
        // The comparison is strict, so on equal times the appointment is placed first. The
        // template time that follows is then dropped by the lastTime check instead of showing as a
        // free row.
        if (j == n || (i < k && intervals.at(i).Time < appointments.at(j).TimeText)) {
            const ScheduleInterval &interval = intervals.at(i++);
            std::optional<QString> &last = lastTime[providerPosition(providers, interval.Provider)];
            if (last && *last >= interval.Time)
                continue; // this provider already has a row at that time or later
            BookRow row;
            row.TimeText = interval.Time;
            row.Provider = interval.Provider;
            row.Slot = interval.Slot;
            rows.append(std::move(row));
            last = interval.Time;
            continue;
        }
        // The appointment is moved out and j advanced, so that element is not read again.
        BookRow row = std::move(appointments[j++]);
        row.SlotsUsed = row.AptSlots;
        // Stays 0 when the template has no such time for the provider, which makes an appointment
        // outside the template count as overbooked.
        row.Slot = 0;
        // The template's slots for this provider at this time: the
        // intervals of the same time are looked at past other providers.
        for (qsizetype m = i; m < k && intervals.at(m).Time == row.TimeText; ++m) {
            if (intervals.at(m).Provider == row.Provider) {
                row.Slot = intervals.at(m).Slot;
                break;
            }
        }
        lastTime[providerPosition(providers, row.Provider)] = row.TimeText;
        rows.append(std::move(row));
    }
    return rows;
}

// Adds up the slots used by neighbouring rows of the same provider and time on the first row of
// the group, and carries any excess into that provider's next group. If a group has 2 slots and 5
// used, the next one starts with 3 more used. If that one has 1 slot and no appointments of its
// own, 2 are carried on again.
void groupSlots(QVector<BookRow> &rows, const QStringList &providers)
{
    if (rows.isEmpty())
        return;
    // The first row of each provider's latest complete group; -1 none.
    PerProvider<qsizetype> groupRow(providers, -1);
    qsizetype g = 0;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        BookRow &row = rows[r];
        // Only neighbouring rows are joined, so rows of one provider and time split by another
        // provider's row form separate groups.
        if (row.Provider == rows.at(g).Provider && row.TimeText == rows.at(g).TimeText) {
            row.SharesSlot = -1;
            rows[g].SlotsUsed += row.SlotsUsed;
            continue;
        }
        // The old group is recorded only when a new one starts, as its total is not final before
        // then. This must come before the lookup below, since the group just closed may belong to
        // the same provider.
        groupRow[providerPosition(providers, rows.at(g).Provider)] = g;
        g = r;
        const qsizetype q = groupRow[providerPosition(providers, row.Provider)];
        if (q >= 0 && rows.at(q).Slot - rows.at(q).SlotsUsed < 0)
            row.SlotsUsed += rows.at(q).SlotsUsed - rows.at(q).Slot;
    }
}

// Goes through the rows in time order with one open-or-closed state per provider, so a blackout of
// one provider does not mark another's rows.
void markBlackouts(QVector<BookRow> &rows, const QStringList &providers)
{
    PerProvider<bool> inRange(providers, false);
    for (BookRow &row : rows) {
        bool &on = inRange[providerPosition(providers, row.Provider)];
        const bool marker = row.Status == 99;
        if (marker)
            on = true;
        // An end marker closes the range (a switched-off one too).
        if (row.BlackoutEnd != 0)
            on = false;
        // A marker row counts as blacked out even if it also ends the range. An end row that is no
        // marker has already closed the range, so it is not marked itself.
        row.InBlackout = marker || on;
    }
}

// The order of the steps matters: merge sets each row's slots and slots used, and groupSlots then
// adds to them. Lists that were cut short are still built into rows, with the two flags telling
// the caller.
Built build(Db::Database &db, const QString &providerId, QDate day, QDate today,
    const QStringList &providers)
{
    Built built;
    const Limited<ScheduleInterval> intervals = readTemplate(db, providerId, day);
    // A day's book holds about as many appointments as its template has
    // times.
    Limited<BookRow> appointments
        = readAppointments(db, providerId, day, today, intervals.rows.size());
    built.tooManyIntervals = intervals.overLimit;
    built.tooManyAppointments = appointments.overLimit;
    built.rows = merge(intervals.rows, std::move(appointments.rows), providers);
    groupSlots(built.rows, providers);
    markBlackouts(built.rows, providers);
    return built;
}

// Looks only at the two ends of the selection, not at the rows between. A single row gives 1 even
// inside a blackout. For two or more rows, both ends blacked out give 0, only the first 3, only
// the last 2, and neither 4.
int selectionKind(int count, bool firstInBlackout, bool lastInBlackout)
{
    if (count < 1)
        return 0;
    if (count == 1)
        return 1;
    if (firstInBlackout && lastInBlackout)
        return 0;
    if (firstInBlackout)
        return 3;
    if (lastInBlackout)
        return 2;
    return 4;
}

} // namespace AppointmentDay
