// SPDX-License-Identifier: GPL-2.0-or-later
#include "catalogchoice.h"

namespace CatalogChoice {

QString idOf(const QString &text)
{
    const qsizetype open = text.lastIndexOf(u'(');
    if (open < 0)
        return QString();
    const qsizetype close = text.lastIndexOf(u')');
    if (close < open)
        return QString();
    return text.mid(open + 1, close - open - 1);
}

} // namespace CatalogChoice
