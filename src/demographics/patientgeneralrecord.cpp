// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientgeneralrecord.h"

#include "core/ignoreerrors.h"
#include "demographics/patientrows.h"
#include "patient/modifiedtime.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

const QString PersonalQuery = u"qryPatientPersonal"_s;
const QString FinancialQuery = u"qryPatientFinancial"_s;
const QString PolicyQuery = u"qrySGVPatientInsurance"_s;

// A saved query of the patient's rows; an empty chart finds none (a new
// patient's rows are added to it).
Db::Recordset openForChart(Db::Database &db, const QString &query, const QString &chart)
{
    Db::QueryDef rows = db.queryDef(query);
    rows.setParameter(u"Chart"_s, chart);
    return rows.openRecordset(Db::RecordsetType::Dynaset);
}

} // namespace

PatientGeneralRecord::PatientGeneralRecord()
{
    m_personalShown.setStamps({ u"ftModifiedHigh"_s, u"ftModifiedLow"_s });
}

void PatientGeneralRecord::read(Db::Database &db, const QString &chart)
{
    m_personal = openForChart(db, PersonalQuery, chart);
    m_financial = openForChart(db, FinancialQuery, chart);
    m_policy = openForChart(db, PolicyQuery, chart);
    // What a save merges with another workstation's changes.
    m_personalShown.remember(m_personal);
    m_financialShown.remember(m_financial);
    m_policyShown.remember(m_policy);
}

void PatientGeneralRecord::requeryFinancial()
{
    m_financial.requery();
}

void PatientGeneralRecord::requeryPolicy()
{
    m_policy.requery();
}

void PatientGeneralRecord::write(
    Db::Database &db, const QString &chart, bool existing, const Writers &writers)
{
    // A failed save leaves no row half-edited for the next attempt.
    auto cancelEdits = qScopeGuard([this] {
        for (Db::Recordset *row : { &m_personal, &m_financial, &m_policy }) {
            if (row->isOpen() && row->editMode() != Db::EditMode::None)
                ignoringErrors([row] { row->cancelUpdate(); });
        }
    });

    // The patient row. An existing patient's rows are written column by
    // column over what another workstation saved since they were shown.
    Db::Recordset newPersonal;
    Db::Recordset &personal = existing ? m_personal : newPersonal;
    if (existing) {
        personal.edit();
    } else {
        newPersonal = openForChart(db, PersonalQuery, QString());
        newPersonal.addNew();
    }
    m_personalShown.merge(personal, [&] {
        ModifiedTime stamp;
        stamp.CaptureModifiedTime();
        personal.setValue(u"ftModifiedHigh"_s, stamp.GetModifiedHigh());
        personal.setValue(u"ftModifiedLow"_s, stamp.GetModifiedLow());
        writers.personal(personal);
    });
    personal.setValue(u"ReplicationModified"_s, Clock::now());
    personal.update();
    personal.setBookmark(personal.lastModified());
    PatientRows::queuePersonalChange(db, personal.value(u"UID"_s));

    // The financial row; a patient without one gets one. A row another
    // workstation added since the window was shown is edited, not added a
    // second time.
    Db::Recordset newFinancial;
    Db::Recordset &financial = existing ? m_financial : newFinancial;
    if (!existing || !financial.hasCurrent())
        financial = openForChart(db, FinancialQuery, existing ? chart : QString());
    if (financial.hasCurrent()) {
        financial.edit();
        m_financialShown.merge(financial, [&] { writers.financial(financial); });
    } else {
        financial.addNew();
        m_financialShown.merge(financial, [&] {
            financial.setValue(u"Chart"_s, chart);
            for (const char *amount :
                { "CurrentCoPay", "CurrentPatient", "InsBal", "PatBal", "StmtDue", "StmtPastDue" })
                financial.setValue(QLatin1String(amount), 0);
            writers.financial(financial);
        });
    }
    financial.setValue(u"ReplicationModified"_s, Clock::now());
    financial.update();

    if (!existing)
        PatientRows::addFindingsRows(db, chart);

    // The responsible party's policy row; a patient without one gets one.
    Db::Recordset newPolicy;
    Db::Recordset &policy = existing ? m_policy : newPolicy;
    if (!existing || !policy.hasCurrent())
        policy = openForChart(db, PolicyQuery, existing ? chart : QString());
    if (policy.hasCurrent()) {
        policy.edit();
        m_policyShown.merge(policy, [&] { writers.policy(policy); });
    } else {
        policy.addNew();
        m_policyShown.merge(policy, [&] {
            policy.setValue(u"Chart"_s, chart);
            writers.policy(policy);
        });
    }
    policy.setValue(u"ReplicationModified"_s, Clock::now());
    policy.update();
    policy.setBookmark(policy.lastModified());
    cancelEdits.dismiss();
}

void PatientGeneralRecord::savedAsWritten()
{
    for (RowMerge *shown : { &m_personalShown, &m_financialShown, &m_policyShown })
        shown->savedAsWritten();
}
