// SPDX-License-Identifier: GPL-2.0-or-later
// The front desk: the refresh of its lists and the finders.
#include "clinic/benchclinic.h"

#include "core/likepattern.h"

#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

#include <QDateTime>
#include <QVariantMap>

namespace BenchClinic {

namespace {

// What the front desk's refresh reads: today's appointments and the patients
// of the find list.
Case frontDeskRefresh(Clinic &clinic)
{
    const QDateTime from(QDate::currentDate(), QTime(0, 0));
    const QDateTime thru = from.addSecs(24 * 3600 - 1);
    const QString patientList = QStringLiteral(
        "SELECT \"Chart\", \"First\", \"MI\", \"Last\", \"Status\" FROM \"SG_DP\" "
        "ORDER BY \"Last\", \"First\", \"Chart\"");
    const std::vector<Statement> statements {
        savedQuery(QStringLiteral("qryFDScheduled"),
            { { QStringLiteral("From"), from }, { QStringLiteral("Thru"), thru } }),
        { patientList, {} },
    };
    Db::Database *db = &clinic.database();
    auto ours = [=] {
        Db::QueryDef query = db->queryDef(QStringLiteral("qryFDScheduled"));
        query.setParameter(QStringLiteral("From"), from);
        query.setParameter(QStringLiteral("Thru"), thru);
        Db::Recordset today = query.openRecordset(Db::RecordsetType::Snapshot);
        readRecordset(today);
        Db::Recordset list = db->openRecordset(patientList, Db::RecordsetType::Snapshot);
        readRecordset(list);
    };
    return { QStringLiteral("FrontDeskRefresh"), ours, clinic.rawReader(statements), statements };
}

// A saved finder opened as a snapshot with its values, and read.
Case finder(Clinic &clinic, const QString &caseName, const QString &query, const QVariantMap &values)
{
    const Statement statement = savedQuery(query, values);
    Db::Database *db = &clinic.database();
    auto ours = [db, query, values] {
        Db::QueryDef find = db->queryDef(query);
        for (const QString &name : find.parameterNames())
            find.setParameter(name, values.value(name));
        Db::Recordset found = find.openRecordset(Db::RecordsetType::Snapshot);
        readRecordset(found);
    };
    return { caseName, ours, clinic.rawReader({ statement }), { statement } };
}

// Finding patients by the start of a last name, as the front desk binds it.
Case findName(Clinic &clinic)
{
    const LikePattern::Range range = LikePattern::startsWithRange(u"Har");
    return finder(clinic, QStringLiteral("FindNameHar"), QStringLiteral("qryFDFindName"),
        { { QStringLiteral("Last"), LikePattern::startsWith(u"Har") },
            { QStringLiteral("LastFrom"), range.from }, { QStringLiteral("LastTo"), range.to },
            { QStringLiteral("First"), QStringLiteral("%") },
            { QStringLiteral("Status"), QStringLiteral("%") },
            { QStringLiteral("Status2"), QStringLiteral(" ") },
            { QStringLiteral("Status3"), QStringLiteral(" ") } });
}

// Finding a patient by chart: one candidate, the others empty.
Case findChart(Clinic &clinic)
{
    QVariantMap values { { QStringLiteral("Status"), QStringLiteral("%") } };
    for (int candidate = 1; candidate <= 15; ++candidate)
        values.insert(QStringLiteral("Chart%1").arg(candidate),
            candidate == 1 ? averagePatientChart() : QString());
    return finder(clinic, QStringLiteral("FindChart"), QStringLiteral("qryFDFindChart"), values);
}

} // namespace

void addFrontDeskCases(Clinic &clinic, std::vector<Case> &cases)
{
    cases.push_back(frontDeskRefresh(clinic));
    cases.push_back(findName(clinic));
    cases.push_back(findChart(clinic));
}

} // namespace BenchClinic
