// SPDX-License-Identifier: GPL-2.0-or-later
#include "schemacache.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/tablestatements.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace Db::Internal {

namespace {
constexpr int MaxCachedStatements = 128;

bool isWordAt(QStringView sql, qsizetype at, QLatin1StringView word)
{
    const auto letter = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    return sql.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0
        && (at == 0 || !letter(sql.at(at - 1)))
        && (at + word.size() >= sql.size() || !letter(sql.at(at + word.size())));
}

// The expressions of a plain SELECT's list, as written; empty for any other
// statement, or where the list holds "*" (its columns are not one a place).
QStringList selectList(const QString &sql)
{
    qsizetype at = 0;
    while (at < sql.size() && sql.at(at).isSpace())
        ++at;
    if (!isWordAt(sql, at, QLatin1StringView("SELECT")))
        return {};
    at += 6;
    QStringList expressions;
    qsizetype start = at;
    int depth = 0;
    QChar quote;
    for (; at < sql.size(); ++at) {
        const QChar c = sql.at(at);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && (c == u',' || isWordAt(sql, at, QLatin1StringView("FROM")))) {
            expressions.append(sql.mid(start, at - start).trimmed());
            if (c != u',')
                break;
            start = at + 1;
        }
    }
    if (at == sql.size())
        expressions.append(sql.mid(start).trimmed());
    if (!expressions.isEmpty()) {
        QString &first = expressions.first();
        for (const QLatin1StringView word :
            { QLatin1StringView("DISTINCT"), QLatin1StringView("ALL") }) {
            if (isWordAt(first, 0, word))
                first = first.mid(word.size()).trimmed();
        }
    }
    for (const QString &expression : std::as_const(expressions)) {
        if (expression == u"*" || expression.endsWith(u".*"))
            return {};
    }
    return expressions;
}

