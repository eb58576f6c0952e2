// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/appointmentrecord.h"
#include "schedule/bookrow.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// What the appointment book changes on a booked row besides the editor: an
// appointment picked up and dropped on another time or provider of the shown
// day, and the close of a potential patient's appointment. They work on the
// public database and report their failures through the program's error
// handler; an appointment another workstation deleted meanwhile is told to
// the user and never written back.
namespace AppointmentMoves {

// The move buffer holds a pick-up while its RecordID is not 0.
bool isPickedUp(const AppointmentRecord &buffer);
// Copies the day view's row into the buffer, which carries the row's own
// slot count (AptSlots) as its Slot.
void pickUp(const BookRow &row, AppointmentRecord &buffer);
// The schedule menu's item for a pending pick-up: "Move their 9:00 am to here".
QString moveCaption(const AppointmentRecord &buffer);

enum class DropResult {
    Moved,
    Deleted, // another workstation deleted it: told, nothing written
    Failed, // reported by the error handler; the stored row is as it was
    NothingPickedUp,
};
// Moves the picked-up appointment to `start` with `provider`, both of the
// row it is dropped on; only its start, provider and stamp are written, so
// its status, chart, name, slots, remark and plan lines stay as stored. The
// pick-up ends whatever the outcome.
DropResult drop(AppointmentRecord &buffer, const QDateTime &start, const QString &provider);

// Ends a pending pick-up: `always`, or when the buffer's day is not the
// shown day, or its chart not the book's current patient's.
void ClearMoveAppointment(
    AppointmentRecord &buffer, bool always, const QDate &shownDay, const QString &bookChart);

// Whether the appointment's row is still stored.
bool exists(qint32 recordId);

// Closes a potential patient's appointment: Status 6 and the stamp. False
// when it was not written (deleted elsewhere: told; other failures: reported).
bool ClosePotentialAppointment(qint32 recordId);

} // namespace AppointmentMoves
