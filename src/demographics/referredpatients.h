// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace Db {
class Database;
}

// The patients one patient has referred: every patient whose ReferredBy is
// the chart.
namespace ReferredPatients {

struct Patient
{
    QVariant admit; // Null when the patient has no admission date
    QString chart;
    QString name; // in full, as the lists show a name
    QVariant dob;
};

// The patients the chart referred, by admission date (those without one
// first, as the office program lists them) and name. Throws SpinologError.
QList<Patient> of(Db::Database &db, const QString &chart);

} // namespace ReferredPatients
