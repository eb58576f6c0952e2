// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/appointmentrecord.h"

#include <QString>

// The appointment procedures: one appointment row and its plan lines, the
// arrival and departure stamps, and the plans an appointment's lines come
// from (the office program's plan of the patient, the plan of the newest
// progress note). They work on the public database and report their errors
// through the program's error handler under "modAppointment"; the
// statements under them are AppointmentRows.
namespace modAppointment {

inline constexpr int Complete = 1;
inline constexpr int Load = 2;
inline constexpr int Save = 6;

// Answers of PlanSpinolog when it compares.
inline constexpr int PlanKept = 11;
inline constexpr int PlanReplaced = 12;

// Mode 1 completes the appointment (Status 1), 2 loads the record from its
// row, 6 saves it (update, or insert when its RecordID is 0; Status is never
// written and a new RecordID is not handed back); any other mode does
// nothing. True unless an error ended the procedure; a missing row in modes
// 1 and 2 is no error.
bool Appointment(int mode, AppointmentRecord &record);
// Copies the record (plan lines without their procedures, active when they
// have an ID); the destination's BlackoutEnd, SharesSlot and AptSlots stay.
void AppointmentClone(const AppointmentRecord &source, AppointmentRecord &destination);
// Stamps TimeIn ("In") or TimeOut ("Out"), letter case ignored. A row
// another workstation holds is tried again a few times and then reported
// once; a missing row (id 0) is a silent no-op.
void StampAppointmentTime(qint32 recordId, const QString &word);

void PlanClear(AppointmentPlan &plan);
void PlanCopy(const AppointmentPlan &source, AppointmentPlan &destination);
// The procedure entries of every line with an ID, from the modality
// catalogue; a missing modality leaves its line as it was.
void PlanProcedures(AppointmentPlan &plan);

// Mode 2 loads the record's plan lines from the patient's office plan (with
// activeOnly only the active lines); mode 6 writes every line with an ID as
// that plan. Other modes do nothing.
void Plan(int mode, AppointmentRecord &record, bool activeOnly = false);
// Reads the plan of the chart's newest progress note. Without compare the
// record's lines become that plan (empty without one) and the answer is 0.
// With compare: 0 when they agree; otherwise the user is asked
// (PlanMatchPrompt): Yes replaces the lines (PlanReplaced), No or a box
// closed unanswered keeps them (PlanKept). A note that cannot be read
// leaves the lines and is reported.
int PlanSpinolog(AppointmentRecord &record, bool compare = false);
// "Use the progress note?" with a "do not show again" box: 6 Yes, 7 No.
// Once the box is ticked the answer given is remembered and returned
// without asking.
int PlanMatchPrompt();

} // namespace modAppointment
