// SPDX-License-Identifier: GPL-2.0-or-later
#include "savedgridpositions.h"

#include "platform/settings/settings.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace SavedGridPositions {

namespace {

// Saves and restores the grid's first and selected row for a day and a view. Both directions build
// the setting's name from these prefixes and viewKey(), so a change to either loses the positions
// already saved.
const QString FirstRow = u"FirstRow~"_s;
const QString SelectedRow = u"SelectedRow~"_s;

// A saved row that is a number of a row of the view.
std::optional<int> savedRow(const QString &key, QDate day, int rowCount)
{
    bool ok = false;
    const int row = Settings::getSetting(Application, section(day), key).trimmed().toInt(&ok);
    // With 20 rows, "0" to "19" pass; "20", "-1", "abc" and an absent value give nothing.
    if (!ok || row < 0 || row >= rowCount)
        return std::nullopt;
    return row;
}

} // namespace

QString viewKey(const QString &providerId)
{
    return providerId.isEmpty() ? u"*"_s : providerId;
}

QString section(QDate day)
{
    return day.toString(u"yyyyMMdd"_s);
}

Position restore(const QString &key, QDate day, int rowCount)
{
    const QString view = viewKey(key);
    Position position;
    position.firstRow = savedRow(FirstRow + view, day, rowCount).value_or(0);
    // A saved -1 fails the range test in savedRow() and comes back as -1 through this default.
    position.selectedRow = savedRow(SelectedRow + view, day, rowCount).value_or(-1);
    return position;
}

void save(const QString &key, QDate day, const Position &position)
{
    const QString view = viewKey(key);
    Settings::saveSettings(Application, section(day),
        { { FirstRow + view, QString::number(position.firstRow) },
            { SelectedRow + view, QString::number(position.selectedRow) } });
}

} // namespace SavedGridPositions
