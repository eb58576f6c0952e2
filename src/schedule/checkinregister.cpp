// SPDX-License-Identifier: GPL-2.0-or-later
#include "checkinregister.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/sqldialect.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/dates.h"
#include "schedule/appointmentrows.h"
#include "schedule/checkinstate.h"
#include "schedule/clsappointment.h"

using namespace Qt::StringLiterals;

namespace {

const QString Source = u"CheckInRegister"_s;

// Raised by remove() when its DELETE matches no row. The throw comes before the commit, so the
// appointment's status change made just before it is not committed either.
[[noreturn]] void rowDeleted()
{
    throw SpinologError(ErrorNumber::RecordDeleted, u"Record is deleted."_s, Source);
}

// Rows that are not checked out by either program.
const QString Waiting = u"(COALESCE(\"State\", 0) & 10) = 0"_s;

} // namespace

CheckInRegister::CheckInRegister(Db::Database &db, Db::Workspace &workspace)
    : m_db(db)
    , m_workspace(workspace)
{ }

// Waiting tests the two checked-out bits together (2 + 8 = 10). State 4 gives 0 and counts as
// signed in, 12 gives 8 and does not; a Null State is taken as 0 and counts.
bool CheckInRegister::isSignedIn(const QString &chart) const
{
    Db::Recordset rows = m_db.openRecordset(
        u"SELECT COUNT(*) AS \"n\" FROM \"tblCheckIn\" WHERE \"Chart\" = ? AND "_s + Waiting,
        Db::RecordsetType::Snapshot, { chart });
    return rows.value(0).toInt() > 0;
}

bool CheckInRegister::isAppointmentSignedIn(qint32 aptId) const
{
    Db::Recordset rows = m_db.openRecordset(
        u"SELECT COUNT(*) AS \"n\" FROM \"tblCheckIn\" WHERE \"AptID\" = ? AND "_s + Waiting,
        Db::RecordsetType::Snapshot, { aptId });
    return rows.value(0).toInt() > 0;
}

bool CheckInRegister::visitNoteSaved(qint32 recordId) const
{
    Db::Recordset visit = m_db.openRecordset(
        u"SELECT \"Chart\", \"CheckIn\" FROM \"tblCheckIn\" WHERE \"RecordID\" = ?"_s,
        Db::RecordsetType::Snapshot, { recordId });
    if (visit.eof())
        return false;
    const QString chart = visit.value(0).toString();
    const QDateTime checkIn = visit.value(1).toDateTime();
    // Without a chart or a valid check-in time there is nothing to match notes against, so the
    // answer is no.
    if (chart.isEmpty() || !checkIn.isValid())
        return false;
    // The note's date is compared from midnight of the check-in day, its saving time from the
    // exact check-in. For a check-in at 14:20, a note dated that day counts when saved at 14:35
    // but not when last saved at 09:00.
    Db::Recordset notes
        = m_db.openRecordset(u"SELECT COUNT(*) AS \"n\" FROM \"SG_DSIRTF\" WHERE \"Chart\" = ? "
                             "AND \"NoteDate\" >= ? AND \"ReplicationModified\" >= ?"_s,
            Db::RecordsetType::Snapshot, { chart, QDateTime(checkIn.date(), QTime()), checkIn });
    return notes.value(0).toInt() > 0;
}

std::optional<qint32> CheckInRegister::signIn(const Arrival &arrival)
{
    Db::TransactionGuard transaction(m_workspace);
    // The patient's row stays locked until the commit, so a second
    // workstation's check waits for (or fails on) this one.
    m_db.openRecordset(
        u"SELECT \"Chart\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s + m_db.dialect().rowLockSuffix(),
        Db::RecordsetType::Snapshot, { arrival.chart });
    // This must come after the row lock above, or two workstations could both find no row and both
    // add one. Leaving here commits nothing, as nothing was written.
    if (arrival.aptId != 0 ? isAppointmentSignedIn(arrival.aptId) : isSignedIn(arrival.chart))
        return std::nullopt;
    const QDateTime now = Clock::now();
    // The condition matches no row that has a RecordID, so the recordset serves only to add the
    // new one.
    Db::Recordset rows = m_db.openRecordset(
        u"SELECT * FROM \"tblCheckIn\" WHERE \"RecordID\" IS NULL"_s, Db::RecordsetType::Dynaset);
    rows.addNew();
    // -1 is the stored form of True. A 0 here would make isHeldByBilling() report the new row as
    // held.
    rows.setValue(u"bQZPendingCommit"_s, -1);
    rows.setValue(u"CheckIn"_s, now);
    rows.setValue(u"Chart"_s, arrival.chart);
    rows.setValue(u"Name"_s, arrival.name);
    rows.setValue(u"AptID"_s, arrival.aptId);
    // A walk-in has no scheduled time; the zero date is stored instead of an invalid value.
    rows.setValue(u"Scheduled"_s, arrival.scheduled.isValid() ? arrival.scheduled : Vb::zeroDate());
    rows.setValue(u"ReplicationModified"_s, now);
    rows.setValue(u"Provider"_s, arrival.provider);
    rows.setValue(u"State"_s, CheckInState::InHere);
    rows.update();
    // The new RecordID comes from the key of the row just added, so it is read after update() and
    // before the recordset is closed.
    const qint32 recordId = rows.lastModified().key().value(0).toInt();
    rows.close();
    transaction.commit();
    return recordId;
}

