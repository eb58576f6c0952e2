// SPDX-License-Identifier: GPL-2.0-or-later
#include "flexgridsorting.h"

#include "platform/vb/conversion.h"

#include <algorithm>
#include <numeric>

namespace FlexGridSorting {

bool sortsBefore(const QString &a, const QString &b)
{
    const bool aNumber = Vb::isNumeric(a);
    const bool bNumber = Vb::isNumeric(b);
    if (aNumber && bNumber)
        return Vb::cDbl(a) < Vb::cDbl(b);
    if (aNumber != bNumber)
        return aNumber; // numbers before texts
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

QList<int> order(const QStringList &keys, Qt::SortOrder order)
{
    QList<int> positions(keys.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::stable_sort(positions.begin(), positions.end(), [&keys, order](int a, int b) {
        return order == Qt::AscendingOrder ? sortsBefore(keys.at(a), keys.at(b))
                                           : sortsBefore(keys.at(b), keys.at(a));
    });
    return positions;
}

} // namespace FlexGridSorting
