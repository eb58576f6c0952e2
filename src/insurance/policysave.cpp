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
using PolicyWindowPrivate::publicDb;

int frmPatInsCarrier::QuerySaveChange()
{
    if (!record().isModified())
        return 1;
    const QString company
        = m_policies.contains(m_current) ? m_policies.at(m_current).Company : QString();
    const int answer = ShowMessage(1600, company);
    if (answer == MsgBoxAnswer::Yes) {
        // A failed save keeps the policy on the pages, as Cancel does.
        if (!record().save())
            return MsgBoxAnswer::Cancel;
    } else if (answer == MsgBoxAnswer::No) {
        record().setModified(false);
    }
    return answer;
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
        Db::Recordset taken = publicDb().openRecordset(
            u"SELECT \"RecordID\" FROM \"tblThirdParty\" WHERE \"Chart\" = ? AND \"Created\" = ?"_s,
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
    QWidget *unfit = m_fields.textThatDoesNotFit(publicDb().tableInfo(u"tblThirdParty"_s), &why);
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
    Db::Database &db = publicDb();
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
    // Only what was edited since the policy was shown: another
    // workstation's save of other fields stays. The column names are the
    // bindings' own; every value is bound.
    const QDateTime now = Clock::nowToTheSecond();
    QStringList assignments;
    QVariantList values;
    const auto assign = [&](const QString &column, const QVariant &value) {
        assignments.append(u'"' + column + u"\" = ?"_s);
        values.append(value);
    };
    if (ui->cOrder->currentIndex() != m_shownOrder)
        assign(u"ZOrder"_s, ui->cOrder->currentIndex());
    const QList<std::pair<QString, QVariant>> changed = m_fields.changedValues();
    for (const auto &[column, value] : changed)
        assign(column, value);
    const QString empId = m_employer->empId();
    if (m_other->cEmpType->isChecked() && empId != m_shownEmpID)
        assign(u"EmpID"_s, empId);
    assign(u"ModDate"_s, now);
    assign(u"ReplicationModified"_s, now);
    const PolicyListEntry &entry = m_policies.at(m_current);
    values.append(entry.RecordID);
    const int written = publicDb().execute(u"UPDATE \"tblThirdParty\" SET "_s
            + assignments.join(u", "_s) + u" WHERE \"RecordID\" = ?"_s,
        values);
    if (written != 1)
        throw SpinologError(ErrorNumber::NoCurrentRecord,
            u"The policy of "_s + PolicyList::lineText(entry)
                + u" was deleted on another workstation: your changes were not saved."_s,
            u"frmPatInsCarrier"_s);
}
