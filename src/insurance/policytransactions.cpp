// SPDX-License-Identifier: GPL-2.0-or-later
#include "policytransactions.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/db/sqldialect.h"
#include "platform/db/transaction.h"
#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

namespace PolicyTransactions {

namespace {

// Counts, moves, deletes and late-bills policy transactions with parameterised SQL over
// tblTransaction, tblThirdParty and tblFinancial. One WHERE fragment and one function that builds
// its values are shared by the count and the carrier change, so both select the same rows. The
// writing functions open a transaction, compare the number of rows written with what they expect,
// and throw before the commit when it differs. Late billing takes two calls: lateBillRows reads
// the charges, and billLate takes those rows back and uses the values read as its condition for
// writing.
const QString Source = u"PolicyTransactions"_s;

// A policy's transactions: the chart, BillToCreated within the second of the
// policy's Created, and the unclaimed mark. The index on (Chart,
// BillToCreated, OnClaim) serves it.
const QString UnclaimedOfPolicy
    = uR"("Chart" = ? AND "BillToCreated" >= ? AND "BillToCreated" < ? AND "OnClaim" = ?)"_s;

// The values stand in the order of the placeholders in UnclaimedOfPolicy: chart, start, end, mark.
// A change to one must be made in the other.
QVariantList unclaimedValues(const QString &chart, const QDateTime &created)
{
    // Cuts the milliseconds off, so a Created of 10:15:30.400 gives the range from 10:15:30.000 up
    // to but excluding 10:15:31.000. A BillToCreated with another fraction of the same second
    // still matches.
    const QDateTime second = created.addMSecs(-created.time().msec());
    return { chart, second, second.addSecs(1), unclaimedMark() };
}

// Only builds the error; the caller throws it while its transaction is still uncommitted.
SpinologError policyGone(const PolicyKey &policy)
{
    return SpinologError(ErrorNumber::NoCurrentRecord,
        u"This policy of chart "_s + policy.chart
            + u" was deleted on another workstation: nothing was changed."_s,
        Source);
}

} // namespace

// billLate writes this same value into OnClaim, so charges it has billed are found by
// unclaimedCount and moved by changeCarrier afterwards.
QDateTime unclaimedMark()
{
    return QDateTime(QDate(1901, 1, 1), QTime(0, 0));
}

int unclaimedCount(Db::Database &db, const QString &chart, const QVariant &created)
{
    const QDateTime stamp = created.toDateTime();
    // A value that does not convert to a valid date and time is treated like Null: no query is
    // run, and deletePolicy sees nothing that forbids the deletion.
    if (created.isNull() || !stamp.isValid())
        return 0;
    Db::Recordset count
        = db.openRecordset(u"SELECT COUNT(*) FROM \"tblTransaction\" WHERE "_s + UnclaimedOfPolicy,
            Db::RecordsetType::Snapshot, unclaimedValues(chart, stamp));
    return count.value(0).toInt();
}

int changeCarrier(
    Db::Database &db, const PolicyKey &policy, const QString &carrierId, const QVariant &coverageId)
{
    // Taken once, so the policy and the transactions moved with it carry the same stamp.
    const QDateTime now = Clock::now();
    Db::Transaction transaction(db);
    const int written = db.execute(
        u"UPDATE \"tblThirdParty\" SET \"id\" = ?, \"CoverageID\" = ?, \"ReplicationModified\" = ? "
        "WHERE \"RecordID\" = ? AND \"Chart\" = ?"_s,
        { carrierId, coverageId, now, policy.recordId, policy.chart });
    // Checked before any transaction is touched: no row matches when the record is gone or belongs
    // to another chart.
    if (written != 1)
        throw policyGone(policy);
    int moved = 0;
    const QDateTime created = policy.created.toDateTime();
    // Without a usable Created no transactions can be matched; the policy still gets its carrier
    // and the result is 0.
    if (!policy.created.isNull() && created.isValid()) {
        // The two SET values come first, then the four of the WHERE fragment, as the placeholders
        // appear in the statement.
        QVariantList values { carrierId, now };
        values += unclaimedValues(policy.chart, created);
        moved = db.execute(u"UPDATE \"tblTransaction\" SET \"BillTo\" = ?, "
                           "\"ReplicationModified\" = ? WHERE "_s
                + UnclaimedOfPolicy,
            values);
    }
    transaction.commit();
    return moved;
}

bool deletePolicy(Db::Database &db, const PolicyKey &policy)
{
    const QDateTime now = Clock::now();
    Db::Transaction transaction(db);
    // Billed meanwhile on another workstation: still refused.
    if (unclaimedCount(db, policy.chart, policy.created) > 0)
        return false;
    // A Null Created names no policy: the references stay, the rows are stamped.
    const QVariant created = policy.created.isNull() ? QVariant() : policy.created;
    // Each CASE clears its column only on a match, so a row whose OtherPlan names this policy
    // keeps a ResubmitTo that names a different one.
    db.execute(u"UPDATE \"tblThirdParty\" SET "
               "\"ResubmitTo\" = CASE WHEN \"ResubmitTo\" = ? THEN NULL ELSE \"ResubmitTo\" END, "
               "\"OtherPlan\" = CASE WHEN \"OtherPlan\" = ? THEN NULL ELSE \"OtherPlan\" END, "
               "\"ReplicationModified\" = ? WHERE \"Chart\" = ?"_s,
        { created, created, now, policy.chart });
    const int deleted
        = db.execute(u"DELETE FROM \"tblThirdParty\" WHERE \"RecordID\" = ? AND \"Chart\" = ?"_s,
            { policy.recordId, policy.chart });
    // The UPDATE above may have stamped other rows of the chart even though this policy is gone;
    // throwing before the commit undoes that too.
    if (deleted != 1)
        throw policyGone(policy);
    transaction.commit();
    return true;
}

Currency LateBillRow::charge() const
{
    if (Amount.isNull())
        return Currency();
    // An amount already held as Currency is returned unchanged, without a detour through double.
    if (Amount.metaType() == QMetaType::fromType<Currency>())
        return Amount.value<Currency>();
    return Currency::fromDouble(Amount.toDouble());
}

QList<LateBillRow> lateBillRows(Db::Database &db, const QString &chart)
{
    Db::QueryDef query = db.queryDef(u"qryInsLateBill"_s);
    query.setParameter(u"Chart"_s, chart);
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::ForwardOnly);
    // Positions are looked up once, so the loop reads each row by number instead of by name.
    const int recordId = rows.fieldPosition(u"RecordID"_s);
    const int dos = rows.fieldPosition(u"DOS"_s);
    const int id = rows.fieldPosition(u"ID"_s);
    const int description = rows.fieldPosition(u"Description"_s);
    const int amount = rows.fieldPosition(u"Amount"_s);
    const int assigned = rows.fieldPosition(u"Assigned"_s);
    const int billTo = rows.fieldPosition(u"BillTo"_s);
    const int billToCreated = rows.fieldPosition(u"BillToCreated"_s);
    const int onClaim = rows.fieldPosition(u"OnClaim"_s);
    const int stamp = rows.fieldPosition(u"ReplicationModified"_s);
    QList<LateBillRow> read;
    for (; !rows.eof(); rows.moveNext()) {
        LateBillRow row;
        row.RecordID = rows.value(recordId).toInt();
        row.DOS = rows.value(dos);
        row.ID = rows.value(id).toString();
        row.Description = rows.value(description).toString();
        row.Amount = rows.value(amount);
        // Kept as QVariant so that a Null stays distinct from false, zero or an empty text when
        // billLate compares it.
        row.Assigned = rows.value(assigned);
        row.BillTo = rows.value(billTo);
        row.BillToCreated = rows.value(billToCreated);
        row.OnClaim = rows.value(onClaim);
        row.ReplicationModified = rows.value(stamp);
        read.append(row);
    }
    return read;
}

