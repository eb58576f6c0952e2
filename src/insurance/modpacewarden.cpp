// SPDX-License-Identifier: GPL-2.0-or-later
#include "modpacewarden.h"

#include "core/errortrap.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace modPacewarden {

namespace {

const QString ObjectName = u"modPacewarden"_s;

struct Counter
{
    QString chart;
    int type = 0;
    QDateTime enteredOn;
    QVariant expiresOn; // Null: no expiry
    int visitsAllowed = 0; // 0: no visit limit
    Currency chargeLimit; // 0: no dollar limit
};

Counter counterOf(const Db::Recordset &row)
{
    Counter counter;
    counter.chart = row.value(u"Chart"_s).toString();
    counter.type = row.value(u"Type"_s).toInt();
    counter.enteredOn = row.value(u"EnteredOn"_s).toDateTime();
    counter.expiresOn = row.value(u"ExpiresOn"_s);
    counter.visitsAllowed = row.value(u"VisitsAllowed"_s).toInt();
    const QVariant limit = row.value(u"ChargeLimit"_s);
    counter.chargeLimit = limit.isNull() ? Currency() : Vb::cCur(limit);
    return counter;
}

// The expiry as the counter's days: 0 today, negative once passed.
struct Expiry
{
    qint16 daysRemaining;
    bool expired;
    QDate lastDay;
};

// The last day a stored date can name: an expiry of 31 December 9999 means
// "never", and its period ends there.
const QDate LastDay(9999, 12, 31);

// A count of days as a 16-bit value: far-off dates give the largest count,
// dates long past the smallest; never the value that means "not determined".
qint16 daysAsShort(qint64 days)
{
    return qint16(std::clamp<qint64>(days, NotDetermined + 1, 32767));
}

Expiry expiryOf(const QDateTime &expiresOn)
{
    const QDate today = Clock::today();
    // The end of today is later than an expiry at midnight today.
    const QDateTime endOfToday(today, QTime(23, 59, 59));
    const QDate lastDay = std::min(expiresOn.date(), LastDay);
    return { daysAsShort(today.daysTo(expiresOn.date())), endOfToday > expiresOn, lastDay };
}

QDateTime periodStart(const Counter &counter)
{
    return QDateTime(counter.enteredOn.date(), QTime(0, 0));
}

// The first moment after the period: the start of the day after its last
// day; for a period to the last day a date can name, that day's last moment.
QDateTime periodEnd(const QDate &lastDay)
{
    if (lastDay >= LastDay)
        return QDateTime(LastDay, QTime(23, 59, 59));
    return QDateTime(lastDay.addDays(1), QTime(0, 0));
}

void startValues(qint16 &visitsRemaining, qint16 &daysRemaining, Currency &dollarsRemaining)
{
    visitsRemaining = NotDetermined;
    daysRemaining = NotDetermined;
    dollarsRemaining = dollarsNotDetermined();
}

// Runs a routine's body under the error handler, with its general error
// dialog; false (and `failed` set) when the body did not run through, also
// when the handler said to go on.
bool trapped(const QString &procedure, bool *failed, const std::function<void()> &body)
{
    bool ranThrough = false;
    ErrorTrap::runProcedure(
        ObjectName, procedure,
        [&] {
            body();
            ranThrough = true;
        },
        QString(), true);
    if (!ranThrough && failed)
        *failed = true;
    return ranThrough;
}

} // namespace

QString notesStatement()
{
    // Every note row of both note tables counts. A note is named by its
    // chart and time (the stored notes keep one note per chart and time);
    // a row of the older index whose stored note has the same name is that
    // note, counted once. Rows sharing one time within a table are paired
    // in the order they were added, so each row of the older index is one
    // note of its own unless a stored note stands beside it.
    return u"SELECT COUNT(*), SUM(CASE WHEN \"VisitType\" = 'CV' THEN 1 ELSE 0 END) FROM ("
           "SELECT i.\"VisitType\" FROM (SELECT \"NoteDate\", \"VisitType\", ROW_NUMBER() "
           "OVER (PARTITION BY \"NoteDate\" ORDER BY \"RecordID\") AS \"Nth\" FROM \"SG_DSI\" "
           "WHERE \"Chart\" = ? AND \"NoteDate\" >= ? AND \"NoteDate\" < ?) AS i "
           "WHERE NOT EXISTS (SELECT 1 FROM (SELECT \"NoteDate\", ROW_NUMBER() OVER (PARTITION "
           "BY \"NoteDate\" ORDER BY \"UID\") AS \"Nth\" FROM \"SG_DSIRTF\" WHERE \"Chart\" = ? "
           "AND \"NoteDate\" >= ? AND \"NoteDate\" < ?) AS s "
           "WHERE s.\"NoteDate\" = i.\"NoteDate\" AND s.\"Nth\" = i.\"Nth\") "
           "UNION ALL SELECT \"VisitType\" FROM \"SG_DSIRTF\" WHERE \"Chart\" = ? "
           "AND \"NoteDate\" >= ? AND \"NoteDate\" < ?) AS \"PeriodNotes\""_s;
}

