// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QVariant>

namespace Db {

class Recordset;

// A stored value read as text: a Null reads as "", anything else as
// QVariant::toString() gives it (a number in its shortest form with a
// point, a date as ISO 8601, a bool as "true"/"false").
QString textOf(const QVariant &value);

// The same for the column `field` of the current row of `rows`.
QString textOf(const Recordset &rows, const QString &field);

// A stored value read as text the way Vb::cStr() converts it, a Null as "":
// a bool as "True"/"False", a date in the "General Date" form, a number in
// its general form.
QString cStrTextOf(const QVariant &value);

} // namespace Db
