// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How a flex grid sorts its rows by a column's texts: numbers by value and
// before other texts, other texts ignoring letter case; equal keys keep
// their order.
namespace FlexGridSorting {

bool sortsBefore(const QString &a, const QString &b);
// The positions of the keys in sorted order.
QList<int> order(const QStringList &keys, Qt::SortOrder order);

} // namespace FlexGridSorting
