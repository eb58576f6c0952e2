// SPDX-License-Identifier: GPL-2.0-or-later
#include "writelog.h"

#include <QRegularExpression>

namespace Db::Internal {

quint64 WriteLog::count(const QString &key) const
{
    return m_anywhere + m_byTable.value(key);
}

void WriteLog::note(const QString &table)
{
    // Table names compare as SQLite compares them; on PostgreSQL two tables
    // that differ only in case merely share a count.
    ++m_byTable[key(table)];
}

void WriteLog::noteStatement(const QString &sql)
{
    static const QRegularExpression write(
        QStringLiteral("^\\s*(?:(SELECT)\\b|(?:INSERT\\s+INTO|UPDATE|DELETE\\s+FROM)\\s+"
                       "(?:\"((?:[^\"]|\"\")+)\"|([A-Za-z_]\\w*))(?=[\\s(]|$))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = write.match(sql);
    if (!match.hasMatch()) {
        ++m_anywhere;
        return;
    }
    if (match.capturedLength(1) > 0)
        return; // a query
    const QString table = match.capturedLength(2) > 0
        ? match.captured(2).replace(QLatin1String("\"\""), QLatin1String("\""))
        : match.captured(3);
    note(table);
}

} // namespace Db::Internal
