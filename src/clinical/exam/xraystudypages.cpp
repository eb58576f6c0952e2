// SPDX-License-Identifier: GPL-2.0-or-later
#include "xraystudypages.h"

#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using XrayStudyRows::Study;

XrayStudyPages::XrayStudyPages(Db::Database &db, const QString &chart, XrayStudyRows::Order order)
    : m_db(db)
    , m_chart(chart)
    , m_order(order)
{
    if (order == XrayStudyRows::Order::DateFirst)
        m_groups.append(Group { QString(), {} });
    else
        findRegions();
}

// The chart's regions, one index probe each (a chart has a handful),
// grouped as the list compares them: ignoring letter case, no region as an
// empty one.
void XrayStudyPages::findRegions()
{
    struct Region
    {
        QString text;
        QVariant stored;
    };
    QList<Region> regions;
    Db::Recordset undated = m_db.openRecordset(
        u"SELECT 1 FROM \"tblXray\" WHERE \"Chart\" = ? AND \"Area\" IS NULL LIMIT 1"_s,
        Db::RecordsetType::ForwardOnly, { m_chart });
    if (!undated.eof())
        regions.append(Region { QString(), QVariant() });
    QVariant after;
    for (;;) {
        Db::Recordset found = after.isNull()
            ? m_db.openRecordset(u"SELECT \"Area\" FROM \"tblXray\" WHERE \"Chart\" = ? AND "
                                 "\"Area\" IS NOT NULL ORDER BY \"Area\" LIMIT 1"_s,
                Db::RecordsetType::ForwardOnly, { m_chart })
            : m_db.openRecordset(u"SELECT \"Area\" FROM \"tblXray\" WHERE \"Chart\" = ? AND "
                                 "\"Area\" > ? ORDER BY \"Area\" LIMIT 1"_s,
                Db::RecordsetType::ForwardOnly, { m_chart, after });
        if (found.eof())
            break;
        after = found.value(0);
        regions.append(Region { Db::textOf(after), after });
    }
    std::stable_sort(regions.begin(), regions.end(), [](const Region &a, const Region &b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    for (qsizetype first = 0; first < regions.size();) {
        qsizetype last = first + 1;
        while (last < regions.size()
            && regions[last].text.compare(regions[first].text, Qt::CaseInsensitive) == 0)
            ++last;
        Group group;
        QStringList matches;
        for (qsizetype index = first; index < last; ++index) {
            if (regions[index].stored.isNull()) {
                matches.append(u"\"Area\" IS NULL"_s);
            } else {
                matches.append(u"\"Area\" = ?"_s);
                group.values.append(regions[index].stored);
            }
        }
        group.condition = u" AND ("_s + matches.join(u" OR "_s) + u')';
        m_groups.append(group);
        first = last;
    }
}

QList<Study> XrayStudyPages::read(
    const QString &condition, const QVariantList &values, const QString &tail)
{
    const Group &group = m_groups.at(m_group);
    QVariantList bound { m_chart };
    bound += group.values;
    bound += values;
    // Planned for the chart at each read: one plan for every chart, costed
    // for a chart of a few studies, reads and sorts all of a long history's
    // studies for each page.
    Db::Recordset rows = m_db.openPlannedForValues(u"SELECT "_s + XrayStudyRows::listedColumns()
            + u" FROM \"tblXray\" WHERE \"Chart\" = ?"_s + group.condition + condition + tail,
        bound);
    QList<Study> studies;
    for (; !rows.eof(); rows.moveNext())
        studies.append(XrayStudyRows::studyOf(rows));
    return studies;
}

QList<Study> XrayStudyPages::nextOfGroup()
{
    if (!m_undatedRead) {
        m_undatedRead = true;
        QList<Study> undated = read(u" AND \"Date\" IS NULL"_s, {}, QString());
        if (!undated.isEmpty())
            return undated;
    }
    const QString order = u" ORDER BY \"Date\", \"id\""_s;
    QList<Study> page = m_from.isValid() ? read(u" AND \"Date\" >= ?"_s, { m_from },
                            order + u" LIMIT "_s + QString::number(PageSize))
                                         : read(u" AND \"Date\" IS NOT NULL"_s, {},
                                             order + u" LIMIT "_s + QString::number(PageSize));
    // A date the engine cannot read back ends the group rather than start
    // it again.
    if (page.size() < PageSize || !page.constLast().date.isValid()) {
        ++m_group;
        m_undatedRead = false;
        m_from = QDateTime();
        return page;
    }
    // The rest of the last day, which sorts among the page's own.
    const Study &last = page.constLast();
    m_from = last.date.date().addDays(1).startOfDay();
    page += read(u" AND (\"Date\" > ? OR (\"Date\" = ? AND \"id\" > ?)) AND \"Date\" < ?"_s,
        { last.date, last.date, last.id, m_from }, order);
    return page;
}

QList<Study> XrayStudyPages::next()
{
    // The groups follow each other in the list's order, so a page may take
    // in several.
    QList<Study> page;
    while (page.size() < PageSize && !atEnd())
        page += nextOfGroup();
    std::sort(page.begin(), page.end(),
        [this](const Study &a, const Study &b) { return XrayStudyRows::lessThan(a, b, m_order); });
    return page;
}
