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
    m_db = &db;
    m_chart = chart;
    m_personal = openForChart(db, PersonalQuery, chart);
    // What a save merges with another workstation's changes.
    m_personalShown.remember(m_personal);
    m_financial = {};
    m_policy = {};
    m_financialRead = false;
    m_policyRead = false;
}

Db::Recordset &PatientGeneralRecord::readOnce(
    Db::Recordset &row, bool &read, RowMerge &shown, const QString &query)
{
    if (!read && m_db) {
        row = openForChart(*m_db, query, m_chart);
        shown.remember(row);
        read = true;
    }
    return row;
}

Db::Recordset &PatientGeneralRecord::financial()
{
    return readOnce(m_financial, m_financialRead, m_financialShown, FinancialQuery);
}

Db::Recordset &PatientGeneralRecord::policy()
{
    return readOnce(m_policy, m_policyRead, m_policyShown, PolicyQuery);
}

void PatientGeneralRecord::requeryFinancial()
{
    if (m_financialRead)
        m_financial.requery();
}

void PatientGeneralRecord::requeryPolicy()
{
    if (m_policyRead)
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

    // The rows not read yet are read as they stand now: their pages were
    // not shown.
    if (existing) {
        financial();
        policy();
    }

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

    // The financial row and the responsible party's policy row; a patient
    // without one gets one, a new financial row with zero amounts.
    writeRow(
        db, m_financial, m_financialShown, FinancialQuery, chart, existing,
        [&](Db::Recordset &financial) {
            for (const char *amount :
                { "CurrentCoPay", "CurrentPatient", "InsBal", "PatBal", "StmtDue", "StmtPastDue" })
                financial.setValue(QLatin1String(amount), 0);
            writers.financial(financial);
        },
        writers.financial);
    if (!existing)
        PatientRows::addFindingsRows(db, chart);
    writeRow(
        db, m_policy, m_policyShown, PolicyQuery, chart, existing, writers.policy, writers.policy);
    cancelEdits.dismiss();
}

void PatientGeneralRecord::writeRow(Db::Database &db, Db::Recordset &shownRow, RowMerge &shown,
    const QString &query, const QString &chart, bool existing, const Writer &writeAdded,
    const Writer &writeEdited)
{
    // A row another workstation added since the window was shown is edited,
    // not added a second time.
    Db::Recordset newRow;
    Db::Recordset &row = existing ? shownRow : newRow;
    if (!existing || !row.hasCurrent())
        row = openForChart(db, query, existing ? chart : QString());
    if (row.hasCurrent()) {
        row.edit();
        shown.merge(row, [&] { writeEdited(row); });
    } else {
        row.addNew();
        shown.merge(row, [&] {
            row.setValue(u"Chart"_s, chart);
            writeAdded(row);
        });
    }
    row.setValue(u"ReplicationModified"_s, Clock::now());
    row.update();
    row.setBookmark(row.lastModified());
}

void PatientGeneralRecord::savedAsWritten()
{
    for (RowMerge *shown : { &m_personalShown, &m_financialShown, &m_policyShown })
        shown->savedAsWritten();
}
