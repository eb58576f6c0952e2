// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "insurance/policylist.h"
#include "patient/rowmerge.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace Db {
class Database;
class Recordset;
class Workspace;
} // namespace Db

// One insurance policy of a chart (a row of tblThirdParty), read, added
// and saved by its RecordID, apart from the window that shows it; the
// window hands in what it shows through a writer. It also keeps the chart's
// list of policies and which of them is shown (or is being stored new).
//
// An existing policy is saved with one UPDATE of what was edited since it
// was shown, merged with what another workstation saved meanwhile
// (RowMerge): that workstation's changes of other fields stay, and a field
// both changed is refused with nothing written. A new policy is added in a
// transaction under the patient's key lock, named by its chart and a
// Created of its own, to the second. Every save stamps ModDate and
// ReplicationModified. Failures throw SpinologError; a policy gone from the
// table is ErrorNumber::NoCurrentRecord, in words the user is shown.
class PolicyRecord
{
public:
    // Puts the window's values into the row being saved (none: nothing).
    using Writer = std::function<void(Db::Recordset &row)>;

    // Positions of the shown policy besides those of the list.
    static constexpr int NoPolicy = -1;
    static constexpr int NewPolicy = -2;

    PolicyRecord();

    // The chart whose policies these are.
    const QString &chart() const { return m_chart; }
    void setChart(const QString &chart) { m_chart = chart; }
    PolicyList &policies() { return m_policies; }
    const PolicyList &policies() const { return m_policies; }
    // The position of the shown policy; NoPolicy, or NewPolicy while one is stored.
    int position() const { return m_position; }
    void setPosition(int position) { m_position = position; }
    // The first primary's position (PolicyList::FirstPrimary()); NoPolicy
    // when the chart has none.
    int firstPrimary() const { return m_policies.isEmpty() ? NoPolicy : m_policies.FirstPrimary(); }
    // A policy is shown, or a new one is being stored.
    bool isShowing() const { return m_position >= 0 || m_position == NewPolicy; }
    // The shown policy's entry of the list; null when none is shown.
    const PolicyListEntry *shown() const
    {
        return m_policies.contains(m_position) ? &m_policies.at(m_position) : nullptr;
    }
    // A new policy of the carrier is being set up and stored.
    void startNew(const QString &carrierId)
    {
        m_position = NewPolicy;
        m_newCarrier = carrierId;
    }
    // Adds the new policy of the carrier started last to the chart (insert()).
    void storeNew(Db::Database &db, Db::Workspace *workspace, const Writer &write)
    {
        m_newRecordID = insert(db, workspace, m_chart, m_newCarrier, write);
    }
    // The RecordID of the policy last stored new.
    qint32 newRecordID() const { return m_newRecordID; }

    // The policy's row, as a dynaset; none (no current row) when it is gone.
    static Db::Recordset read(Db::Database &db, qint32 recordId);
    // The row as shown: what the next save merges with.
    void remember(const Db::Recordset &row) { m_shown.remember(row); }
    // The save committed: the row as written is the one shown from now on.
    void savedAsWritten() { m_shown.savedAsWritten(); }

    // Adds a primary policy (ZOrder 0) of the carrier to the chart, `write`
    // giving its other columns, in a transaction of `workspace` when there
    // is one. Answers its RecordID.
    static qint32 insert(Db::Database &db, Db::Workspace *workspace, const QString &chart,
        const QString &carrierId, const Writer &write);
    // Saves the policy of `recordId` as shown, `write` putting what was
    // edited here; `name` names it ("Carrier (ID)") when it is gone.
    void update(Db::Database &db, qint32 recordId, const QString &name, const Writer &write);
    // The Created of a new policy of the chart: now to the second, or the
    // next second that no policy of the chart has.
    static QDateTime uniqueCreated(Db::Database &db, const QString &chart);

private:
    RowMerge m_shown;
    QString m_chart;
    PolicyList m_policies;
    int m_position = NoPolicy;
    QString m_newCarrier;
    qint32 m_newRecordID = 0;
};
