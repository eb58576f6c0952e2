// SPDX-License-Identifier: GPL-2.0-or-later
#include "policysave.h"

#include "core/datasession.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "insurance/policyemployer.h"
#include "insurance/policyfields.h"
#include "insurance/policyrecord.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {

// Stores the policy window's boxes in the policy's row. textsFit() checks the texts before
// anything is written, write() adds a new row or updates the shown one, and savedAsWritten() then
// makes the stored values the baseline for the next save. Order and employer are compared with a
// baseline kept here, the other boxes through the bindings' own.
const QString ObjectName = u"frmPatInsCarrier"_s;

} // namespace

PolicySave::PolicySave(PolicyRecord &policy, PolicyFields &fields, const PolicyEmployer &employer,
    Controls controls, std::function<void(QWidget *)> showField)
    : m_policy(policy)
    , m_fields(fields)
    , m_employer(employer)
    , m_controls(controls)
    , m_showField(std::move(showField))
{ }

void PolicySave::clearShown()
{
    // -1 is also the index of a combo box with nothing selected, so after this any selected order
    // counts as changed.
    m_shownOrder = -1;
    m_shownEmpID.clear();
}

void PolicySave::savedAsWritten()
{
    m_fields.bindings().markShown();
    m_policy.savedAsWritten();
    m_shownOrder = m_controls.order->currentIndex();
    // When the employer was not stored, the remembered ID must stay as it was, or a later save
    // would miss the difference.
    if (m_employer.storesEmployer())
        m_shownEmpID = m_employer.empId();
}

bool PolicySave::textsFit()
{
    // A text the program put into a box past its limit, or one holding a
    // NUL, is named before anything is written; the edits stay.
    QString why;
    QWidget *unfit = m_fields.bindings().textThatDoesNotFit(
        DataSession::publicDatabase(ObjectName).tableInfo(u"tblThirdParty"_s), &why);
    if (!unfit)
        return true;
    const QString name
        = unfit->accessibleName().isEmpty() ? unfit->objectName() : unfit->accessibleName();
    ErrorBeep();
    MsgBox(u"Unable to save the policy.\r\n\r\nThe field \""_s + name + u"\" "_s + why
            + u".  Please correct it and save again."_s,
        MsgBoxStyle::Exclamation);
    // A box on a hidden tab does not get the focus until it shows, so it is brought up first.
    m_showField(unfit);
    unfit->setFocus();
    return false;
}

void PolicySave::write()
{
    Db::Database &db = DataSession::publicDatabase(ObjectName);
    // NewPolicy is no list position, so shown() would answer null for it. With NoPolicy neither
    // branch runs and nothing is written.
    if (m_policy.position() == PolicyRecord::NewPolicy) {
        DataSession *session = DataSession::current();
        // Without a session the workspace is null, and insert() then opens no transaction of its
        // own.
        m_policy.storeNew(db, session ? session->gWorkspace.get() : nullptr,
            [this](Db::Recordset &row) { writeNewPolicy(row); });
    } else if (const PolicyListEntry *entry = m_policy.shown()) {
        // Only what was edited here is written, merged with what another
        // workstation saved since the policy was shown.
        m_policy.update(db, entry->RecordID, PolicyList::lineText(*entry),
            [this](Db::Recordset &row) { writeChanges(row); });
    }
}

void PolicySave::writeNewPolicy(Db::Recordset &row) const
{
    // Runs inside insert(), after Chart, Created, id and ZOrder 0 are set and before the date
    // stamps.
    m_fields.bindings().writeColumns(row);
    if (m_employer.storesEmployer())
        row.setValue(u"EmpID"_s, m_employer.empId());
}

void PolicySave::writeChanges(Db::Recordset &row) const
{
    // The box's index is the stored order: shown at 0 and moved to 1, the row gets ZOrder 1. An
    // unchanged order is left out, so another workstation's change to it stays.
    if (m_controls.order->currentIndex() != m_shownOrder)
        row.setValue(u"ZOrder"_s, m_controls.order->currentIndex());
    m_fields.bindings().writeChangedColumns(row);
    const QString empId = m_employer.empId();
    if (m_employer.storesEmployer() && empId != m_shownEmpID)
        row.setValue(u"EmpID"_s, empId);
}
