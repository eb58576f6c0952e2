// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace Db {
class Recordset;
}

// What the cells of the front desk's three grids show of a record.
namespace FrontDeskCells {

// A time of the given day as "hh:nn" on the 12-hour clock (1:30 pm shows
// 01:30); any other day as "ddd mm-dd". Null shows nothing.
QString timeOrDay(const QVariant &value, const QDate &today);

// Chart, Scheduled, Patient (the appointment's own Name when no patient
// matches), Prov.
QVariantList scheduledRow(const Db::Recordset &record, const QDate &today);
// Chart, Signed In, Scheduled ("Walkin" for the zero date), Patient, Q
// (ticked while the billing front end holds the patient).
QVariantList signedInRow(const Db::Recordset &record, const QDate &today);

} // namespace FrontDeskCells
