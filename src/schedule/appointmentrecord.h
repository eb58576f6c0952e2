// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/planline.h"

#include <QDateTime>
#include <QString>

// One appointment in memory, as the editor and the appointment procedures
// work on it: a tblAppointment row with its eight plan lines and the fields
// the book keeps beside it (SharesSlot, AptSlots, SlotsUsed, TimeText,
// InBlackout). The book's rows are the lighter BookRow.
struct AppointmentRecord
{
    QDateTime Apt;
    int BlackoutEnd = 0;
    QString Chart;
    int SharesSlot = 0;
    QString Name;
    AppointmentPlan PlanLines;
    QString Provider;
    qint32 RecordID = 0; // 0: not stored yet
    QString Remarks;
    int Slot = 0;
    int AptSlots = 0;
    int SlotsUsed = 0;
    int Status = 0;
    QString TimeText;
    // Book rows: the row lies in a blackout range of its provider (worked out
    // when the day view is built; Status keeps the stored value).
    bool InBlackout = false;
};
