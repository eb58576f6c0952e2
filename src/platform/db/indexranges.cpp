// SPDX-License-Identifier: GPL-2.0-or-later
#include "indexranges.h"

using namespace Qt::StringLiterals;

namespace Db::Internal {

// Builds the SQL conditions and the ORDER BY for walking an index from a key. ranges() goes from
// the key's last field to its first, so the conditions nearest the key come out first, and splits
// them where Null needs a condition of its own. Each Range lists the key positions to bind in the
// order of its question marks.
IndexRanges::IndexRanges(QStringList quotedFields, QVector<bool> notNull, bool nullsFirst)
    : m_fields(std::move(quotedFields))
    , m_notNull(std::move(notNull))
    , m_nullsFirst(nullsFirst)
{ }

// DESC without a NULLS clause turns the place of Null around as well, which matches the backward
// walk in ranges().
QString IndexRanges::orderBy(bool ascending) const
{
    QStringList terms;
    for (const QString &field : m_fields)
        terms.append(field + (ascending ? QLatin1String(" ASC") : QLatin1String(" DESC")));
    return terms.join(QLatin1String(", "));
}

QVector<IndexRanges::Range> IndexRanges::ranges(Compare compare, const QVector<bool> &nullKey) const
{
    const int count = int(nullKey.size());
    Q_ASSERT(count > 0 && count <= m_fields.size());

    // The rows whose leading `prefix` fields equal the key's, narrowed by `tail`.
    QVector<Range> result;
    const auto add = [&](int prefix, const QString &tail, int tailFrom, int tailTo) {
        Range range;
        QStringList terms;
        for (int i = 0; i < prefix; ++i) {
            // A comparison with "= ?" does not hold for Null, so a Null part becomes IS NULL and
            // binds nothing.
            if (nullKey.at(i)) {
                terms.append(m_fields.at(i) + QLatin1String(" IS NULL"));
            } else {
                terms.append(m_fields.at(i) + QLatin1String(" = ?"));
                range.values.append(i);
            }
        }
        if (!tail.isEmpty())
            terms.append(tail);
        for (int i = tailFrom; i < tailTo; ++i)
            range.values.append(i);
        range.condition = terms.join(QLatin1String(" AND "));
        result.append(range);
    };

    if (compare == Compare::Equal) {
        add(count, QString(), 0, 0);
        return result;
    }

    const bool forward = compare == Compare::Greater || compare == Compare::GreaterEqual;
    bool inclusive = compare == Compare::GreaterEqual || compare == Compare::LessEqual;
    // Null on the side the rows lie on: moving up where it sorts last, or
    // down where it sorts first.
    const bool nullAhead = forward != m_nullsFirst;
    // Fields [start, end) compared as one row value, the leading ones equal.
    int end = count;
    // Just the first condition can contain the key's own rows, so inclusive is dropped after it.
    // Where the key's last part is Null there is no field left to compare, and the equal rows get
    // a condition of their own.
    const auto rowValue = [&](int start) {
        if (start < end) {
            const QLatin1String op = forward
                ? (inclusive ? QLatin1String(" >= ") : QLatin1String(" > "))
                : (inclusive ? QLatin1String(" <= ") : QLatin1String(" < "));
            QString tail;
            if (end - start == 1) {
                tail = m_fields.at(start) + op + QLatin1Char('?');
            } else {
                tail = QLatin1Char('(') + m_fields.mid(start, end - start).join(QLatin1String(", "))
                    + QLatin1Char(')') + op + QLatin1Char('(')
                    + QString(u"?, "_s).repeated(end - start).chopped(2) + QLatin1Char(')');
            }
            add(start, tail, start, end);
        } else if (inclusive) {
            add(end, QString(), 0, 0); // the rows equal to the key
        }
        inclusive = false;
    };
    // For key (5, 7) on Chart, UID, Greater, with Null last and both fields nullable, this gives
    // Chart = 5 and UID > 7; Chart = 5 and UID IS NULL; Chart > 5; Chart IS NULL. With both NOT
    // NULL the loop adds nothing and rowValue(0) gives the single (Chart, UID) > (5, 7).
    for (int i = count - 1; i >= 0; --i) {
        if (nullKey.at(i)) {
            rowValue(i + 1);
            if (!nullAhead)
                add(i, m_fields.at(i) + QLatin1String(" IS NOT NULL"), 0, 0);
            end = i;
        } else if (nullAhead && !m_notNull.at(i)) {
            rowValue(i);
            add(i, m_fields.at(i) + QLatin1String(" IS NULL"), 0, 0);
            end = i;
        }
    }
    rowValue(0);
    return result;
}

} // namespace Db::Internal
