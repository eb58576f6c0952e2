// SPDX-License-Identifier: GPL-2.0-or-later
#include "appointmentmoves.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modappointmentpatient.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/vb/format.h"
#include "schedule/appointmentrows.h"
#include "schedule/deletedappointment.h"
#include "schedule/modappointment.h"

using namespace Qt::StringLiterals;

namespace AppointmentMoves {

namespace {

// Moves a booked appointment to another time or provider, and closes a potential patient's one, by
// updating single tblAppointment rows by RecordID. pickUp() fills a buffer owned by the caller,
// and drop() or ClearMoveAppointment() ends the pick-up by setting its RecordID to 0. Both updates
// go through writeRow(), which turns an error or a vanished row into a DropResult.
const QString ObjectName = u"frmAppointment"_s;

// Runs one statement on the appointment's row as procedure `procedure`;
// Deleted when it found no row (the user is told `consequence`).
DropResult writeRow(const QString &procedure, const QString &statement, const QVariantList &values,
    const QString &consequence)
{
    // Stays 0 when no row has the RecordID any more, which is how a deletion made elsewhere is
    // noticed.
    int written = 0;
    ErrorTrap trap(ObjectName, procedure);
    if (!trap.run(10,
            [&] { written = DataSession::publicDatabase(ObjectName).execute(statement, values); })
        || trap.failed())
        return DropResult::Failed;
    if (written == 0) {
        TellAppointmentDeleted(consequence);
        return DropResult::Deleted;
    }
    return DropResult::Moved;
}

} // namespace

bool isPickedUp(const AppointmentRecord &buffer)
{
    return buffer.RecordID != 0;
}

void pickUp(const BookRow &row, AppointmentRecord &buffer)
{
    modAppointment::AppointmentClone(AppointmentRows::appointmentOf(row), buffer);
    // Set after the clone, so that the row's AptSlots is the value that remains in Slot.
    buffer.Slot = row.AptSlots;
}

QString moveCaption(const AppointmentRecord &buffer)
{
    return u"Move their "_s + Vb::format(buffer.Apt, u"h:nn am/pm"_s) + u" to here"_s;
}

DropResult drop(AppointmentRecord &buffer, const QDateTime &start, const QString &provider)
{
    if (!isPickedUp(buffer))
        return DropResult::NothingPickedUp;
    buffer.Apt = start;
    buffer.Provider = provider;
    // The ID is kept aside for the statement, because the buffer's own is zeroed before the write:
    // a failed or refused drop thus leaves no pick-up pending.
    const qint32 recordId = buffer.RecordID;
    buffer.RecordID = 0;
    const DropResult result = writeRow(u"MoveAppointment"_s,
        u"UPDATE \"tblAppointment\" SET \"Apt\" = ?, \"Provider\" = ?, "
        "\"ReplicationModified\" = ? WHERE \"RecordID\" = ?"_s,
        { start, provider, Clock::now(), recordId }, u"It was not moved."_s);
    if (result == DropResult::Moved)
        AppointmentNext(buffer.Chart);
    return result;
}

void ClearMoveAppointment(
    AppointmentRecord &buffer, bool always, const QDate &shownDay, const QString &bookChart)
{
    if (!isPickedUp(buffer))
        return;
    // Only RecordID is reset; the other fields keep their old values, so test isPickedUp() before
    // using them.
    if (always || buffer.Apt.date() != shownDay || buffer.Chart != bookChart)
        buffer.RecordID = 0;
}

bool exists(qint32 recordId)
{
    return !DataSession::publicDatabase(ObjectName)
                .openRecordset(
                    u"SELECT \"RecordID\" FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s,
                    Db::RecordsetType::ForwardOnly, { recordId })
                .eof();
}

bool ClosePotentialAppointment(qint32 recordId)
{
    // Moved here just means that the row was written; both Deleted and Failed give false.
    return writeRow(u"ClosePotentialAppointment"_s,
               u"UPDATE \"tblAppointment\" SET \"Status\" = 6, \"ReplicationModified\" = ? "
               "WHERE \"RecordID\" = ?"_s,
               { Clock::now(), recordId }, u"It was not closed."_s)
        == DropResult::Moved;
}

} // namespace AppointmentMoves