QString transactionsStatement(bool allRows)
{
    // One visit is one group of rows with equal DOS and DOE, counted when
    // at least one of its rows counts: a row that takes part (billed to the
    // filter, or every row), is not marked as no visit (an unmarked row does
    // not count either) and whose procedure exists, is not marked as no
    // visit and belongs to a category of services. The amounts of the
    // counting rows are the visits' amounts. Counted on the server: opening
    // a patient costs the same whatever the length of the history.
    //
    // The period's rows are named once (their bounds bound once) and read
    // twice: whether there are any, on the index alone; and the counting
    // rows, chosen row by row against the procedures that count before
    // they are grouped, so that each row is tested once. The test is a
    // value (IS TRUE), not a join: the server makes the set of procedures
    // that count once and looks each row up in it, whatever it guesses of
    // the chart's rows for a statement prepared once for every chart.
    const QString takesPart = allRows ? QString() : u" AND COALESCE(t.\"BillTo\", '') = ?"_s;
    return u"WITH \"PeriodRows\" AS NOT MATERIALIZED (SELECT \"DOS\", \"DOE\", \"ID\", "
           "\"Amount\", \"NotVisit\", \"BillTo\" FROM \"tblTransaction\" "
           "WHERE \"Chart\" = ? AND \"DOS\" >= ? AND \"DOS\" < ?) "
           "SELECT (SELECT COUNT(*) FROM (SELECT 1 FROM \"PeriodRows\" LIMIT 1) AS \"Any\") "
           "AS \"Groups\", COUNT(*) AS \"Visits\", SUM(v.\"Amount\") AS \"Amount\" "
           "FROM (SELECT SUM(t.\"Amount\") AS \"Amount\" FROM \"PeriodRows\" t "
           "WHERE t.\"NotVisit\" = 0 AND (t.\"ID\" IN (SELECT p.\"ID\" FROM \"tblProcedure\" p "
           "INNER JOIN \"tblProcedureCategory\" c ON c.\"ID\" = p.\"Category\" "
           "WHERE COALESCE(p.\"NotVisit\", 0) = 0 AND c.\"Type\" = 'S')) IS TRUE"_s
        + takesPart + u" GROUP BY t.\"DOS\", t.\"DOE\") v"_s;
}

QString groupsStatement()
{
    // Read on the chart's (Chart, DOS, DOE) index alone, in its order, and
    // no further than the limit.
    return u"SELECT COUNT(*) FROM (SELECT DISTINCT \"DOS\", \"DOE\" FROM \"tblTransaction\" "
           "WHERE \"Chart\" = ? AND \"DOS\" >= ? AND \"DOS\" < ? "
           "ORDER BY \"DOS\", \"DOE\" LIMIT ?) AS \"PeriodGroups\""_s;
}

Currency dollarsNotDetermined()
{
    return -Currency::fromString(u"9999999.99");
}

bool ProcessSOAPNotes(Db::Database &db, const Db::Recordset &counterRow, qint16 &visitsRemaining,
    qint16 &daysRemaining, Currency &dollarsRemaining, bool *failed)
{
    startValues(visitsRemaining, daysRemaining, dollarsRemaining);
    bool result = false;
    trapped(u"ProcessSOAPNotes"_s, failed, [&] {
        const Counter counter = counterOf(counterRow);
        bool expired = false;
        QDate lastDay = Clock::today();
        if (!counter.expiresOn.isNull()) {
            const Expiry expiry = expiryOf(counter.expiresOn.toDateTime());
            daysRemaining = expiry.daysRemaining;
            expired = expiry.expired;
            if (expired && counter.type == 2)
                return;
            lastDay = expiry.lastDay;
        } else if (counter.type == 2 && counter.visitsAllowed == 0) {
            result = true;
            return;
        }
        // The notes of both note tables; a note kept in both counts once.
        const QVariantList period { counter.chart, periodStart(counter), periodEnd(lastDay) };
        Db::Recordset notes = db.openRecordset(
            notesStatement(), Db::RecordsetType::ForwardOnly, period + period + period);
        const int count = notes.value(0).toInt();
        const int counted = notes.value(1).toInt();
        if (count == 0) {
            result = !expired;
            return;
        }
        result = ProcessNotesInDSI(counterRow, count, counted, visitsRemaining);
    });
    return result;
}

