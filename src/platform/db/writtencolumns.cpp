// SPDX-License-Identifier: GPL-2.0-or-later
#include "writtencolumns.h"

#include "platform/db/dberror.h"

#include <QRegularExpression>

#include <optional>

using namespace Qt::StringLiterals;

namespace Db::Internal {

namespace {

// The statement cut at its top-level commas and parentheses: string literals
// and quoted names are kept whole.
class Scanner
{
public:
    // Works out which column each parameter of a plain INSERT or UPDATE fills, and fits text to a
    // column's declared size. writtenColumns() recognises the head of the statement by pattern and
    // passes the rest to insertColumns() or updateColumns(). Those cut it into items with Scanner,
    // and assign() pairs the items with the column names. A shape they do not recognise gives an
    // empty result, which means that nothing is known about its parameters.
    explicit Scanner(QStringView sql)
        : m_sql(sql)
    { }

    // The text from `from` up to the parenthesis that closes the one before
    // it, split at its top-level commas; nullopt when it does not close.
    std::optional<QList<QStringView>> list(qsizetype from, qsizetype *end) const
    {
        // For "a, b) VALUES" read from 0 the items are "a" and " b", and *end is 5, just past the
        // parenthesis. Items keep their spaces and are views into the scanned text, which must
        // outlive them.
        QList<QStringView> items;
        int depth = 0;
        qsizetype start = from;
        for (qsizetype i = from; i < m_sql.size(); ++i) {
            const QChar c = m_sql.at(i);
            if (c == u'\'' || c == u'"') {
                // Jumps to the closing quote, so commas and parentheses inside a literal or quoted
                // name do not split the text.
                i = closing(i);
                if (i < 0)
                    return std::nullopt;
            } else if (c == u'(') {
                ++depth;
            } else if (c == u')') {
                // The depth is tested before it drops: zero means this parenthesis closes the list
                // itself and not a nested one.
                if (depth-- == 0) {
                    items.append(m_sql.mid(start, i - start));
                    *end = i + 1;
                    return items;
                }
            } else if (c == u',' && depth == 0) {
                items.append(m_sql.mid(start, i - start));
                start = i + 1;
            }
        }
        return std::nullopt;
    }

    // The position of the quote that closes the one at `open`; -1 when none does.
    qsizetype closing(qsizetype open) const
    {
        const QChar quote = m_sql.at(open);
        // In 'it''s' the quotes at 3 and 4 are a pair and are skipped, so the result is 6.
        for (qsizetype i = open + 1; i < m_sql.size(); ++i) {
            if (m_sql.at(i) != quote)
                continue;
            if (i + 1 < m_sql.size() && m_sql.at(i + 1) == quote) {
                ++i; // a doubled quote stands for itself
                continue;
            }
            return i;
        }
        return -1;
    }

    // How many parameters the text holds outside literals and quoted names.
    static int parameters(QStringView text)
    {
        int count = 0;
        const Scanner scanner(text);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'\'' || c == u'"') {
                i = scanner.closing(i);
                // After an unclosed quote the rest cannot be told from literal text, so the count
                // so far is returned.
                if (i < 0)
                    break;
            } else if (c == u'?') {
                ++count;
            }
        }
        return count;
    }

private:
    QStringView m_sql;
};

QString unquoted(QStringView name)
{
    name = name.trimmed();
    // "a""b" in quotes becomes a"b, while a bare name keeps its case as written.
    if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"')
        return name.mid(1, name.size() - 2)
            .toString()
            .replace(QLatin1String("\"\""), QLatin1String("\""));
    return name.toString();
}

// Each item that is a parameter alone goes into its column; the parameters
// inside the other items go into none.
void assign(WrittenColumns &written, const QStringList &columns, const QList<QStringView> &items)
{
    // The entries follow the order of the parameters, not of the columns: a = ?, b = b + ?, c = ?
    // gives a, an empty name, c. An item without parameters adds no entry.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).trimmed() == u"?") {
            written.byParameter.append(columns.value(i));
            continue;
        }
        for (int n = Scanner::parameters(items.at(i)); n > 0; --n)
            written.byParameter.append(QString());
    }
}