Currency billLate(Db::Database &db, const LateBillTarget &target, const QList<LateBillRow> &rows)
{
    const QDateTime now = Clock::now();
    const Db::SqlDialect &dialect = db.dialect();
    // The row as it was read: billed or changed elsewhere since, it is not
    // billed here a second time.
    QStringList asRead;
    // A plain = is never true for Null, so a row read with a Null in one of these columns could
    // not be billed. The order here must match the last six values bound in the loop.
    for (const char *column :
        { "Amount", "Assigned", "BillTo", "BillToCreated", "OnClaim", "ReplicationModified" })
        asRead.append(dialect.nullSafeEquals(Db::SqlDialect::quote(QLatin1String(column))));
    const QString bill = u"UPDATE \"tblTransaction\" SET \"Assigned\" = ?, \"BillTo\" = ?, "
                         "\"BillToCreated\" = ?, \"OnClaim\" = ?, \"ReplicationModified\" = ? "
                         "WHERE \"RecordID\" = ? AND \"Chart\" = ? AND "_s
        + asRead.join(u" AND "_s);

    Db::Transaction transaction(db);
    Currency total;
    for (const LateBillRow &row : rows) {
        // Thirteen values: five to set, two that identify the row, and six as read.
        const int written = db.execute(bill,
            { true, target.carrierId, target.carrierCreated, unclaimedMark(), now, row.RecordID,
                target.chart, row.Amount, row.Assigned, row.BillTo, row.BillToCreated, row.OnClaim,
                row.ReplicationModified });
        if (written != 1)
            throw SpinologError(ErrorNumber::LockedByOther,
                u"The charge of "_s + row.DOS.toDate().toString(u"MM-dd-yyyy"_s) + u" ("_s + row.ID
                    + u") was changed on another workstation since it was listed."_s,
                Source);
        total += row.charge();
    }
    // Charges of 25.00 and 10.50 total 35.50: a PatBal of 100.00 becomes 64.50 and a Null InsBal
    // becomes 35.50. With no rows the total is zero, and the financial row is still stamped.
    const int balanced = db.execute(
        u"UPDATE \"tblFinancial\" SET \"PatBal\" = COALESCE(\"PatBal\", 0) - ?, "
        "\"InsBal\" = COALESCE(\"InsBal\", 0) + ?, \"ReplicationModified\" = ? WHERE \"Chart\" = ?"_s,
        { QVariant::fromValue(total), QVariant::fromValue(total), now, target.chart });
    // No row updated means the chart has no financial row. In the example the new one starts with
    // InsBal 35.50 and PatBal -35.50.
    if (balanced == 0) {
        // As the General window makes one: every balance zero, then the move.
        db.execute(
            u"INSERT INTO \"tblFinancial\" (\"Chart\", \"CurrentCoPay\", \"CurrentPatient\", "
            "\"InsBal\", \"PatBal\", \"StmtDue\", \"StmtPastDue\", \"ReplicationModified\") "
            "VALUES (?, 0, 0, ?, ?, 0, 0, ?)"_s,
            { target.chart, QVariant::fromValue(total), QVariant::fromValue(-total), now });
    }
    // Charges and balances are committed together, so the balances never move without the charges
    // behind them.
    transaction.commit();
    return total;
}

} // namespace PolicyTransactions
