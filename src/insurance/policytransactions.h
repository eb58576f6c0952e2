// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/vb/currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace Db {
class Database;
}

// The billing transactions (tblTransaction, shared with the office program)
// as the policy window touches them: a policy's transactions not yet on a
// claim, moving them with a carrier change, the check before a policy is
// deleted, and late billing of the patient's own charges to a policy.
//
// A transaction belongs to the policy of its chart whose Created equals its
// BillToCreated to the second; it is not yet on a claim while OnClaim holds
// 1 January 1901. Rows are selected by these typed values, never by date
// text. Every write here runs in one transaction: a failure (SpinologError)
// leaves every row as it was.
namespace PolicyTransactions {

// 1 January 1901, no time of day: the mark of a transaction not yet on a claim.
QDateTime unclaimedMark();

// The number of the chart's transactions billed to the policy created at
// `created` and not yet on a claim; 0 for a policy without a Created.
int unclaimedCount(Db::Database &db, const QString &chart, const QVariant &created);

// A policy of a chart, as the commands name it.
struct PolicyKey
{
    QString chart;
    qint32 recordId = 0;
    QVariant created; // Null for a row stored without one
};

// Gives the policy the carrier and plan, and bills its transactions not yet
// on a claim to the carrier (those on a claim stay with the old one), in one
// UPDATE each. Returns the transactions moved. A policy gone from the table
// throws NoCurrentRecord with a description for the user.
int changeCarrier(Db::Database &db, const PolicyKey &policy, const QString &carrierId,
    const QVariant &coverageId);

// Deletes the policy: every other policy of the chart that names it as
// ResubmitTo or OtherPlan loses the reference, every policy row of the chart
// is stamped anew, and the row goes. False (nothing written) when the policy
// has transactions not yet on a claim, counted again inside the transaction;
// a policy gone from the table throws NoCurrentRecord.
bool deletePolicy(Db::Database &db, const PolicyKey &policy);

// A transaction that late billing may bill: what the grid shows and what it
// was read as (the billing refuses a row that changed since).
struct LateBillRow
{
    qint32 RecordID = 0;
    QVariant DOS;
    QString ID;
    QString Description;
    QVariant Amount; // Null when the row holds none
    // As read: compared again when the row is billed.
    QVariant Assigned;
    QVariant BillTo;
    QVariant BillToCreated;
    QVariant OnClaim;
    QVariant ReplicationModified;

    // The amount moved: a Null amount counts as 0.00.
    Currency charge() const;
};

// The chart's transactions of patient responsibility (qryInsLateBill), in
// the query's order.
QList<LateBillRow> lateBillRows(Db::Database &db, const QString &chart);

// The policy that late billing bills to.
struct LateBillTarget
{
    QString chart;
    QString carrierId;
    QDateTime carrierCreated;
};

// Bills the rows to the policy (Assigned, BillTo, BillToCreated, OnClaim
// and the stamp) and moves their total from the chart's PatBal to its
// InsBal, giving the chart a financial row (zero balances) when it has
// none. Returns the total. A row changed or billed on another workstation
// since it was read throws LockedByOther; nothing is written then.
Currency billLate(Db::Database &db, const LateBillTarget &target, const QList<LateBillRow> &rows);

} // namespace PolicyTransactions
