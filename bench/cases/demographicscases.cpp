// SPDX-License-Identifier: GPL-2.0-or-later
// The patient picker's name search and what the General window reads when
// it loads a patient.
#include "clinic/benchclinic.h"

#include "demographics/referraltypes.h"
#include "patient/frontdeskfind.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// The picker's name box: "har / a" in every status (its default), each
// match made into the row the grid shows.
Case pickerFindName(Clinic &clinic)
{
    const Statement statement = findNameQuery(u"Har"_s, u"A"_s);
    Db::Database *db = &clinic.database();
    auto ours = [db] {
        Db::Recordset found;
        QString status = u"All"_s;
        kvFDFindName(*db, u"har / a"_s, status, found);
        if (!found.isOpen() || found.recordCount() == 0)
            return;
        for (found.moveFirst(); !found.eof(); found.moveNext())
            Q_UNUSED(FrontDeskFind::findRow(found));
    };
    return { u"PickerFindName"_s, ours, clinic.rawReader({ statement }), { statement } };
}

// The General window's load of an average patient: the patient's row, the
// financial row, the policy row and the user-defined row (dynasets, as the
// window edits them), the account types and providers of its lists and the
// referral types.
Case generalLoad(Clinic &clinic)
{
    const QString chart = averagePatientChart();
    const QVariantMap byChart { { u"Chart"_s, chart } };
    const QString accountTypes
        = u"SELECT * FROM \"tblAccountType\" WHERE \"Status\" = 1 ORDER BY \"ID\""_s;
    const QString providers = u"SELECT * FROM \"tblProvider\" ORDER BY \"ID\""_s;
    const std::vector<Statement> statements {
        savedQuery(u"qryPatientPersonal"_s, byChart),
        savedQuery(u"qryPatientFinancial"_s, byChart),
        savedQuery(u"qrySGVPatientInsurance"_s, byChart),
        savedQuery(u"qryUserDefinedData"_s, { { u"Chart"_s, chart }, { u"Page"_s, 0 } }),
        { accountTypes, {} },
        { providers, {} },
        { u"SELECT \"id\", \"Description\" FROM \"tblReferralType\" "
          "WHERE \"id\" IS NOT NULL ORDER BY \"ZOrder\", \"id\""_s,
            {} },
    };
    Db::Database *db = &clinic.database();
    auto ours = [db, chart, accountTypes, providers] {
        for (const char *name : { "qryPatientPersonal", "qryPatientFinancial",
                 "qrySGVPatientInsurance", "qryUserDefinedData" }) {
            Db::QueryDef query = db->queryDef(QLatin1String(name));
            query.setParameter(u"Chart"_s, chart);
            if (query.parameterNames().contains(u"Page"_s))
                query.setParameter(u"Page"_s, 0);
            Db::Recordset rows = query.openRecordset(Db::RecordsetType::Dynaset);
            readRecordset(rows);
        }
        for (const QString &list : { accountTypes, providers }) {
            Db::Recordset rows = db->openRecordset(list, Db::RecordsetType::Dynaset);
            readRecordset(rows);
        }
        Q_UNUSED(ReferralTypes::inListOrder(*db));
    };
    return { u"GeneralLoad"_s, ours, clinic.rawReader(statements), statements };
}

} // namespace

void addDemographicsCases(Clinic &clinic, std::vector<Case> &cases)
{
    cases.push_back(pickerFindName(clinic));
    cases.push_back(generalLoad(clinic));
}

} // namespace BenchClinic
