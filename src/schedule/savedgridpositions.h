// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDate>
#include <QString>

// Where the appointment book's grid stood on a day, per view: the office
// program's settings (application "Tamberlinex"), one section per day
// ("yyyymmdd") with "FirstRow~<view>" and "SelectedRow~<view>", the view
// being the provider id or "*" for all providers. Sections are never
// deleted.
namespace SavedGridPositions {

inline const QString Application = QStringLiteral("Tamberlinex");

struct Position
{
    int firstRow = 0; // bookmark of the first visible row
    int selectedRow = -1; // bookmark of the first selected row; -1 none
};

// The view key of a provider view: an empty id is the composite "*".
QString viewKey(const QString &providerId);
QString section(QDate day);

// The saved position of the view on the day, for a view of `rowCount` rows:
// a value that is absent, not a number or past the last row gives the
// default (the first row at the top, nothing selected).
Position restore(const QString &key, QDate day, int rowCount);
void save(const QString &key, QDate day, const Position &position);

} // namespace SavedGridPositions
