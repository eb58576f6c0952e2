// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"
#include "platform/db/recordset.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace Db {

namespace Internal {
class Connection;
}
class QueryCatalogue;
class QueryDef;

struct OpenOptions
{
    bool readOnly = false;
    bool create = false; // SQLite: create the file when it does not exist
    int lockTimeoutMs = 2000; // how long a write waits for another workstation's lock
};

struct PostgresSettings
{
    QString host; // a host name or a socket folder
    int port = 5432;
    QString database;
    QString user;
    QString password; // empty: libpq's password file or the server's trust
    int connectTimeoutSeconds = 5;
};

// One open database: a SQLite file or a PostgreSQL database.
class Database
{
public:
    static std::unique_ptr<Database> openSqlite(const QString &path, const OpenOptions &options = {});
    static std::unique_ptr<Database> openPostgres(const PostgresSettings &settings,
                                                  const OpenOptions &options = {});
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    Engine engine() const;
    QString name() const; // the file, or the server and database
    bool isOpen() const;
    void close();

    // Runs a statement with positional "?" values; returns the rows affected.
    int execute(const QString &sql, const QVariantList &values = {});
    // Runs several statements separated by ";" at line ends (schema scripts),
    // with "@AUTONUMBER@" turned into the engine's auto-numbered key.
    void executeScript(const QString &script);

    // `source` is a table name or a SELECT statement with positional values.
    Recordset openRecordset(const QString &source, RecordsetType type = RecordsetType::Dynaset,
                            const QVariantList &values = {});
    Recordset openTable(const QString &table) { return openRecordset(table, RecordsetType::Table); }

    // Saved queries.
    void setQueryCatalogue(std::shared_ptr<const QueryCatalogue> catalogue);
    QueryDef queryDef(const QString &name) const;
    bool hasQuery(const QString &name) const;

    // Tables in the order they were created; the position of a table by its
    // exact name, or -1.
    QStringList tableNames() const;
    int tableOrdinalPosition(const QString &table) const;
    TableInfo tableInfo(const QString &table) const;
    // Call after changing the schema with execute().
    void refreshSchema();

    const std::shared_ptr<Internal::Connection> &connection() const { return m_connection; }

private:
    explicit Database(std::shared_ptr<Internal::Connection> connection);
    friend class QueryDef;
    static Recordset openQuery(const std::shared_ptr<Internal::Connection> &connection,
                               const QString &name, const QString &sql, const QVariantList &values,
                               RecordsetType type);

    std::shared_ptr<Internal::Connection> m_connection;
};

} // namespace Db
