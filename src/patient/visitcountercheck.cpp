// SPDX-License-Identifier: GPL-2.0-or-later
#include "visitcountercheck.h"

// Answers for the visit counters without evaluating them: the recordset is not read, the remaining
// values get their starting figures, flags are cleared and the result is true. An override that
// does evaluate can call startValues first.
VisitCounterCheck::~VisitCounterCheck() = default;

void VisitCounterCheck::startValues(
    qint16 &visitsRemaining, qint16 &daysRemaining, Currency &dollarsRemaining)
{
    visitsRemaining = NotLimited;
    daysRemaining = NotLimited;
    // Built from text, so the cents do not pass through a floating-point number.
    dollarsRemaining = -Currency::fromString(u"9999999.99");
}

bool VisitCounterCheck::ProcessSOAPNotes(
    Db::Recordset &, qint16 &visitsRemaining, qint16 &daysRemaining, Currency &dollarsRemaining)
{
    startValues(visitsRemaining, daysRemaining, dollarsRemaining);
    return true;
}

bool VisitCounterCheck::ProcessVisitStamp(Db::Recordset &, qint16 &visitsRemaining,
    qint16 &daysRemaining, Currency &dollarsRemaining, bool &visitsUsedUp, bool &expired,
    bool &chargeLimitReached, const QString &, bool)
{
    startValues(visitsRemaining, daysRemaining, dollarsRemaining);
    visitsUsedUp = false;
    expired = false;
    chargeLimitReached = false;
    return true;
}

bool VisitCounterCheck::SurelyInOrderByVisitStamp(Db::Recordset &)
{
    // False means unsure, so a caller still has to ask ProcessVisitStamp.
    return false;
}

void VisitCounterCheck::ShowWarning(const VisitCounterWarning &) { }
