// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/vb/currency.h"

#include <QString>

namespace Db {
class Recordset;
}

// What the counter warning box shows about a patient's diagnosis counter.
struct VisitCounterWarning
{
    QString Name;
    QString Sex;
    qint16 CounterType = 2; // 1 insurance counter, 2 diagnosis counter
    QString ExpirationDate; // "N/A" when the counter does not expire
    qint16 DaysRemaining = 0;
    qint32 VisitsAllowed = 0;
    qint16 VisitsRemaining = 0;
    QString DateStamp;
};

// The evaluation of the visit counters and their warning box, which belong to
// the carriers and visit counters. The patient session hands the patient's
// diagnosis counters (newest first) when it opens a patient. This base class
// is the quiet stand-in until that subsystem registers its own: every
// counter is in order and nothing is shown.
class VisitCounterCheck
{
public:
    static constexpr qint16 NotLimited = -32767;

    virtual ~VisitCounterCheck();

    // Evaluates the newest counter against the chart's SOAP notes; true when
    // it gives no cause for a warning. Starts the values at -32767, -32767
    // and -9,999,999.99.
    virtual bool ProcessSOAPNotes(Db::Recordset &counters, qint16 &visitsRemaining,
        qint16 &daysRemaining, Currency &dollarsRemaining);
    // The same against the chart's billed visits, with the three flags.
    virtual bool ProcessVisitStamp(Db::Recordset &counters, qint16 &visitsRemaining,
        qint16 &daysRemaining, Currency &dollarsRemaining, bool &visitsUsedUp, bool &expired,
        bool &chargeLimitReached, const QString &text, bool flag);
    // True when ProcessVisitStamp is sure to find the newest counter in
    // order, learnt without counting the chart's visits; false when unsure.
    virtual bool SurelyInOrderByVisitStamp(Db::Recordset &counters);
    // The counter warning box.
    virtual void ShowWarning(const VisitCounterWarning &warning);

protected:
    static void startValues(
        qint16 &visitsRemaining, qint16 &daysRemaining, Currency &dollarsRemaining);
};
