// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/recordbindings.h"

#include <QString>

namespace Db {
class Recordset;
}

// A row's fields read with the Null rule of each field stated at the read,
// for the records that copy their row into members (clsPatient): the same
// rules the record bindings apply to controls.
namespace RowFields {

// A text field: "" for Null, or " " where the record keeps a blank.
QString text(const Db::Recordset &row, const QString &field,
    NullPolicy::Shows whenNull = NullPolicy::Shows::Empty);
// A yes/no stored as a number: Null and 0 are false.
bool flag(const Db::Recordset &row, const QString &field);
// A 16-bit number; Null reads as whenNull.
qint16 smallInteger(const Db::Recordset &row, const QString &field, qint16 whenNull = 0);

} // namespace RowFields
