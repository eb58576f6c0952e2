// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QVector>

namespace Db::Internal {

// The writes made through one connection, counted per table, so that rows
// read before them are read again. A statement whose table is not known
// counts for every table. A reader that asks often keeps the table's key and
// asks with it. The counts only grow, for the connection's whole life.
class WriteLog
{
public:
    static QString key(const QString &table) { return table.toLower(); }
    quint64 count(const QString &key) const;
    void note(const QString &table);
    // A statement run as given: counts for its table when it is an INSERT,
    // UPDATE or DELETE of one, for none when it is a query, for every table
    // otherwise.
    void noteStatement(const QString &sql);

    // A transaction level began or ended. When a level that wrote is rolled
    // back, its rows changed back: that counts as a write to every table.
    void levelBegun();
    void levelEnded(bool rolledBack);

private:
    QHash<QString, quint64> m_byTable;
    quint64 m_anywhere = 0;
    quint64 m_total = 0; // every write noted
    QVector<quint64> m_totalAtLevel; // m_total when each open level began
};

} // namespace Db::Internal