// The status is written whatever the old one was, unlike the guarded reset in remove(). The number
// of rows changed is not looked at, so an unknown aptId raises no error.
void CheckInRegister::setAppointmentStatus(qint32 aptId, int status)
{
    m_db.execute(u"UPDATE \"tblAppointment\" SET \"Status\" = ?, "
                 "\"ReplicationModified\" = ? WHERE \"RecordID\" = ?"_s,
        { status, Clock::now(), aptId });
}

void CheckInRegister::remove(qint32 recordId, qint32 aptId, bool undoSignIn)
{
    Db::TransactionGuard transaction(m_workspace);
    // Only Status 2 is set back to 0: an appointment resolved in the meantime, with 1 or 6 for
    // example, keeps its status. A walk-in has aptId 0 and no appointment to reset.
    if (undoSignIn && aptId != 0) {
        m_db.execute(u"UPDATE \"tblAppointment\" SET \"Status\" = 0, "
                     "\"ReplicationModified\" = ? "
                     "WHERE \"RecordID\" = ? AND \"Status\" = 2"_s,
            { Clock::now(), aptId });
    }
    if (m_db.execute(u"DELETE FROM \"tblCheckIn\" WHERE \"RecordID\" = ?"_s, { recordId }) == 0)
        rowDeleted();
    transaction.commit();
}

bool CheckInRegister::completeCheckOut(const Completion &visit)
{
    Db::TransactionGuard transaction(m_workspace);
    Db::Recordset row
        = m_db.openRecordset(u"SELECT \"State\", \"bQZPendingCommit\" FROM \"tblCheckIn\" "
                             "WHERE \"RecordID\" = ?"_s
                + m_db.dialect().rowLockSuffix(),
            Db::RecordsetType::Snapshot, { visit.recordId });
    // A missing check-in row does not stop the check-out: the appointment below is still completed
    // or the walk-in added, and only the return value tells the caller.
    const bool found = visit.recordId != 0 && !row.eof();
    // Checked out here already (by another workstation, or by this one
    // before): a walk-in's appointment was added then and is not added again.
    const bool completedBefore
        = found && (CheckInState::value(row.value(u"State"_s)) & CheckInState::OutHere);
    if (found) {
        // Both values come from the locked row, not from what the caller last saw, so bits set by
        // another program in the meantime are kept.
        const int state
            = CheckInState::completedState(row.value(u"State"_s), row.value(u"bQZPendingCommit"_s));
        // The office program reads ReplicationModified as the time the row
        // was signed in: the check-out leaves it as it is.
        m_db.execute(u"UPDATE \"tblCheckIn\" SET \"State\" = ? WHERE \"RecordID\" = ?"_s,
            { state, visit.recordId });
    }
    row.close();
    if (visit.aptId != 0) {
        // This runs even when the row was checked out here before; the completedBefore test only
        // keeps a walk-in from being added twice.
        AppointmentRows::complete(m_db, visit.aptId);
    } else if (!completedBefore) {
        clsAppointment walkIn;
        walkIn.Chart = visit.chart;
        walkIn.Name = visit.name;
        // A walk-in never had a scheduled time, so its appointment is entered at the time of the
        // check-out.
        walkIn.Apt = Clock::now();
        walkIn.Slot = 1;
        walkIn.Provider = visit.provider;
        walkIn.Remark = u"Walk in"_s;
        walkIn.Status = 7;
        walkIn.Add(m_db);
    }
    transaction.commit();
    return found;
}

int CheckInRegister::deleteFinished(const std::function<void()> &step)
{
    // The finished rows are collected first and the recordset is closed at the end of its block,
    // so no read is open while the deletes run.
    QList<std::pair<qint32, int>> finished;
    {
        Db::Recordset rows = m_db.openRecordset(
            u"SELECT \"RecordID\", \"State\" FROM \"tblCheckIn\" ORDER BY \"RecordID\""_s,
            Db::RecordsetType::Snapshot);
        for (; !rows.eof(); rows.moveNext()) {
            const int state = CheckInState::value(rows.value(1));
            if (CheckInState::isFinished(state))
                finished.append({ rows.value(0).toInt(), state });
        }
    }
    int deleted = 0;
    for (const auto &[recordId, state] : std::as_const(finished)) {
        // The callback runs for each collected row, even one whose delete then matches nothing, so
        // its calls can exceed the number returned.
        if (step)
            step();
        Db::TransactionGuard transaction(m_workspace);
        // The State read earlier is part of the condition. A row collected with 12 that has since
        // become 28 no longer matches, stays in the register and adds 0 to the count.
        deleted += m_db.execute(u"DELETE FROM \"tblCheckIn\" "
                                "WHERE \"RecordID\" = ? AND \"State\" = ?"_s,
            { recordId, state });
        transaction.commit();
    }
    return deleted;
}
