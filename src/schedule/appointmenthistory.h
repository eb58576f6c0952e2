// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/bookrow.h"

#include <QString>
#include <QVector>

namespace Db {
class Database;
}

// A patient's appointment history for the appointment book: every row of
// exactly that chart (a chart that merely begins with it is another
// patient's), past and future and of every status, newest first.
namespace AppointmentHistory {

// Each row carries Apt, Chart, Name, the plan ids, Provider, RecordID,
// Remarks, its own Slot, Status and TimeText "ddd mm-dd-yyyy hh:nn" and the
// a/p letter ("Mon 01-05-2004 02:05p": the letter kept, so that 2:05 am and pm read apart); a Null
// column gives the empty value. Rows without a time come last.
QVector<BookRow> read(Db::Database &db, const QString &chart);

// The history's time text of an appointment.
QString timeText(const QDateTime &apt);

} // namespace AppointmentHistory
