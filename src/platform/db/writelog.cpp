// SPDX-License-Identifier: GPL-2.0-or-later
#include "writelog.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace Db::Internal {

// Numbers the writes of a connection so that a reader can keep a table's count and later see from
// a difference that its rows may be stale. A write to a known table raises that table's count,
// while m_anywhere is added to the count of every table.
quint64 WriteLog::count(const QString &key) const
{
    return m_anywhere + m_byTable.value(key);
}

void WriteLog::note(const QString &table)
{
    // Table names compare as SQLite compares them; on PostgreSQL two tables
    // that differ only in case merely share a count.
    ++m_byTable[key(table)];
    ++m_total;
}

void WriteLog::noteStatement(const QString &sql)
{
    // The name must be followed by a space, a parenthesis or the end, so main.t does not match and
    // counts for every table.
    static const QRegularExpression write(
        u"^\\s*(?:(SELECT)\\b|(?:INSERT\\s+INTO|UPDATE|DELETE\\s+FROM)\\s+"
        "(?:\"((?:[^\"]|\"\")+)\"|([A-Za-z_]\\w*))(?=[\\s(]|$))"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = write.match(sql);
    if (!match.hasMatch()) {
        ++m_anywhere;
        ++m_total;
        return;
    }
    if (match.capturedLength(1) > 0)
        return; // a query
    const QString table = match.capturedLength(2) > 0
        ? match.captured(2).replace(QLatin1String("\"\""), QLatin1String("\""))
        : match.captured(3);
    note(table);
}

void WriteLog::levelBegun()
{
    m_totalAtLevel.append(m_total);
}

void WriteLog::levelEnded(bool rolledBack)
{
    if (m_totalAtLevel.isEmpty())
        return;
    const quint64 atBegin = m_totalAtLevel.takeLast();
    // A total of 5 at the start and 7 now means two writes were undone. Raising m_total also shows
    // the change to the enclosing level.
    if (rolledBack && m_total != atBegin) {
        ++m_anywhere;
        ++m_total;
    }
}

} // namespace Db::Internal
