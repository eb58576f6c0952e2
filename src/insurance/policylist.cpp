// SPDX-License-Identifier: GPL-2.0-or-later
#include "policylist.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

// Reads a chart's policies with one joined query into a list whose index serves as the position in
// the window, then searches it by linear scan. read() fills a list of its own and the member is
// assigned only after it returns, so an exception on the way leaves the old entries standing. The
// searches answer a miss differently, so each result needs its own test.
void PolicyList::LoadCarriers(Db::Database &db, const QString &chart)
{
    m_entries = read(db, chart);
}

QList<PolicyListEntry> PolicyList::read(Db::Database &db, const QString &chart)
{
    // One indexed read of the chart's rows (ndxChartCreated) with their
    // carriers (ndxID). A row without a Created sorts first on both engines.
    Db::Recordset rows = db.openRecordset(
        u"SELECT tp.\"RecordID\", tp.\"Created\", tp.\"ZOrder\", tp.\"id\", c.\"Company\" "
        u"FROM \"tblThirdParty\" tp LEFT JOIN \"tblCarrier\" c ON c.\"ID\" = tp.\"id\" "
        u"WHERE tp.\"Chart\" = ? "
        u"ORDER BY CASE WHEN tp.\"Created\" IS NULL THEN 0 ELSE 1 END, tp.\"Created\", "
        u"tp.\"RecordID\""_s,
        Db::RecordsetType::Snapshot, { chart });
    QList<PolicyListEntry> entries;
    for (; !rows.eof(); rows.moveNext()) {
        PolicyListEntry entry;
        entry.RecordID = rows.value(0).toInt();
        entry.Created = rows.value(1).isNull() ? QVariant() : QVariant(rows.value(1).toDateTime());
        bool known = false;
        const int order = rows.value(2).toInt(&known);
        // toInt() gives 0 for Null or unreadable text, and 0 means primary to FirstPrimary(); -1
        // keeps such a row from passing for one.
        entry.ZOrder = known && !rows.value(2).isNull() ? qint16(order) : qint16(-1);
        entry.id = rows.value(3).toString();
        // The LEFT JOIN keeps a policy whose carrier is missing; its line then reads " (id)".
        entry.Company = rows.value(4).toString();
        entries.append(entry);
    }
    return entries;
}

int PolicyList::FirstPrimary() const
{
    for (int position = 0; position < count(); ++position) {
        if (m_entries.at(position).ZOrder == 0)
            return position;
    }
    // An empty list ends here too, where 0 is no valid position: PolicyRecord::firstPrimary()
    // tests isEmpty() first.
    return 0;
}

int PolicyList::FindArrayItem(const QVariant &created) const
{
    if (created.isNull() || !created.toDateTime().isValid())
        return count();
    const QDateTime stamp = created.toDateTime();
    for (int position = 0; position < count(); ++position) {
        const QVariant &own = m_entries.at(position).Created;
        if (!own.isNull() && own.toDateTime() == stamp)
            return position;
    }
    // One past the last position, so contains() rejects it and at() must not be given it.
    return count();
}

int PolicyList::positionOf(qint32 recordId) const
{
    for (int position = 0; position < count(); ++position) {
        if (m_entries.at(position).RecordID == recordId)
            return position;
    }
    return -1;
}

QString PolicyList::lineText(const PolicyListEntry &entry)
{
    return entry.Company + u" ("_s + entry.id + u')';
}

QString PolicyList::orderText(int position)
{
    if (position == 0)
        return u"Primary"_s;
    if (position == 1)
        return u"Secondary"_s;
    // The number is the zero-based position: the third policy, position 2, reads "Secondary: 2".
    return u"Secondary: "_s + QString::number(position);
}
