// SPDX-License-Identifier: GPL-2.0-or-later
#include "detailsets.h"

namespace DetailSets {

QStringList split(const QString &list)
{
    QStringList sets;
    // The list is taken to begin with the marker.
    qsizetype start = Marker.size();
    for (;;) {
        const qsizetype found = list.indexOf(Marker, start);
        QString piece;
        if (found >= 0) {
            piece = list.mid(start, found - start);
        } else {
            // A tail of at most one character after the last marker makes no set, so a blank list
            // " " and a bare "P*100" both give an empty result.
            if (start >= list.size() - 1)
                break;
            piece = list.mid(start);
        }
        sets.append(Marker + piece);
        if (found < 0)
            break;
        start = found + Marker.size();
    }
    return sets;
}

// The scan stops at the first id above the new one: rows "P*100", "Q1", "Q3" with "Q2" give Insert
// at 2, and with "Q3" they give Remove at 2.
PaletteChange paletteChange(const QStringList &rowIds, const QString &id)
{
    for (int row = 0; row < rowIds.size(); ++row) {
        if (rowIds.at(row) == id)
            return { PaletteChange::Remove, row };
        // Ordinal order of the character codes.
        if (QString::compare(rowIds.at(row), id, Qt::CaseSensitive) > 0)
            return { PaletteChange::Insert, row };
    }
    return { PaletteChange::Insert, int(rowIds.size()) };
}

} // namespace DetailSets
