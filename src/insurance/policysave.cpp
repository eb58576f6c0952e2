// SPDX-License-Identifier: GPL-2.0-or-later
// The policy window's save: the question, and a policy stored by RecordID.
#include "frmpatinscarrier.h"
#include "frmpatinscarrier_p.h"

#include "ui_frmpatinscarrier.h"
#include "ui_policyotherpage.h"

#include "core/datasession.h"
#include "core/modsgocommonfunctions.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "insurance/policyemployer.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"

#include <QCheckBox>
#include <QComboBox>

#include <optional>

using namespace Qt::StringLiterals;
using PolicyWindowPrivate::ObjectName;

int frmPatInsCarrier::QuerySaveChange()
{
    // The policy's own question; a failed save, and a box closed without an
    // answer, keep the policy on the pages as Cancel does.
    switch (record().leave()) {
    case EditedRecord::NotModified:
        return 1;
    case EditedRecord::Saved:
        return MsgBoxAnswer::Yes;
    case EditedRecord::Dropped:
        return MsgBoxAnswer::No;
    case EditedRecord::Stay:
        break;
    }
    return MsgBoxAnswer::Cancel;
}

bool frmPatInsCarrier::UpdatePolicy()
{
    if (!hasRecord())
        return false;
    // Saved also when nothing changed: the stamps are written anew.
    record().setModified(true);
    return record().save();
}

bool frmPatInsCarrier::storeNewPolicy(const QString &carrierId)
{
    const int before = m_current;
    m_current = NewPolicy;
    m_newCarrier = carrierId;
    record().setModified(true);
    if (!record().save()) {
        m_current = before;
        return false;
    }
    if (!LoadCarriers())
        return false;
    DisplayPolicy(m_policies.positionOf(m_newRecordID));
    return true;
}

QDateTime frmPatInsCarrier::uniqueCreated() const
{
    // A policy is named by its chart and Created, to the second: a second
    // already taken in the chart gives the next one. The save holds the
    // patient's key lock, so two workstations never take the same one.
    QDateTime created = Clock::nowToTheSecond();
    for (;;) {
        Db::Recordset taken = DataSession::publicDatabase(ObjectName)
                                  .openRecordset(u"SELECT \"RecordID\" FROM \"tblThirdParty\" "
                                                 "WHERE \"Chart\" = ? AND \"Created\" = ?"_s,
                                      Db::RecordsetType::Snapshot, { chart(), created });
        if (taken.eof())
            return created;
        created = created.addSecs(1);
    }
}

bool frmPatInsCarrier::savePolicy()
{
    if (!textsFit())
        return false;
    try {
        if (m_current == NewPolicy)
            insertPolicy();
        else if (m_policies.contains(m_current))
            updatePolicy();
    } catch (const SpinologError &error) {
        record().reportSaveFailure(error);
        return false;
    }
    return true;
}

bool frmPatInsCarrier::textsFit()
{
    // A text the program put into a box past its limit, or one holding a
    // NUL, is named before anything is written; the edits stay.
    QString why;
    QWidget *unfit = m_fields.textThatDoesNotFit(
        DataSession::publicDatabase(ObjectName).tableInfo(u"tblThirdParty"_s), &why);
    if (!unfit)
        return true;
    const QString name
        = unfit->accessibleName().isEmpty() ? unfit->objectName() : unfit->accessibleName();
    ErrorBeep();
    MsgBox(u"Unable to save the policy.\r\n\r\nThe field \""_s + name + u"\" "_s + why
            + u".  Please correct it and save again."_s,
        MsgBoxStyle::Exclamation);
    for (QWidget *page = unfit->parentWidget(); page; page = page->parentWidget()) {
        const int index = m_pages.indexOf(page);
        if (index >= 0) {
            ui->cTab->setCurrentIndex(index);
            break;
        }
    }
    unfit->setFocus();
    return false;
}

void frmPatInsCarrier::insertPolicy()
{
    const QDateTime now = Clock::nowToTheSecond();
    DataSession *session = DataSession::current();
    std::optional<Db::TransactionGuard> transaction;
    if (session && session->gWorkspace)
        transaction.emplace(*session->gWorkspace);
    Db::Database &db = DataSession::publicDatabase(ObjectName);
    // Two workstations adding a policy of the chart take their seconds in turn.
    if (db.inTransaction())
        db.lockKey(u"patient:"_s + chart());
    Db::Recordset row = policyRow(-1);
    row.addNew();
    row.setValue(u"Chart"_s, chart());
    row.setValue(u"Created"_s, uniqueCreated());
    row.setValue(u"id"_s, m_newCarrier);
    row.setValue(u"ZOrder"_s, 0);
    m_fields.writeColumns(row);
    if (m_other->cEmpType->isChecked())
        row.setValue(u"EmpID"_s, m_employer->empId());
    row.setValue(u"ModDate"_s, now);
    row.setValue(u"ReplicationModified"_s, now);
    row.update();
    row.setBookmark(row.lastModified());
    const qint32 added = row.value(u"RecordID"_s).toInt();
    if (transaction)
        transaction->commit();
    m_newRecordID = added;
}

void frmPatInsCarrier::updatePolicy()
{
    // The policy's row merged with what another workstation saved since it
    // was shown: its changes of other fields stay, a field both changed is
    // refused with nothing written. Only what was edited here is written.
    const QDateTime now = Clock::nowToTheSecond();
    const PolicyListEntry &entry = m_policies.at(m_current);
    Db::Recordset row = policyRow(entry.RecordID);
    if (!row.hasCurrent())
        throw SpinologError(ErrorNumber::NoCurrentRecord,
            u"The policy of "_s + PolicyList::lineText(entry)
                + u" was deleted on another workstation: your changes were not saved."_s,
            u"frmPatInsCarrier"_s);
    row.setLockEdits(false);
    row.edit();
    m_policyShown.merge(row, [&] {
        if (ui->cOrder->currentIndex() != m_shownOrder)
            row.setValue(u"ZOrder"_s, ui->cOrder->currentIndex());
        m_fields.writeChangedColumns(row);
        const QString empId = m_employer->empId();
        if (m_other->cEmpType->isChecked() && empId != m_shownEmpID)
            row.setValue(u"EmpID"_s, empId);
        row.setValue(u"ModDate"_s, now);
        row.setValue(u"ReplicationModified"_s, now);
    });
    row.update();
}
