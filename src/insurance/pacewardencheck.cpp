// SPDX-License-Identifier: GPL-2.0-or-later
#include "pacewardencheck.h"

#include "core/datasession.h"
#include "insurance/clsvisitmsgbox.h"
#include "insurance/modpacewarden.h"

using namespace Qt::StringLiterals;

// Puts the evaluations of modPacewarden and the box of clsVisitMsgBox behind the VisitCounterCheck
// interface. ProcessSOAPNotes and ProcessVisitStamp each clear m_failed and pass its address on,
// so it tells how the latest of them went. ShowWarning reads that flag, and so has to be called on
// the same object, after the evaluation it warns about and before another one starts.
PacewardenCheck::PacewardenCheck(Db::Database *database)
    : m_database(database)
{ }

Db::Database &PacewardenCheck::database() const
{
    // Looked up at each use, not in the constructor, so an object made without a database asks
    // DataSession for one only when an evaluation runs.
    return m_database ? *m_database : DataSession::publicDatabase(u"modPacewarden"_s);
}

bool PacewardenCheck::ProcessSOAPNotes(Db::Recordset &counters, qint16 &visitsRemaining,
    qint16 &daysRemaining, Currency &dollarsRemaining)
{
    m_failed = false;
    return modPacewarden::ProcessSOAPNotes(
        database(), counters, visitsRemaining, daysRemaining, dollarsRemaining, &m_failed);
}

bool PacewardenCheck::ProcessVisitStamp(Db::Recordset &counters, qint16 &visitsRemaining,
    qint16 &daysRemaining, Currency &dollarsRemaining, bool &visitsUsedUp, bool &expired,
    bool &chargeLimitReached, const QString &text, bool flag)
{
    m_failed = false;
    return modPacewarden::ProcessVisitStamp(database(), counters, visitsRemaining, daysRemaining,
        dollarsRemaining, visitsUsedUp, expired, chargeLimitReached, text, flag, &m_failed);
}

bool PacewardenCheck::SurelyInOrderByVisitStamp(Db::Recordset &counters)
{
    // No failure flag is passed here, so m_failed keeps the outcome of the last evaluation and
    // this call does not affect ShowWarning.
    return modPacewarden::SurelyInOrderByVisitStamp(database(), counters);
}

void PacewardenCheck::ShowWarning(const VisitCounterWarning &warning)
{
    if (m_failed)
        return;
    clsVisitMsgBox box;
    box.setName(warning.Name);
    box.Sex = warning.Sex;
    box.CounterType = warning.CounterType;
    box.ExpirationDate = warning.ExpirationDate;
    box.DaysRemaining = warning.DaysRemaining;
    box.VisitsAllowed = qint16(warning.VisitsAllowed);
    box.VisitsRemaining = warning.VisitsRemaining;
    box.setDateStamp(warning.DateStamp);
    box.ShowMessage();
}
