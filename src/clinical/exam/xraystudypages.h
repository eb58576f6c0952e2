// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/exam/xraystudyrows.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

namespace Db {
class Database;
}

// A chart's studies in the X-ray list's order, read a page at a time with
// statements bounded by the page: each page runs on from where the last
// one ended on the chart's date index (or, region first, on its region
// index), and takes in the rest of its last day, so that a page sorted on
// its own holds every study that sorts between its first and its last.
// Studies without a date form one group read whole, first. Errors of the
// database (SpinologError) reach the caller.
class XrayStudyPages
{
public:
    // The studies a page asks for at least.
    static constexpr int PageSize = 100;

    XrayStudyPages(Db::Database &db, const QString &chart, XrayStudyRows::Order order);

    bool atEnd() const { return m_group >= m_groups.size(); }
    // The next studies in order, a page at least unless the last; none once
    // at the end.
    QList<XrayStudyRows::Study> next();

private:
    // The studies of one region, ignoring letter case (region first), or
    // all of them (date first), as a condition on the chart's rows.
    struct Group
    {
        QString condition;
        QVariantList values;
    };

    void findRegions();
    QList<XrayStudyRows::Study> read(
        const QString &condition, const QVariantList &values, const QString &tail);
    QList<XrayStudyRows::Study> nextOfGroup();

    Db::Database &m_db;
    QString m_chart;
    XrayStudyRows::Order m_order;
    QList<Group> m_groups;
    qsizetype m_group = 0;
    bool m_undatedRead = false;
    QDateTime m_from; // the first day of the group not yet read, once one was
};
