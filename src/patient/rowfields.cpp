// SPDX-License-Identifier: GPL-2.0-or-later
#include "rowfields.h"

#include "platform/db/recordset.h"
#include "platform/vb/conversion.h"

using namespace Qt::StringLiterals;

namespace RowFields {

// Each reader fetches the field once as a variant and settles Null before converting, so a Null
// never reaches a conversion.
QString text(const Db::Recordset &row, const QString &field, NullPolicy::Shows whenNull)
{
    const QVariant value = row.value(field);
    if (!value.isNull())
        return value.toString();
    switch (whenNull) {
    case NullPolicy::Shows::Blank:
        return u" "_s;
    case NullPolicy::Shows::Zero:
        return u"0"_s;
    case NullPolicy::Shows::Empty:
        break;
    }
    // A null QString, which still compares equal to "".
    return QString();
}

bool flag(const Db::Recordset &row, const QString &field)
{
    const QVariant value = row.value(field);
    // Tested as a double, so -1 and 0.5 are both true.
    return !value.isNull() && Vb::cDbl(value) != 0;
}

qint16 smallInteger(const Db::Recordset &row, const QString &field, qint16 whenNull)
{
    const QVariant value = row.value(field);
    // A stored 0 stays 0; whenNull replaces only Null.
    return value.isNull() ? whenNull : qint16(Vb::cInt(value));
}

} // namespace RowFields
