// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/appointmentfields.h"

#include <QString>

#include <array>

// One row of the appointment book: a time of a provider's day template, or
// an appointment with what its row shows and its commands take from it. A
// day has hundreds of rows: nothing of an appointment that no row shows is
// kept (its plan lines' procedures and statuses are the editor's).
struct BookRow : AppointmentFields
{
    // The plan's modality ids, each at its line (0 to 7); empty for none.
    std::array<QString, 8> PlanIDs;
};
