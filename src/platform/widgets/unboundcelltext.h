// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QVariant>

struct UnboundGridColumn;

// How an unbound grid shows a cell's value: through the column's own format
// when it has one, else Null as nothing, a date as the runtime writes it,
// and anything else as the runtime converts it to text.
namespace UnboundCellText {

QString format(const UnboundGridColumn &column, const QVariant &value);
// Whether a check-box cell's value shows ticked: a true value, a nonzero
// number, or a text "true" (any letter case) or of a nonzero number.
bool isTicked(const QVariant &value);

} // namespace UnboundCellText
