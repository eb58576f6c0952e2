// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/visitcountercheck.h"

namespace Db {
class Database;
}

// The visit-counter evaluation that opening a patient runs: the counter
// against the chart's notes or billed visits (modPacewarden) and the
// warning box (clsVisitMsgBox). An evaluation that failed has been reported
// to the error handler and shows no warning.
class PacewardenCheck : public VisitCounterCheck
{
public:
    // `database` is not owned; nullptr reads the program's public database.
    explicit PacewardenCheck(Db::Database *database = nullptr);

    bool ProcessSOAPNotes(Db::Recordset &counters, qint16 &visitsRemaining, qint16 &daysRemaining,
        Currency &dollarsRemaining) override;
    bool ProcessVisitStamp(Db::Recordset &counters, qint16 &visitsRemaining, qint16 &daysRemaining,
        Currency &dollarsRemaining, bool &visitsUsedUp, bool &expired, bool &chargeLimitReached,
        const QString &text, bool flag) override;
    bool SurelyInOrderByVisitStamp(Db::Recordset &counters) override;
    void ShowWarning(const VisitCounterWarning &warning) override;

private:
    Db::Database &database() const;

    Db::Database *m_database; // not owned
    bool m_failed = false;
};
