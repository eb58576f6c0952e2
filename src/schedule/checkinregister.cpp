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

namespace {

const QString Source = QStringLiteral("CheckInRegister");

[[noreturn]] void rowDeleted()
{
    throw SpinologError(ErrorNumber::RecordDeleted, QStringLiteral("Record is deleted."), Source);
}

// Rows that are not checked out by either program.
const QString Waiting = QStringLiteral("(COALESCE(\"State\", 0) & 10) = 0");

} // namespace

CheckInRegister::CheckInRegister(Db::Database &db, Db::Workspace &workspace)
    : m_db(db)
    , m_workspace(workspace)
{ }

bool CheckInRegister::isSignedIn(const QString &chart) const
{
    Db::Recordset rows = m_db.openRecordset(
        QStringLiteral("SELECT COUNT(*) AS \"n\" FROM \"tblCheckIn\" WHERE \"Chart\" = ? AND ")
            + Waiting,
        Db::RecordsetType::Snapshot, { chart });
    return rows.value(0).toInt() > 0;
}

bool CheckInRegister::isAppointmentSignedIn(qint32 aptId) const
{
    Db::Recordset rows = m_db.openRecordset(
        QStringLiteral("SELECT COUNT(*) AS \"n\" FROM \"tblCheckIn\" WHERE \"AptID\" = ? AND ")
            + Waiting,
        Db::RecordsetType::Snapshot, { aptId });
    return rows.value(0).toInt() > 0;
}

bool CheckInRegister::visitNoteSaved(qint32 recordId) const
{
    Db::Recordset visit = m_db.openRecordset(
        QStringLiteral("SELECT \"Chart\", \"CheckIn\" FROM \"tblCheckIn\" WHERE \"RecordID\" = ?"),
        Db::RecordsetType::Snapshot, { recordId });
    if (visit.eof())
        return false;
    const QString chart = visit.value(0).toString();
    const QDateTime checkIn = visit.value(1).toDateTime();
    if (chart.isEmpty() || !checkIn.isValid())
        return false;
    Db::Recordset notes = m_db.openRecordset(
        QStringLiteral("SELECT COUNT(*) AS \"n\" FROM \"SG_DSIRTF\" WHERE \"Chart\" = ? "
                       "AND \"NoteDate\" >= ? AND \"ReplicationModified\" >= ?"),
        Db::RecordsetType::Snapshot, { chart, QDateTime(checkIn.date(), QTime()), checkIn });
    return notes.value(0).toInt() > 0;
}

std::optional<qint32> CheckInRegister::signIn(const Arrival &arrival)
{
    Db::TransactionGuard transaction(m_workspace);
    // The patient's row stays locked until the commit, so a second
    // workstation's check waits for (or fails on) this one.
    m_db.openRecordset(QStringLiteral("SELECT \"Chart\" FROM \"SG_DP\" WHERE \"Chart\" = ?")
            + m_db.dialect().rowLockSuffix(),
        Db::RecordsetType::Snapshot, { arrival.chart });
    if (arrival.aptId != 0 ? isAppointmentSignedIn(arrival.aptId) : isSignedIn(arrival.chart))
        return std::nullopt;
    const QDateTime now = Clock::now();
    Db::Recordset rows = m_db.openRecordset(
        QStringLiteral("SELECT * FROM \"tblCheckIn\" WHERE \"RecordID\" IS NULL"),
        Db::RecordsetType::Dynaset);
    rows.addNew();
    rows.setValue(QStringLiteral("bQZPendingCommit"), -1);
    rows.setValue(QStringLiteral("CheckIn"), now);
    rows.setValue(QStringLiteral("Chart"), arrival.chart);
    rows.setValue(QStringLiteral("Name"), arrival.name);
    rows.setValue(QStringLiteral("AptID"), arrival.aptId);
    rows.setValue(QStringLiteral("Scheduled"),
        arrival.scheduled.isValid() ? arrival.scheduled : Vb::zeroDate());
    rows.setValue(QStringLiteral("ReplicationModified"), now);
    rows.setValue(QStringLiteral("Provider"), arrival.provider);
    rows.setValue(QStringLiteral("State"), CheckInState::InHere);
    rows.update();
    const qint32 recordId = rows.lastModified().key().value(0).toInt();
    rows.close();
    transaction.commit();
    return recordId;
}

