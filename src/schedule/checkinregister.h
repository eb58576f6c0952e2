// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace Db {
class Database;
class Workspace;
} // namespace Db

// The check-in register tblCheckIn and the appointment rows the front desk
// changes with it, shared with the office program and its billing front
// end. Every change is one short transaction on the workspace; a row that
// another workstation removed meanwhile raises "record is deleted" (3167).
class CheckInRegister
{
public:
    CheckInRegister(Db::Database &db, Db::Workspace &workspace);

    // What a sign-in writes: from an appointment, or a walk-in (AptID 0,
    // Scheduled the zero date, no provider).
    struct Arrival
    {
        QString chart;
        QString name;
        qint32 aptId = 0;
        QDateTime scheduled;
        QString provider;
    };
    // Adds the row (State 4, bQZPendingCommit True, CheckIn now) unless it
    // is there already: a walk-in when the chart has a row that is not
    // checked out, an appointment when that appointment has one (a second
    // appointment of a patient still waiting is signed in). The check and
    // the add hold the patient's row locked, so two workstations cannot both
    // add one. The new row's RecordID, or nothing when already signed in.
    std::optional<qint32> signIn(const Arrival &arrival);
    // True when the chart has a row that is not checked out.
    bool isSignedIn(const QString &chart) const;
    // True when the appointment has a row that is not checked out.
    bool isAppointmentSignedIn(qint32 aptId) const;
    // True when a note of the visit of row `recordId` is stored: a note of
    // its chart, dated the day of the check-in or later, saved since the
    // check-in. False for a row that is not there.
    bool visitNoteSaved(qint32 recordId) const;

    // The appointment's Status and its ReplicationModified stamp: the
    // front desk's own codes (2 signed in, 6 resolved by hand); completing a
    // visit and the arrival and departure stamps go through modAppointment.
    void setAppointmentStatus(qint32 aptId, int status);

    // Deletes the check-in row; when `undoSignIn`, the appointment goes back
    // from signed in (2) to open (0) in the same transaction.
    void remove(qint32 recordId, qint32 aptId, bool undoSignIn);

    // Completes a check-out in one transaction: the check-in row gets bit 8
    // and bit 32 by the billing hold (false when the row is gone), and the
    // appointment is resolved (Status 1) or, for a walk-in, added.
    struct Completion
    {
        qint32 recordId = 0;
        qint32 aptId = 0;
        QString chart; // the walk-in appointment's patient
        QString name;
        QString provider;
    };
    bool completeCheckOut(const Completion &visit);

    // Deletes the finished rows, each in a transaction of its own; a row
    // changed or deleted meanwhile is left to whoever changed it. `step`
    // runs before each row. Returns the number of rows deleted.
    int deleteFinished(const std::function<void()> &step = {});

private:
    Db::Database &m_db;
    Db::Workspace &m_workspace;
};