WrittenColumns insertColumns(const QString &sql, const QRegularExpressionMatch &head)
{
    const Scanner scanner(sql);
    qsizetype end = 0;
    // The head pattern ends with the opening parenthesis, so the list of names starts right at its
    // end.
    const auto names = scanner.list(head.capturedEnd(), &end);
    if (!names)
        return {};
    // \G ties the match to the given offset, so VALUES has to follow the names directly; INSERT
    // ... SELECT gives an empty result.
    static const QRegularExpression values(
        u"\\G\\s*VALUES\\s*\\("_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch open = values.match(sql, end);
    if (!open.hasMatch())
        return {};
    const auto items = scanner.list(open.capturedEnd(), &end);
    // Names and items are paired by position, so differing counts leave no reliable pairing.
    if (!items || items->size() != names->size())
        return {};
    // A second row of values is a shape of its own: not checked.
    if (QStringView(sql).mid(end).trimmed().startsWith(u','))
        return {};
    WrittenColumns written;
    written.table = unquoted(head.capturedView(1));
    QStringList columns;
    for (QStringView name : *names)
        columns.append(unquoted(name));
    assign(written, columns, *items);
    return written;
}

WrittenColumns updateColumns(const QString &sql, const QRegularExpressionMatch &head)
{
    // The assignments end where the WHERE clause starts, outside literals,
    // quoted names and parentheses.
    const QStringView rest = QStringView(sql).mid(head.capturedEnd());
    const Scanner scanner(rest);
    qsizetype cut = rest.size();
    int depth = 0;
    // In "a = ? WHERE k = ?" the cut falls at 5, the space before WHERE. Without such a clause the
    // whole rest is taken as assignments.
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest.at(i);
        if (c == u'\'' || c == u'"') {
            i = scanner.closing(i);
            if (i < 0)
                return {};
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && c.isSpace()
            && rest.mid(i + 1, 5).compare(u"WHERE", Qt::CaseInsensitive) == 0
            && (i + 6 >= rest.size() || !rest.at(i + 6).isLetterOrNumber())) {
            cut = i;
            break;
        }
    }
    // list() needs a closing parenthesis to end at, so one is added.
    const QString assignments = rest.left(cut).toString() + u')';
    qsizetype end = 0;
    const auto items = Scanner(assignments).list(0, &end);
    if (!items)
        return {};
    WrittenColumns written;
    written.table = unquoted(head.capturedView(1));
    QStringList columns;
    QStringList texts;
    static const QRegularExpression assignment(u"^\\s*(\"(?:[^\"]|\"\")+\"|\\w+)\\s*=(.*)$"_s,
        QRegularExpression::DotMatchesEverythingOption);
    for (QStringView item : *items) {
        // An item must be a single name, an equals sign and a value. A row assignment such as (a,
        // b) = (?, ?) fails here and gives up on the whole statement.
        const QRegularExpressionMatch match = assignment.match(item.toString());
        if (!match.hasMatch())
            return {};
        columns.append(unquoted(match.capturedView(1)));
        texts.append(match.captured(2));
    }
    // These views point into texts, which must stay alive and unchanged until assign() returns.
    const QList<QStringView> values(texts.cbegin(), texts.cend());
    assign(written, columns, values);
    return written;
}

qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    for (const QChar c : text)
        count += c.isLowSurrogate() ? 0 : 1;
    return count;
}

} // namespace

WrittenColumns writtenColumns(const QString &sql)
{
    static const QRegularExpression insert(
        u"^\\s*INSERT\\s+INTO\\s+(\"(?:[^\"]|\"\")+\"|\\w+)\\s*\\("_s,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(u"^\\s*UPDATE\\s+(\"(?:[^\"]|\"\")+\"|\\w+)\\s+SET\\s"_s,
        QRegularExpression::CaseInsensitiveOption);
    // The name is one quoted or bare word, so a name with a schema prefix matches neither pattern.
    if (const QRegularExpressionMatch head = insert.match(sql); head.hasMatch())
        return insertColumns(sql, head);
    if (const QRegularExpressionMatch head = update.match(sql); head.hasMatch())
        return updateColumns(sql, head);
    return {};
}

QVariant fittedToColumn(const ColumnInfo &column, const QVariant &value, const QString &source)
{
    if (column.size <= 0 || value.typeId() != QMetaType::QString)
        return value;
    // Reads the string in place without copying it; the cast relies on the type check above.
    const QString &text = *static_cast<const QString *>(value.constData());
    // The number of UTF-16 units is never below the number of characters, so short text passes
    // without being counted.
    if (text.size() <= column.size || characterCount(text) <= column.size)
        return value;
    qsizetype end = 0;
    // Turns the size in characters into an offset in UTF-16 units. With size 3, "ab", an emoji and
    // two spaces give an end of 4; the spaces are dropped and the emoji stays whole.
    for (int characters = 0; characters < column.size; ++characters)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    for (qsizetype i = end; i < text.size(); ++i) {
        // One character other than a space beyond the size is enough to refuse the value: "abcd"
        // does not fit size 3.
        if (text.at(i) != QLatin1Char(' '))
            raise(ErrorNumber::FieldTooSmall, source);
    }
    return text.left(end);
}

} // namespace Db::Internal
