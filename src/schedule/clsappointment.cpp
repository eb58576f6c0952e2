// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsappointment.h"

#include "schedule/appointmentrecord.h"
#include "schedule/appointmentrows.h"

// Copies the public fields into a row record and hands it to the shared insert, with Status passed
// beside it.
void clsAppointment::Add(Db::Database &db)
{
    AppointmentRecord row;
    row.Chart = Chart;
    row.Apt = Apt;
    row.Slot = Slot;
    row.Provider = Provider;
    row.Name = Name;
    row.Remarks = Remark;
    AppointmentRows::insert(db, row, Status);
}
