// SPDX-License-Identifier: GPL-2.0-or-later
#include "unboundcelltext.h"

#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/widgets/unboundgridcolumn.h"

#include <QDate>
#include <QDateTime>

namespace UnboundCellText {

// Turns a cell's value into the text or the tick it shows. format() lets the column's own function
// decide first, then sorts out null, text and dates before the general conversion; isTicked()
// judges the value alone.
QString format(const UnboundGridColumn &column, const QVariant &value)
{
    if (column.format)
        return column.format(value);
    if (Vb::isNull(value))
        return QString();
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    // A bare date is widened to midnight, so cStr() gets a date with a time.
    if (value.typeId() == QMetaType::QDate)
        return Vb::cStr(QDateTime(value.toDate(), QTime(0, 0)));
    // A value refused with SpinologError falls back to QVariant's own text.
    try {
        return Vb::cStr(value);
    } catch (const SpinologError &) {
        return value.toString();
    }
}

bool isTicked(const QVariant &value)
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        return text.compare(u"true", Qt::CaseInsensitive) == 0
            || (Vb::isNumeric(text) && Vb::val(text) != 0);
    }
    return value.toBool();
}

} // namespace UnboundCellText
