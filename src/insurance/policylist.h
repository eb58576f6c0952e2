// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace Db {
class Database;
}

// One policy of the chart as the policy window lists it.
struct PolicyListEntry
{
    qint32 RecordID = 0;
    QVariant Created; // Null for a row stored without one
    qint16 ZOrder = -1; // the billing order as read; -1 when the row holds none
    QString id; // the carrier
    QString Company; // the carrier's name; "" when the carrier is not in the catalogue
};

// The policies of one chart, oldest first (by Created, a row without one
// first, then by RecordID), with the texts of the policy window's two lists:
// position n is line n of the carrier list and entry n of the order list.
class PolicyList
{
public:
    // Reads the chart's policies (its rows only: the chart compares exactly)
    // with their carriers' names. The new list replaces this one only when
    // it was read whole: a failure (SpinologError) leaves the list as it was.
    void LoadCarriers(Db::Database &db, const QString &chart);
    static QList<PolicyListEntry> read(Db::Database &db, const QString &chart);

    void clear() { m_entries.clear(); }
    void assign(QList<PolicyListEntry> entries) { m_entries = std::move(entries); }
    const QList<PolicyListEntry> &entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const PolicyListEntry &at(int position) const { return m_entries.at(position); }
    bool contains(int position) const { return position >= 0 && position < count(); }

    // The first position whose order is 0 (primary): of two primaries the
    // older; 0 when none is primary.
    int FirstPrimary() const;
    // The first position whose Created equals the stamp; count() when none
    // does (and for Null).
    int FindArrayItem(const QVariant &created) const;
    // The first position of the policy with the RecordID; -1 when none.
    int positionOf(qint32 recordId) const;

    // "Company (id)": the carrier list's line, and the reference lists'.
    static QString lineText(const PolicyListEntry &entry);
    QString lineText(int position) const { return lineText(at(position)); }
    // "Primary", "Secondary", then "Secondary: 2", "Secondary: 3" ...
    static QString orderText(int position);

private:
    QList<PolicyListEntry> m_entries;
};
