// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

// What the common procedures need of the open-patient table, which belongs to
// the patient session. The patient session registers its implementation with
// the CoreSession at start-up; without one no patient is open.
class OpenPatientAccess
{
public:
    virtual ~OpenPatientAccess();
    // The index of the open patient with that chart (exact match), -1 when none.
    virtual int FindOpenPatient(const QString &chart) const = 0;
    // Writes the entry's NextAppointment.
    virtual void setNextAppointment(int index, const QDateTime &when) = 0;
};
