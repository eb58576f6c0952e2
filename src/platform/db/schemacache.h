// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"
#include "platform/db/fieldlayout.h"
#include "platform/db/statementcache.h"

#include <QHash>
#include <QStringList>

#include <memory>

class QSqlDatabase;
class QSqlQuery;
class QSqlRecord;

namespace Db::Internal {

class Connection;
class TableStatements;

// The table's column named `name`, looked for first at `position` (where a
// result that reads the table's columns in order has it); null when there
// is none.
const ColumnInfo *columnAt(const TableInfo &table, const QString &name, int position);

// What one connection keeps of the schema: the tables' names and
// descriptions, the statements built per table, the layouts of results, the
// prepared statements kept by their text and the schema version last seen.
// connection.h says when each of them is dropped.
class SchemaCache
{
public:
    explicit SchemaCache(const Connection &connection);
    ~SchemaCache();
    SchemaCache(const SchemaCache &) = delete;
    SchemaCache &operator=(const SchemaCache &) = delete;

    // The tables, read on first use. A table's description stays where it is
    // while others are added.
    const TableInfo &tableInfo(const QString &table);
    QStringList tableNames();
    std::shared_ptr<const TableStatements> tableStatements(const QString &table);

    // The layout of a result with these fields, shared with earlier results
    // that had the same.
    std::shared_ptr<const FieldLayout> fieldLayout(const QStringList &names)
    {
        return m_fieldLayouts.of(names);
    }
    // The fields of the statement's result, worked out at its first run and
    // kept with the prepared statement.
    const ResultShape &resultShape(Statement &statement);
    // Column kinds of a result, found through the columns' tables where the
    // engine reports them.
    QVector<ColumnKind> resultKinds(const QSqlRecord &record);
    const QVector<ColumnKind> &resultKinds(Statement &statement);

    // The prepared statements, kept by their text.
    StatementCache &keptStatements() { return m_statements; }

    // Looks up the schema's version where the engine keeps one, and drops
    // everything when it changed since the last look.
    void followVersion(const QSqlDatabase &db);
    // Drops everything but the version last seen.
    void invalidate();

private:
    void typeByDeclaration(QVector<ColumnKind> &kinds, const QSqlQuery &query);
    ColumnKind kindOfExpression(const QString &expression, const QString &sql);

    const Connection &m_connection; // the owner
    qint64 m_version = -1; // as last seen, -1 before the first look
    QHash<QString, std::shared_ptr<const TableInfo>> m_tables;
    QStringList m_tableNames;
    bool m_tableNamesValid = false;
    StatementCache m_statements;
    FieldLayouts m_fieldLayouts;
    QHash<QString, std::shared_ptr<const TableStatements>> m_tableStatements;
};

} // namespace Db::Internal
