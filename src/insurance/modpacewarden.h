// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/vb/currency.h"

#include <QString>
#include <QVariant>

namespace Db {
class Database;
class Recordset;
} // namespace Db

// The evaluation of a visit counter (a tblVisitCounter row): the visits used
// since its begin time, counted from the chart's SOAP notes or from its
// billing transactions, and what remains. A period runs from the start of
// the begin date up to the end of the expiry date (today without one).
// -32767 and -9,999,999.99 mean "not determined" (or no limit). A routine
// that fails reports to the error handler, sets `failed` and returns false.
namespace modPacewarden {

constexpr qint16 NotDetermined = -32767;
Currency dollarsNotDetermined();

// The counter against the chart's counted ("CV") notes; true when nothing
// is exceeded.
bool ProcessSOAPNotes(Db::Database &db, const Db::Recordset &counter, qint16 &visitsRemaining,
    qint16 &daysRemaining, Currency &dollarsRemaining, bool *failed = nullptr);
// The counter against the chart's billed visits; true when none of the
// three flags is set. Rows billed to `billTo` take part, or all rows.
bool ProcessVisitStamp(Db::Database &db, const Db::Recordset &counter, qint16 &visitsRemaining,
    qint16 &daysRemaining, Currency &dollarsRemaining, bool &visitsUsedUp, bool &expired,
    bool &chargeLimitReached, const QString &billTo, bool allRows, bool *failed = nullptr);

// Whether ProcessVisitStamp would find the counter in order without counting
// the visits: it has not expired, it has no dollar limit that counts (an
// insurance counter's), and its period holds fewer groups of rows (of any
// kind, on the chart's index alone) than it allows visits. It reads no more
// groups than the counter allows visits, so that a counter that is then
// evaluated has its period counted once. False when that
// is not sure, also when the groups could not be read; nothing is reported.
// A counter that is in order shows no warning and nothing reads its remaining
// values, so opening a patient need not count a long history to learn it.
bool SurelyInOrderByVisitStamp(Db::Database &db, const Db::Recordset &counter);

// What the period's transactions hold: whether there are any (`groups` is
// 0 when none), how many (DOS, DOE) groups are visits and the amount of
// their counting rows.
struct PeriodVisits
{
    qint64 groups = 0;
    qint64 visits = 0;
    Currency amount;
};

// Their steps. `period` is what transactionsStatement() counted.
bool ProcessVisitsInTable(const Db::Recordset &counter, const PeriodVisits &period,
    qint16 &visitsRemaining, Currency &dollarsRemaining, bool &visitsUsedUp,
    bool &chargeLimitReached);
// `counted` of the period's notes are counted visits.
bool ProcessNotesInDSI(
    const Db::Recordset &counter, int notes, int counted, qint16 &visitsRemaining);

// The statements the two variants read. The notes statement binds chart,
// period start and end three times; the transactions statement binds the
// chart, period start and end, and without `allRows` then the bill-to
// filter. Each answers one row.
QString notesStatement();
QString transactionsStatement(bool allRows = true);
// The number of (DOS, DOE) groups of the chart's rows in the period, bound as
// the transactions statement is, then the most groups to count: at least the
// number of visits, or the most.
QString groupsStatement();

} // namespace modPacewarden
