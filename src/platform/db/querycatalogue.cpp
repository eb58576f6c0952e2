// SPDX-License-Identifier: GPL-2.0-or-later
#include "querycatalogue.h"

namespace Db {

void QueryCatalogue::add(const QString &name, const QString &sql)
{
    if (!m_queries.contains(name))
        m_order.append(name);
    m_queries.insert(name, Query { name, sql.trimmed() });
}

QStringList QueryCatalogue::addText(const QString &text)
{
    static const QLatin1String marker("-- query:");
    QStringList added;
    QString name;
    QString body;
    const auto flush = [&] {
        if (name.isEmpty())
            return;
        QString sql = body.trimmed();
        if (sql.endsWith(QLatin1Char(';')))
            sql.chop(1);
        add(name, sql);
        added.append(name);
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(marker)) {
            flush();
            name = line.mid(marker.size()).trimmed();
            body.clear();
        } else if (!name.isEmpty()) {
            body += line + QLatin1Char('\n');
        }
    }
    flush();
    return added;
}

const QueryCatalogue::Query *QueryCatalogue::find(const QString &name) const
{
    auto it = m_queries.constFind(name);
    return it == m_queries.constEnd() ? nullptr : &it.value();
}

PositionalSql toPositional(const QString &sql)
{
    PositionalSql result;
    result.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype start = i++;
            while (i < n) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            result.sql += QStringView(sql).mid(start, i - start);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? n : end;
            result.sql += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char(':') && i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
            result.sql += QLatin1String("::");
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n
            && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))) {
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            result.parameters.append(sql.mid(i + 1, j - i - 1));
            result.sql += QLatin1Char('?');
            i = j;
        } else {
            result.sql += c;
            ++i;
        }
    }
    return result;
}

} // namespace Db