void CheckInRegister::setAppointmentStatus(qint32 aptId, int status)
{
    m_db.execute(QStringLiteral("UPDATE \"tblAppointment\" SET \"Status\" = ?, "
                                "\"ReplicationModified\" = ? WHERE \"RecordID\" = ?"),
        { status, Clock::now(), aptId });
}

void CheckInRegister::remove(qint32 recordId, qint32 aptId, bool undoSignIn)
{
    Db::TransactionGuard transaction(m_workspace);
    if (undoSignIn && aptId != 0) {
        m_db.execute(QStringLiteral("UPDATE \"tblAppointment\" SET \"Status\" = 0, "
                                    "\"ReplicationModified\" = ? "
                                    "WHERE \"RecordID\" = ? AND \"Status\" = 2"),
            { Clock::now(), aptId });
    }
    if (m_db.execute(
            QStringLiteral("DELETE FROM \"tblCheckIn\" WHERE \"RecordID\" = ?"), { recordId })
        == 0)
        rowDeleted();
    transaction.commit();
}

bool CheckInRegister::completeCheckOut(const Completion &visit)
{
    Db::TransactionGuard transaction(m_workspace);
    Db::Recordset row = m_db.openRecordset(
        QStringLiteral("SELECT \"State\", \"bQZPendingCommit\" FROM \"tblCheckIn\" "
                       "WHERE \"RecordID\" = ?")
            + m_db.dialect().rowLockSuffix(),
        Db::RecordsetType::Snapshot, { visit.recordId });
    const bool found = visit.recordId != 0 && !row.eof();
    // Checked out here already (by another workstation, or by this one
    // before): a walk-in's appointment was added then and is not added again.
    const bool completedBefore = found
        && (CheckInState::value(row.value(QStringLiteral("State"))) & CheckInState::OutHere);
    if (found) {
        const int state = CheckInState::completedState(
            row.value(QStringLiteral("State")), row.value(QStringLiteral("bQZPendingCommit")));
        // The office program reads ReplicationModified as the time the row
        // was signed in: the check-out leaves it as it is.
        m_db.execute(
            QStringLiteral("UPDATE \"tblCheckIn\" SET \"State\" = ? WHERE \"RecordID\" = ?"),
            { state, visit.recordId });
    }
    row.close();
    if (visit.aptId != 0) {
        AppointmentRows::complete(m_db, visit.aptId);
    } else if (!completedBefore) {
        clsAppointment walkIn;
        walkIn.Chart = visit.chart;
        walkIn.Name = visit.name;
        walkIn.Apt = Clock::now();
        walkIn.Slot = 1;
        walkIn.Provider = visit.provider;
        walkIn.Remark = QStringLiteral("Walk in");
        walkIn.Status = 7;
        walkIn.Add(m_db);
    }
    transaction.commit();
    return found;
}

int CheckInRegister::deleteFinished(const std::function<void()> &step)
{
    QList<std::pair<qint32, int>> finished;
    {
        Db::Recordset rows = m_db.openRecordset(
            QStringLiteral(
                "SELECT \"RecordID\", \"State\" FROM \"tblCheckIn\" ORDER BY \"RecordID\""),
            Db::RecordsetType::Snapshot);
        for (; !rows.eof(); rows.moveNext()) {
            const int state = CheckInState::value(rows.value(1));
            if (CheckInState::isFinished(state))
                finished.append({ rows.value(0).toInt(), state });
        }
    }
    int deleted = 0;
    for (const auto &[recordId, state] : std::as_const(finished)) {
        if (step)
            step();
        Db::TransactionGuard transaction(m_workspace);
        deleted += m_db.execute(QStringLiteral("DELETE FROM \"tblCheckIn\" "
                                               "WHERE \"RecordID\" = ? AND \"State\" = ?"),
            { recordId, state });
        transaction.commit();
    }
    return deleted;
}
