// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"
#include "platform/db/recordset.h"
#include "platform/db/streamedrow.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace Db {

namespace Internal {
class Connection;
}
class QueryCatalogue;
class QueryDef;
class SqlDialect;

struct OpenOptions
{
    bool readOnly = false;
    bool create = false; // SQLite: create the file when it does not exist
    int lockTimeoutMs = 2000; // how long a write waits for another workstation's lock
    // How long a dynaset serves the rows it has read before it reads them
    // again, so that another workstation's changes show (the old engine's page
    // time-out). This workstation's own writes show at once.
    int rowRefreshMs = 5000;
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
    static std::unique_ptr<Database> openSqlite(
        const QString &path, const OpenOptions &options = {});
    static std::unique_ptr<Database> openPostgres(
        const PostgresSettings &settings, const OpenOptions &options = {});
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    Engine engine() const;
    // What differs between the engines, for SQL built by callers.
    const SqlDialect &dialect() const;
    QString name() const; // the file, or the server and database
    bool isOpen() const;
    void close();

    // Runs a statement with positional "?" values; returns the rows affected.
    // Transactions are not statements here: they go through Transaction or a
    // Workspace, which keep the nesting right.
    int execute(const QString &sql, const QVariantList &values = {});
    // Runs several statements separated by ";" at line ends (schema scripts),
    // with "@AUTONUMBER@" turned into the engine's auto-numbered key.
    void executeScript(const QString &script);

    // `source` is a table name or a SELECT statement with positional values.
    Recordset openRecordset(const QString &source, RecordsetType type = RecordsetType::Dynaset,
        const QVariantList &values = {});
    Recordset openTable(const QString &table) { return openRecordset(table, RecordsetType::Table); }
    // A forward-only read of a SELECT whose best plan depends on its values
    // (a page of one chart's rows, where a chart holds one row or thirty
    // thousand): planned for the values of each run, never given one plan
    // for any values as a statement kept prepared may be after a few runs.
    Recordset openPlannedForValues(const QString &sql, const QVariantList &values);
    // A forward-only read of a SELECT whose date columns come as the engine
    // keeps them (a text on SQLite), not as local date-times: for a long
    // list that works out only the dates it shows. Planned for each run's
    // values where `plannedForValues`, as openPlannedForValues.
    Recordset openWithStoredDates(
        const QString &sql, const QVariantList &values, bool plannedForValues = false);
    // A forward-only read of a SELECT made into no recordset: each row in
    // turn handed to `take`, which asks for the columns it needs; they come
    // as a forward-only recordset of the read gives them (the dates as the
    // engine keeps them where `storedDates`, as openWithStoredDates). For a
    // long list read whole: no row of values is made for it, and on SQLite
    // the rows are read from the engine's own statement. `take` runs no
    // statement of this database. Returns the rows read. Throws
    // SpinologError.
    int readEach(const QString &sql, const QVariantList &values, bool plannedForValues,
        bool storedDates, const std::function<void(const StreamedRow &)> &take);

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

    // True inside a transaction of this database (its own or a workspace's).
    bool inTransaction() const;

    // Holds `key` until the transaction ends: another workstation locking the
    // same key waits (up to the lock time-out, then fails as a locked row
    // does). Inside a transaction only.
    void lockKey(const QString &key);

    // Tells the other workstations listening on `channel`; false where the
    // engine has no notifications (the caller signals another way).
    bool notify(const QString &channel, const QString &payload = QString());

    // Makes `other`, a database of the same engine, readable in this one's
    // statements as `schema`."table" until detach(); outside a transaction only.
    // Throws when the engine cannot.
    void attach(const Database &other, const QString &schema);
    void detach(const QString &schema);

private:
    explicit Database(std::shared_ptr<Internal::Connection> connection);
    friend class QueryDef;
    friend class Transaction;
    friend class Workspace;
    static Recordset openQuery(const std::shared_ptr<Internal::Connection> &connection,
        const QString &name, const QString &sql, const QVariantList &values, RecordsetType type);

    std::shared_ptr<Internal::Connection> m_connection;
};

} // namespace Db