// Whether the SQL names something without quotes (a column written bare),
// which the quoted names do not show: words that are no function called, no
// qualifier before "." and no word of the language.
bool hasBareName(const QString &sql)
{
    static const QRegularExpression quoted(u"'[^']*'|\"[^\"]*\""_s);
    static const QRegularExpression word(u"\\b([A-Za-z_][A-Za-z0-9_]*)\\b(\\s*[(.])?"_s);
    static const QStringList language { u"AS"_s, u"NULL"_s, u"CASE"_s, u"WHEN"_s, u"THEN"_s,
        u"ELSE"_s, u"END"_s, u"AND"_s, u"OR"_s, u"NOT"_s, u"IS"_s, u"IN"_s, u"LIKE"_s, u"ESCAPE"_s,
        u"DISTINCT"_s, u"TEXT"_s, u"VARCHAR"_s, u"CHAR"_s, u"INTEGER"_s };
    QString rest = sql;
    rest.replace(quoted, u" "_s);
    for (QRegularExpressionMatchIterator words = word.globalMatch(rest); words.hasNext();) {
        const QRegularExpressionMatch found = words.next();
        if (found.hasCaptured(2))
            continue;
        if (!language.contains(found.captured(1), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The double-quoted names in a piece of SQL, outside its text literals.
QStringList quotedNames(QStringView sql)
{
    QStringList names;
    for (qsizetype at = 0; at < sql.size(); ++at) {
        if (sql.at(at) == u'\'') {
            const qsizetype end = sql.indexOf(u'\'', at + 1);
            if (end < 0)
                break;
            at = end;
        } else if (sql.at(at) == u'"') {
            const qsizetype end = sql.indexOf(u'"', at + 1);
            if (end < 0)
                break;
            names.append(sql.mid(at + 1, end - at - 1).toString());
            at = end;
        }
    }
    return names;
}

} // namespace

const ColumnInfo *columnAt(const TableInfo &table, const QString &name, int position)
{
    if (position >= 0 && position < table.columns.size()
        && table.columns.at(position).name.compare(name, Qt::CaseInsensitive) == 0)
        return &table.columns.at(position);
    return table.column(name);
}

SchemaCache::SchemaCache(const Connection &connection)
    : m_connection(connection)
    , m_statements(MaxCachedStatements)
{ }

SchemaCache::~SchemaCache() = default;

void SchemaCache::followVersion(const QSqlDatabase &db)
{
    const SqlDialect &dialect = m_connection.dialect();
    const std::optional<qint64> version = dialect.schemaVersion(db);
    if (!version)
        return;
    if (m_version >= 0 && *version != m_version) {
        invalidate();
        dialect.reloadSchema(db);
    }
    m_version = *version;
}

const TableInfo &SchemaCache::tableInfo(const QString &table)
{
    auto it = m_tables.constFind(table);
    if (it != m_tables.constEnd())
        return *it.value();
    m_connection.ensureOpen(sourceDatabase());
    // Table names are exact: a name that differs only in case is another table.
    if (!tableNames().contains(table))
        raise(ErrorNumber::TableNotFound, sourceDatabase(), table);
    auto info = std::make_shared<TableInfo>(
        m_connection.dialect().tableInfo(m_connection.database(), table));
    info->indexColumns();
    return *m_tables.insert(table, std::move(info)).value();
}

QStringList SchemaCache::tableNames()
{
    if (!m_tableNamesValid) {
        m_connection.ensureOpen(sourceDatabase());
        m_tableNames = m_connection.dialect().tableNames(m_connection.database());
        m_tableNamesValid = true;
    }
    return m_tableNames;
}

std::shared_ptr<const TableStatements> SchemaCache::tableStatements(const QString &table)
{
    auto it = m_tableStatements.constFind(table);
    if (it != m_tableStatements.constEnd())
        return it.value();
    auto built = std::make_shared<const TableStatements>(tableInfo(table), m_connection.dialect());
    m_tableStatements.insert(table, built);
    return built;
}

void SchemaCache::invalidate()
{
    m_tables.clear();
    m_tableStatements.clear();
    m_tableNamesValid = false;
    m_statements.clear();
    m_fieldLayouts.clear();
}

const ResultShape &SchemaCache::resultShape(Statement &statement)
{
    ResultShape &shape = statement.shape();
    // The engine may prepare a statement again after a schema change; a
    // result of another width is worked out again.
    const QSqlRecord record = statement->record();
    if (!shape.layout || shape.fieldCount != record.count()) {
        QStringList names;
        names.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            names.append(record.fieldName(i));
        shape = ResultShape { int(record.count()), m_fieldLayouts.of(names), std::nullopt };
    }
    return shape;
}

const QVector<ColumnKind> &SchemaCache::resultKinds(Statement &statement)
{
    ResultShape &shape = statement.shape();
    if (!shape.engineKinds) {
        shape.engineKinds = resultKinds(statement->record());
        typeByDeclaration(*shape.engineKinds, statement.query());
    }
    return *shape.engineKinds;
}

void SchemaCache::typeByDeclaration(QVector<ColumnKind> &kinds, const QSqlQuery &query)
{
    // An engine that types its results by their values gives a text that
    // looks like a date no type of its own: it is read as text where the
    // column, or every column an expression is made of, is declared as
    // anything but a date, as an engine with typed results answers.
    const QVector<std::optional<ColumnKind>> declared
        = m_connection.dialect().declaredResultKinds(query);
    if (declared.size() != kinds.size())
        return;
    std::optional<QStringList> expressions;
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        if (kinds.at(i) != ColumnKind::Unknown && kinds.at(i) != ColumnKind::Real)
            continue;
        if (declared.at(i)) {
            kinds[i] = *declared.at(i);
            continue;
        }
        if (kinds.at(i) != ColumnKind::Unknown)
            continue;
        if (!expressions)
            expressions = selectList(query.lastQuery());
        if (expressions->size() == kinds.size())
            kinds[i] = kindOfExpression(expressions->at(i), query.lastQuery());
    }
}

ColumnKind SchemaCache::kindOfExpression(const QString &expression, const QString &sql)
{
    // A literal or a bound value names no column: text, as it was given.
    // Otherwise a date where any column it names is one (MAX("Created")),
    // and unknown where a name is no column of the statement's tables.
    const QStringList tables = [&] {
        QStringList found;
        const QStringList known = tableNames();
        for (const QString &name : quotedNames(sql)) {
            if (known.contains(name) && !found.contains(name))
                found.append(name);
        }
        return found;
    }();
    // The alias names the result, no column.
    static const QRegularExpression alias(
        u"\\s+AS\\s+(\"[^\"]*\"|\\w+)\\s*$"_s, QRegularExpression::CaseInsensitiveOption);
    QString body = expression;
    body.remove(alias);
    if (hasBareName(body))
        return ColumnKind::Unknown;
    bool allText = true;
    for (const QString &name : quotedNames(body)) {
        if (tables.contains(name))
            continue;
        const ColumnInfo *column = nullptr;
        for (const QString &table : tables) {
            if ((column = tableInfo(table).column(name)))
                break;
        }
        if (!column || column->kind == ColumnKind::DateTime)
            allText = false;
    }
    return allText ? ColumnKind::Text : ColumnKind::Unknown;
}

QVector<ColumnKind> SchemaCache::resultKinds(const QSqlRecord &record)
{
    QVector<ColumnKind> kinds(record.count(), ColumnKind::Unknown);
    // The fields mostly come from one table: whether it is one of ours is
    // asked once.
    QHash<QString, bool> isTable;
    const auto tableOf = [&](const QString &name) -> const TableInfo * {
        auto known = isTable.constFind(name);
        if (known == isTable.constEnd())
            known = isTable.insert(name, tableNames().contains(name));
        return known.value() ? &tableInfo(name) : nullptr;
    };
    const SqlDialect &dialect = m_connection.dialect();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        ColumnKind kind = ColumnKind::Unknown;
        switch (field.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            kind = ColumnKind::Integer;
            break;
        case QMetaType::Double:
            kind = ColumnKind::Real;
            break;
        case QMetaType::QDateTime:
        case QMetaType::QDate:
        case QMetaType::QTime:
            kind = ColumnKind::DateTime;
            break;
        default:
            break;
        }
        if (const auto engineKind = dialect.kindOfResultField(field)) {
            kinds[i] = *engineKind;
            continue;
        }
        const QString table = field.tableName();
        if ((kind == ColumnKind::Unknown || kind == ColumnKind::Real) && !table.isEmpty()) {
            if (const TableInfo *info = tableOf(table)) {
                if (const ColumnInfo *column = columnAt(*info, field.name(), i))
                    kind = column->kind;
            }
        }
        kinds[i] = kind;
    }
    return kinds;
}

} // namespace Db::Internal