bool ProcessNotesInDSI(
    const Db::Recordset &counterRow, int notes, int counted, qint16 &visitsRemaining)
{
    bool result = false;
    trapped(u"ProcessNotesInDSI"_s, nullptr, [&] {
        const Counter counter = counterOf(counterRow);
        if (notes == 0 || counter.visitsAllowed == 0) {
            result = true;
            return;
        }
        visitsRemaining = qint16(counter.visitsAllowed - counted);
        result = visitsRemaining >= 1;
    });
    return result;
}

bool ProcessVisitStamp(Db::Database &db, const Db::Recordset &counterRow, qint16 &visitsRemaining,
    qint16 &daysRemaining, Currency &dollarsRemaining, bool &visitsUsedUp, bool &expired,
    bool &chargeLimitReached, const QString &billTo, bool allRows, bool *failed)
{
    startValues(visitsRemaining, daysRemaining, dollarsRemaining);
    visitsUsedUp = false;
    expired = false;
    chargeLimitReached = false;
    bool result = false;
    trapped(u"ProcessVisitStamp"_s, failed, [&] {
        const Counter counter = counterOf(counterRow);
        QDate lastDay = Clock::today();
        if (!counter.expiresOn.isNull()) {
            const Expiry expiry = expiryOf(counter.expiresOn.toDateTime());
            daysRemaining = expiry.daysRemaining;
            expired = expiry.expired;
            lastDay = expiry.lastDay;
        } else if (counter.type == 2 && counter.visitsAllowed == 0) {
            result = true;
            return;
        }
        QVariantList values { counter.chart, periodStart(counter), periodEnd(lastDay) };
        if (!allRows)
            values << billTo;
        Db::Recordset counted = db.openRecordset(
            transactionsStatement(allRows), Db::RecordsetType::ForwardOnly, values);
        PeriodVisits period;
        period.groups = counted.value(0).toLongLong();
        period.visits = counted.value(1).toLongLong();
        const QVariant amount = counted.value(2);
        if (!amount.isNull())
            period.amount = Vb::cCur(amount);
        if (period.groups == 0) {
            visitsUsedUp = false;
            chargeLimitReached = false;
        } else {
            ProcessVisitsInTable(counterRow, period, visitsRemaining, dollarsRemaining,
                visitsUsedUp, chargeLimitReached);
        }
        result = !expired && !visitsUsedUp && !chargeLimitReached;
    });
    return result;
}

bool SurelyInOrderByVisitStamp(Db::Database &db, const Db::Recordset &counterRow)
{
    try {
        const Counter counter = counterOf(counterRow);
        if (counter.type == 1 && !counter.chargeLimit.isZero())
            return false;
        QDate lastDay = Clock::today();
        if (!counter.expiresOn.isNull()) {
            const Expiry expiry = expiryOf(counter.expiresOn.toDateTime());
            if (expiry.expired)
                return false;
            lastDay = expiry.lastDay;
        }
        // Without a visit limit only the expiry decides.
        if (counter.visitsAllowed == 0)
            return true;
        // Beyond a 16-bit count the remaining visits wrap: count them.
        if (counter.visitsAllowed < 0 || counter.visitsAllowed > 32767)
            return false;
        // As many groups as the visits allowed are enough to know: a counter
        // that may be used up is counted once, by the evaluation that follows.
        Db::Recordset groups = db.openRecordset(groupsStatement(), Db::RecordsetType::ForwardOnly,
            { counter.chart, periodStart(counter), periodEnd(lastDay), counter.visitsAllowed });
        return groups.hasCurrent() && groups.value(0).toLongLong() < counter.visitsAllowed;
    } catch (const SpinologError &) {
        // The evaluation that follows reads again and reports what fails.
        return false;
    }
}

bool ProcessVisitsInTable(const Db::Recordset &counterRow, const PeriodVisits &period,
    qint16 &visitsRemaining, Currency &dollarsRemaining, bool &visitsUsedUp,
    bool &chargeLimitReached)
{
    bool result = false;
    trapped(u"ProcessVisitsInTable"_s, nullptr, [&] {
        const Counter counter = counterOf(counterRow);
        const bool dollarLimit = !counter.chargeLimit.isZero();
        const bool visitLimit = counter.visitsAllowed != 0;
        // Each visit takes its amount and one visit off what the counter
        // allows; the count wraps as a 16-bit value would, visit by visit.
        if (dollarLimit)
            dollarsRemaining = counter.chargeLimit - period.amount;
        if (visitLimit)
            visitsRemaining = qint16(counter.visitsAllowed - period.visits);
        if (counter.type == 1)
            chargeLimitReached = dollarLimit && dollarsRemaining <= Currency();
        visitsUsedUp = visitLimit && visitsRemaining < 1;
        result = !visitsUsedUp && !chargeLimitReached;
    });
    return result;
}

} // namespace modPacewarden
