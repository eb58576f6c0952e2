// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/appointmentfields.h"
#include "schedule/planline.h"

// One appointment in memory, as the editor and the appointment procedures
// work on it: its fields and its eight plan lines. The book's rows are the
// lighter BookRow.
struct AppointmentRecord : AppointmentFields
{
    AppointmentPlan PlanLines;
};
