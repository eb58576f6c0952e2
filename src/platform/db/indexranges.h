// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace Db::Internal {

enum class Compare { Equal, Greater, GreaterEqual, Less, LessEqual };

// The rows on one side of a key along an index, as conditions that each
// engine serves with one range of the index.
//
// The fields compare as a row value, `("Chart", "UID") > (?, ?)`. Null sorts
// where the engine's index puts it (first on SQLite, last on PostgreSQL), which
// a row value cannot say: where a Null can lie between the rows, the condition
// splits into a row value, `"Chart" IS NULL` and the like. The conditions come
// in index order from the key outwards; the first of them that holds a row
// holds the nearest row.
class IndexRanges
{
public:
    // The quoted order fields, whether each is declared NOT NULL, and where the
    // engine sorts Null in an ascending index.
    IndexRanges(QStringList quotedFields, QVector<bool> notNull, bool nullsFirst);

    struct Range
    {
        QString condition; // with "?" for values
        QVector<int> values; // the key values bound, by their position in the key
    };

    // The conditions for the leading nullKey.size() fields compared with a
    // key whose Null parts nullKey marks. Equal gives one condition.
    QVector<Range> ranges(Compare compare, const QVector<bool> &nullKey) const;

    // ORDER BY along the index, or against it.
    QString orderBy(bool ascending) const;

    int size() const { return int(m_fields.size()); }

private:
    QStringList m_fields;
    QVector<bool> m_notNull;
    bool m_nullsFirst;
};

} // namespace Db::Internal
