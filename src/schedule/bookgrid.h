// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/appointmentdaymodel.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

class QColor;
class UnboundGrid;

// The appointment book's grid as the book shows the day model's rows: the
// columns of a day or of a history, each row's looks as it is read, the
// colour behind the rows, the position kept per view and day (the first
// row in view and the selected row) and the selected rows as the commands
// read them.
class BookGrid
{
public:
    // Lays the grid's columns out and makes the model its source.
    BookGrid(UnboundGrid &grid, AppointmentDayModel &model);

    // The model's rows read again; the grid is disabled while there are none.
    void showRows();
    void layOutDay();
    void layOutHistory();
    // The row's cells take the named looks the model gives them.
    void styleRow(const QVariant &bookmark);
    void setBackground(const QColor &colour);

    // The book itself is filling or placing the grid: its scrolling is no
    // position of the user's.
    bool isPlacing() const { return m_placing; }
    void restorePosition(const QString &key, QDate day);
    void savePosition(const QString &key, QDate day) const;

    // The selection as the commands read it, on the day shown.
    AppointmentDayModel::Range selectedRange(QDate day, bool appointmentTimes) const;
    bool hasMultipleSelection() const;
    QDateTime selectedSlotTime(QDate day) const;

private:
    UnboundGrid &m_grid; // not owned: the window's
    AppointmentDayModel &m_model; // not owned: the window's
    bool m_placing = false;
};
