// SPDX-License-Identifier: GPL-2.0-or-later
#include "fieldtext.h"

#include "platform/db/recordset.h"
#include "platform/vb/conversion.h"

namespace Db {

// Turns a stored value into text with Null as an empty string, in QVariant's own form or in that
// of Vb::cStr().
QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QString textOf(const Recordset &rows, const QString &field)
{
    return textOf(rows.value(field));
}

QString cStrTextOf(const QVariant &value)
{
    return value.isNull() ? QString() : Vb::cStr(value);
}

} // namespace Db
