// SPDX-License-Identifier: GPL-2.0-or-later
// The front-desk window: the refresh of its two lists and its two searches,
// through the routines the window runs.
#include "clinic/benchclinic.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "schedule/frontdeskfind.h"
#include "schedule/frontdesklists.h"

#include <QDateTime>
#include <QVariantMap>

namespace BenchClinic {

namespace {

Statement statementOf(const FrontDeskLists::ListQuery &query)
{
    return { query.sql, query.values };
}

// Both lists of the first page as the window loads them (previous days
// shown, every provider, the day's look-ahead), read to the end.
Case deskRefresh(Clinic &clinic)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime from = FrontDeskLists::windowStart(true, now.date());
    const QDateTime thru = FrontDeskLists::windowEnd(now, now.date(), 600);
    const QString all = FrontDeskLists::allProviders();
    const std::vector<Statement> statements {
        statementOf(FrontDeskLists::scheduledQuery(all, from, thru, 1)),
        statementOf(FrontDeskLists::signedInQuery(all, 1)),
    };
    Db::Database *db = &clinic.database();
    auto ours = [=] {
        Db::Recordset scheduled = FrontDeskLists::openScheduled(*db, all, from, thru, 1);
        readRecordset(scheduled);
        Db::Recordset signedIn = FrontDeskLists::openSignedIn(*db, all, 1);
        readRecordset(signedIn);
    };
    return { QStringLiteral("DeskRefresh"), ours, clinic.rawReader(statements), statements };
}

// The name box: "har" in every status.
Case deskFindName(Clinic &clinic)
{
    const Statement statement = findNameQuery(QStringLiteral("Har"), QString());
    Db::Database *db = &clinic.database();
    auto ours = [db] {
        Db::Recordset found;
        QString status = QStringLiteral("All");
        kvFDFindName(*db, QStringLiteral("har"), status, found);
        if (found.isOpen() && found.recordCount() > 0)
            found.moveFirst();
        readRecordset(found);
    };
    return { QStringLiteral("DeskFindName"), ours, clinic.rawReader({ statement }), { statement } };
}

// The number box: one chart as typed, its candidates as the search reads them.
Case deskFindChart(Clinic &clinic)
{
    const FrontDeskFind::ChartSearch search
        = FrontDeskFind::parseChart(averagePatientChart(), QDate::currentDate());
    QVariantMap values { { QStringLiteral("Status"), QStringLiteral("%") } };
    for (int i = 0; i < FrontDeskFind::ChartCandidates; ++i)
        values.insert(QStringLiteral("Chart%1").arg(i + 1), search.candidates.value(i));
    const Statement statement = savedQuery(QStringLiteral("qryFDFindChart"), values);
    Db::Database *db = &clinic.database();
    auto ours = [db] {
        Db::Recordset found;
        QString chart = averagePatientChart();
        kvFDFindChart(*db, chart, QStringLiteral("All"), FrontDeskFind::Chart, found);
        if (found.isOpen() && found.recordCount() > 0)
            found.moveFirst();
        readRecordset(found);
    };
    return { QStringLiteral("DeskFindChart"), ours, clinic.rawReader({ statement }), { statement } };
}

} // namespace

void addScheduleCases(Clinic &clinic, std::vector<Case> &cases)
{
    cases.push_back(deskRefresh(clinic));
    cases.push_back(deskFindName(clinic));
    cases.push_back(deskFindChart(clinic));
}

} // namespace BenchClinic
