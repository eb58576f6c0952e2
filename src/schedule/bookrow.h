// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <array>

// One row of the appointment book: a time of a provider's day template, or
// an appointment with what its row shows and its commands take from it
// (SharesSlot, AptSlots, SlotsUsed, TimeText and InBlackout are worked out
// when the day view is built). A day has hundreds of rows: nothing of an
// appointment that no row shows is kept (its plan lines' procedures and
// statuses are the editor's).
struct BookRow
{
    QDateTime Apt;
    int BlackoutEnd = 0;
    QString Chart;
    int SharesSlot = 0;
    QString Name;
    // The plan's modality ids, each at its line (0 to 7); empty for none.
    std::array<QString, 8> PlanIDs;
    QString Provider;
    qint32 RecordID = 0; // 0: a time of the template
    QString Remarks;
    int Slot = 0;
    int AptSlots = 0;
    int SlotsUsed = 0;
    int Status = 0;
    QString TimeText;
    // Day rows: the row lies in a blackout range of its provider (Status
    // keeps the stored value).
    bool InBlackout = false;
};
