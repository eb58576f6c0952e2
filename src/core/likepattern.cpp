// SPDX-License-Identifier: GPL-2.0-or-later
#include "likepattern.h"

#include "platform/db/querydef.h"

using namespace Qt::StringLiterals;

namespace LikePattern {

QString escaped(QStringView typed)
{
    QString pattern;
    pattern.reserve(typed.size() + 4);
    for (const QChar c : typed) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}

QString startsWith(QStringView typed)
{
    return escaped(typed) + QLatin1Char('%');
}

QString contains(QStringView typed)
{
    return QLatin1Char('%') + escaped(typed) + QLatin1Char('%');
}

Range startsWithRange(QStringView prefix)
{
    // U+10FFFF is the last code point: every text that starts with the prefix
    // sorts before the prefix followed by it.
    static const QString last = QString::fromUcs4(U"\U0010FFFF");
    // Never a null string: the engines take that for Null, which no text reaches.
    QString from = prefix.isNull() ? u""_s : prefix.toString();
    return { from, from + last };
}

void setStartsWith(Db::QueryDef &query, const QString &name, QStringView typed)
{
    const Range range = startsWithRange(typed);
    query.setParameter(name, startsWith(typed));
    query.setParameter(name + QLatin1String("From"), range.from);
    query.setParameter(name + QLatin1String("To"), range.to);
}

} // namespace LikePattern
