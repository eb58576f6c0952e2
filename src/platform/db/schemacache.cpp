// SPDX-License-Identifier: GPL-2.0-or-later
#include "schemacache.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/tablestatements.h"

#include <QSqlField>
#include <QSqlRecord>

namespace Db::Internal {

namespace {
constexpr int MaxCachedStatements = 128;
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
    if (!shape.engineKinds)
        shape.engineKinds = resultKinds(statement->record());
    return *shape.engineKinds;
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
