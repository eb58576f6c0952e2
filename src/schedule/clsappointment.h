// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

namespace Db {
class Database;
}

// An appointment row to append: the walk-in appointment that the front desk
// writes when it completes the check-out of a patient who came without one.
class clsAppointment
{
public:
    qint16 Status = 0;
    QString Chart;
    QString Name;
    QDateTime Apt;
    QString Provider;
    qint16 Slot = 0;
    QString Remark; // at most 50 characters are kept

    // Appends the row as the appointment procedures write one; errors reach
    // the caller.
    void Add(Db::Database &db);
};
