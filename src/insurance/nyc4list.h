// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "insurance/nyc4reports.h"

#include <QList>
#include <QString>

namespace Db {
class Database;
}

// The C-4 reports of one chart as the page lists them ("Form created on:"),
// newest first: each entry a report's RecordID and stamp, -1 for a report
// not stored yet (New, Clone), which goes on top. Position n is entry n of
// the page's list.
class NYC4List
{
public:
    // Reads the chart's reports; a failure (SpinologError) leaves the list
    // as it was.
    void OpenNC4Set(Db::Database &db, const QString &chart);
    void clear() { m_entries.clear(); }

    int count() const { return int(m_entries.size()); }
    bool contains(int position) const { return position >= 0 && position < count(); }
    const NYC4Reports::Entry &at(int position) const { return m_entries.at(position); }
    // The entry's RecordID, -1 for none or a report not stored yet.
    qint32 recordId(int position) const { return contains(position) ? at(position).recordId : -1; }
    // The entry's text: its stamp.
    QString text(int position) const { return NYC4Reports::stampText(at(position).created); }

    // A report not stored yet, stamped `created`, on top.
    void addNew(const QDateTime &created);
    // The entry's report was stored under the RecordID and stamp.
    void setStored(int position, qint32 recordId, const QDateTime &created);
    void removeAt(int position) { m_entries.removeAt(position); }

private:
    QList<NYC4Reports::Entry> m_entries;
};
