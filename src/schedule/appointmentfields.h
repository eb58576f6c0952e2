// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

// The fields of a tblAppointment row apart from its plan, with those the
// appointment book works out beside them (SharesSlot, AptSlots, SlotsUsed,
// TimeText, InBlackout): what an appointment in the editor (AppointmentRecord)
// and a row of the book (BookRow) have in common.
struct AppointmentFields
{
    QDateTime Apt;
    int BlackoutEnd = 0;
    QString Chart;
    int SharesSlot = 0;
    QString Name;
    QString Provider;
    qint32 RecordID = 0; // 0: not stored yet (a book's row: a time of the template)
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
