// SPDX-License-Identifier: GPL-2.0-or-later
#include "database.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/dynasetcursor.h"
#include "platform/db/forwardcursor.h"
#include "platform/db/querycatalogue.h"
#include "platform/db/querydef.h"
#include "platform/db/recentdatetimes.h"
#include "platform/db/snapshotcursor.h"
#include "platform/db/sqlitefunctions.h"
#include "platform/db/tablecursor.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Db {

namespace {

// The table a single-table SELECT reads, or empty (joins, grouping, unions).
QString singleTableOf(const QString &sql)
{
    // Group 1 is the table and group 2 what follows WHERE or ORDER BY. The closing anchor rejects
    // a comma or a join after the table, and the lookahead keeps WHERE and ORDER from being read
    // as an alias. For example, SELECT a FROM orders o WHERE a = 1 gives orders, while SELECT a
    // FROM orders, lines gives no match.
    static const QRegularExpression pattern(
        u"^\\s*SELECT\\s+(?!DISTINCT\\b).+?\\s+FROM\\s+(\"[^\"]+\"|[A-Za-z_]\\w*)"
        "(?:\\s+(?:AS\\s+)?(?!WHERE\\b|ORDER\\b)(?:\"[^\"]+\"|[A-Za-z_]\\w*))?"
        "\\s*(?:(?:WHERE|ORDER\\s+BY)\\b(.*))?$"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Looked for in group 2 only, as in WHERE a > 1 GROUP BY a. A text value holding one of these
    // words disqualifies the statement too; openQuery() then uses a snapshot cursor.
    static const QRegularExpression disqualifying(
        u"\\b(JOIN|GROUP\\s+BY|UNION|HAVING)\\b"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(sql);
    if (!match.hasMatch() || disqualifying.match(match.captured(2)).hasMatch())
        return QString();
    QString table = match.captured(1);
    if (table.startsWith(QLatin1Char('"')))
        table = table.mid(1, table.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return table;
}

// Transactions go through the layer, which keeps their nesting; a statement
// that opened or ended one behind its back would leave it wrong.
void refuseTransactionStatement(const QString &sql)
{
    static const QRegularExpression control(
        u"^\\s*(BEGIN|COMMIT|END|ROLLBACK|SAVEPOINT|RELEASE|START\\s+TRANSACTION)\\b"_s,
        QRegularExpression::CaseInsensitiveOption);
    if (control.match(sql).hasMatch())
        throw SpinologError(ErrorNumber::OperationNotSupported,
            u"A transaction is begun, committed or rolled back through "
            "the database's transaction, not as a statement: %1"_s.arg(sql.trimmed().left(40)),
            sourceDatabase());
}

bool isTableName(Internal::SchemaCache &schema, const QString &source)
{
    // A source with a space is taken for SQL without asking the schema cache. The name must match
    // in case as well.
    return !source.contains(QLatin1Char(' ')) && schema.tableNames().contains(source);
}

} // namespace

Database::Database(std::shared_ptr<Internal::Connection> connection)
    : m_connection(std::move(connection))
{ }

// Recordsets may still share the connection: they keep the object alive, but it is closed from
// here on.
Database::~Database()
{
    close();
}

std::unique_ptr<Database> Database::openSqlite(const QString &path, const OpenOptions &options)
{
    const QFileInfo file(path);
    // Checked before the driver is asked, because SQLite would create a missing file by itself.
    if (path.isEmpty() || (!file.exists() && !options.create))
        raise(ErrorNumber::CouldNotFindFile, sourceDatabase(), path);
    if (file.exists()) {
        // The folder must be writable too: SQLite puts its journal or write-ahead files beside the
        // database.
        const bool writable = file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
        if (file.isDir() || !file.isReadable() || (!options.readOnly && !writable))
            raise(ErrorNumber::CannotOpen, sourceDatabase(), path);
    } else if (!QFileInfo(file.absolutePath()).isDir()) {
        // SQLite can create the file but not the folder it goes in.
        raise(ErrorNumber::CouldNotFindFile, sourceDatabase(), path);
    }

    auto connection = std::make_shared<Internal::Connection>(
        Engine::Sqlite, path, options.lockTimeoutMs, options.rowRefreshMs);
    // Given as a connect option so that the wait for locks already applies to the first read
    // below, before the session statements have run.
    QString connectOptions = u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(options.lockTimeoutMs);
    if (options.readOnly)
        connectOptions += QLatin1String(";QSQLITE_OPEN_READONLY");
    try {
        connection->open([&](QSqlDatabase &db) {
            db.setDatabaseName(path);
            db.setConnectOptions(connectOptions);
        });
        // The first read tells whether this is a database at all.
        connection->run(u"SELECT COUNT(*) FROM sqlite_master"_s, {}, sourceDatabase());
        connection->setSession(connection->dialect().sessionSetup(options.lockTimeoutMs));
        // The journal mode is stored in the database file, so it is set once here and not with the
        // session statements that run again on reconnecting. Setting it may write, hence not for a
        // read-only open.
        if (!options.readOnly)
            connection->run(u"PRAGMA journal_mode = WAL"_s, {}, sourceDatabase());
    } catch (const SpinologError &error) {
        // The errors that mean the file cannot be used are raised again with its path; the rest
        // pass on unchanged.
        switch (error.number()) {
        case ErrorNumber::CorruptDatabase:
            raise(ErrorNumber::CorruptDatabase, sourceDatabase(), path);
        case ErrorNumber::LockedSave:
        case ErrorNumber::CannotOpen:
        case ErrorNumber::NotUpdatable:
            raise(ErrorNumber::CannotOpen, sourceDatabase(), path);
        default:
            throw;
        }
    }
    return std::unique_ptr<Database>(new Database(std::move(connection)));
}

std::unique_ptr<Database> Database::openPostgres(
    const PostgresSettings &settings, const OpenOptions &options)
{
    // Becomes name(), which may be shown, so the password is left out.
    const QString display = u"postgresql://%1@%2:%3/%4"_s.arg(settings.user, settings.host)
                                .arg(settings.port)
                                .arg(settings.database);
    auto connection = std::make_shared<Internal::Connection>(
        Engine::Postgres, display, options.lockTimeoutMs, options.rowRefreshMs);
    try {
        connection->open([&](QSqlDatabase &db) {
            db.setHostName(settings.host);
            db.setPort(settings.port);
            db.setDatabaseName(settings.database);
            db.setUserName(settings.user);
            // With no password set, libpq looks in its own places, such as the password file.
            if (!settings.password.isEmpty())
                db.setPassword(settings.password);
            // In seconds, unlike the lock timeout, which is in milliseconds.
            db.setConnectOptions(u"connect_timeout=%1"_s.arg(settings.connectTimeoutSeconds));
        });
    } catch (const SpinologError &) {
        // The caught error does not tell a refusal from an unreachable server, so the driver's own
        // text decides. A message that the database "does not exist" comes from a server that
        // answered and gives CannotOpen; "connection refused" matches none of the phrases and
        // gives NetworkError.
        const QSqlError error = connection->database().lastError();
        const QString text = error.databaseText().trimmed();
        const QString lower = text.toLower();
        if (lower.contains(QLatin1String("authentication"))
            || lower.contains(QLatin1String("pg_hba.conf"))
            || lower.contains(QLatin1String("does not exist"))
            || lower.contains(QLatin1String("permission denied")))
            throw SpinologError(ErrorNumber::CannotOpen,
                u"The server refused to open the database '%1': %2"_s.arg(settings.database, text),
                sourceDatabase());
        throw SpinologError(ErrorNumber::NetworkError,
            u"Disk or network error: the database server at %1 "
            "cannot be reached (%2)"_s.arg(settings.host, text),
            sourceDatabase());
    }
    QStringList session = connection->dialect().sessionSetup(options.lockTimeoutMs);
    // Kept among the session statements, so that a connection opened again after a loss is
    // read-only too.
    if (options.readOnly)
        session.append(u"SET default_transaction_read_only = on"_s);
    connection->setSession(session);
    return std::unique_ptr<Database>(new Database(std::move(connection)));
}

Engine Database::engine() const
{
    return m_connection->dialect().engine();
}

const SqlDialect &Database::dialect() const
{
    return m_connection->dialect();
}

QString Database::name() const
{
    return m_connection->displayName();
}

bool Database::isOpen() const
{
    return m_connection->isOpen();
}

void Database::close()
{
    m_connection->close();
}

int Database::execute(const QString &sql, const QVariantList &values)
{
    refuseTransactionStatement(sql);
    static const QRegularExpression ddl(
        u"^\\s*(CREATE|DROP|ALTER)\\b"_s, QRegularExpression::CaseInsensitiveOption);
    // The statement's lease ends with this line, before the cache that keeps prepared statements
    // may be dropped below. If the statement fails, neither the cache nor the write log is
    // touched.
    const int affected = m_connection->execute(sql, values, sourceDatabase())->numRowsAffected();
    // Kept statements may depend on what changed: they go with the schema.
    if (ddl.match(sql).hasMatch())
        m_connection->schema().invalidate();
    m_connection->writes().noteStatement(sql);
    return affected;
}

void Database::executeScript(const QString &script)
{
    const QString sql = m_connection->dialect().translateDdl(script);
    QStringList statements;
    QString current;
    const QStringList lines = sql.split(QLatin1Char('\n'));
    // A statement ends at a line whose last character is a semicolon; one in the middle of a line
    // does not split. Comment lines are dropped first, so a semicolon ending one cannot end a
    // statement. Thus "DROP TABLE a;" and "DROP TABLE b" on two lines give two statements, the
    // second added after the loop.
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("--")) || trimmed.isEmpty())
            continue;
        current += line + QLatin1Char('\n');
        if (trimmed.endsWith(QLatin1Char(';'))) {
            statements.append(current.trimmed().chopped(1));
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    // All are checked before the transaction begins, so a refused script has run nothing.
    for (const QString &statement : std::as_const(statements))
        refuseTransactionStatement(statement);

    // Inside a transaction already open this is a savepoint, and a failing script undoes only its
    // own work.
    m_connection->begin(sourceDatabase());
    try {
        for (const QString &statement : std::as_const(statements))
            m_connection->run(statement, {}, sourceDatabase());
        // Inside the try block, so that a failed commit is rolled back as well.
        m_connection->commit(sourceDatabase());
    } catch (...) {
        // Passed on, not swallowed: what part of the script ran is undone
        // first, and the schema is read again as that part may have changed it.
        m_connection->rollback();
        m_connection->schema().invalidate();
        throw;
    }
    m_connection->schema().invalidate();
}

// Picks the cursor for the requested type. A dynaset gets a DynasetCursor only when its rows come
// from one known table with a primary key; any other dynaset falls back to a SnapshotCursor, which
// is still given the type asked for.
Recordset Database::openQuery(const std::shared_ptr<Internal::Connection> &connection,
    const QString &name, const QString &sql, const QVariantList &values, RecordsetType type)
{
    connection->ensureOpen(sourceDatabase());
    // The rows' table is described as the schema is now.
    connection->followSchemaChanges();
    Internal::SchemaCache &schema = connection->schema();
    if (type == RecordsetType::Table) {
        // For this type the source must be a bare table name, and the values are not used.
        if (!isTableName(schema, sql))
            raise(ErrorNumber::TableNotFound, sourceDatabase(), sql);
        return Recordset(std::make_unique<Internal::TableCursor>(connection, sql));
    }
    QString statement = sql;
    const bool wholeTable = isTableName(schema, sql);
    // A bare name is made into a statement: orders becomes SELECT * FROM "orders".
    if (wholeTable)
        statement = QLatin1String("SELECT * FROM ") + SqlDialect::quote(sql);
    if (type == RecordsetType::ForwardOnly)
        return Recordset(
            std::make_unique<Internal::ForwardCursor>(connection, name, statement, values));
    // Only a dynaset needs the table its rows come from.
    const QString base = type != RecordsetType::Dynaset ? QString()
        : wholeTable                                    ? sql
                                                        : singleTableOf(sql);
    // The name was only picked out of the text, so it must also be one the schema lists before it
    // is described.
    if (!base.isEmpty() && schema.tableNames().contains(base)) {
        const TableInfo &table = schema.tableInfo(base);
        // Without a primary key there is no value to find a single row by again, which a dynaset
        // depends on.
        if (!table.primaryKey.isEmpty())
            return Recordset(
                Internal::DynasetCursor::open(connection, name, statement, values, table));
    }
    return Recordset(
        std::make_unique<Internal::SnapshotCursor>(connection, type, name, statement, values));
}

Recordset Database::openRecordset(
    const QString &source, RecordsetType type, const QVariantList &values)
{
    return openQuery(m_connection, source, source, values, type);
}

// Goes straight to a ForwardCursor without openQuery(), so the source must be SQL: a bare table
// name is not expanded.
Recordset Database::openPlannedForValues(const QString &sql, const QVariantList &values)
{
    m_connection->ensureOpen(sourceDatabase());
    m_connection->followSchemaChanges();
    return Recordset(std::make_unique<Internal::ForwardCursor>(
        m_connection, sql, sql, values, Internal::Planning::EachRunsValues));
}

// Takes SQL only, like openPlannedForValues(), and the cursor can likewise only go forward.
Recordset Database::openWithStoredDates(
    const QString &sql, const QVariantList &values, bool plannedForValues)
{
    m_connection->ensureOpen(sourceDatabase());
    m_connection->followSchemaChanges();
    return Recordset(std::make_unique<Internal::ForwardCursor>(m_connection, sql, sql, values,
        plannedForValues ? Internal::Planning::EachRunsValues : Internal::Planning::AnyValues,
        Internal::DateForm::Stored));
}

// Calls take once per row and returns how many rows were taken. One StreamedRow serves them all
// and looks at the statement's current row, so take must copy whatever it needs beyond the call.
// Rows already taken stay taken if a later one fails.
int Database::readEach(const QString &sql, const QVariantList &values, bool plannedForValues,
    bool storedDates, const std::function<void(const StreamedRow &)> &take)
{
    m_connection->ensureOpen(sourceDatabase());
    m_connection->followSchemaChanges();
    Internal::Statement statement = m_connection->execute(sql, values, sourceRecordset(),
        plannedForValues ? Internal::Planning::EachRunsValues : Internal::Planning::AnyValues);
    QVector<ColumnKind> kinds = m_connection->schema().resultKinds(statement);
    // Marked as text, the dates are handed out as the engine keeps them. The list of kinds is this
    // call's own copy, so the cached layout stays as it was.
    if (storedDates)
        std::replace(kinds.begin(), kinds.end(), ColumnKind::DateTime, ColumnKind::Text);
    Internal::RecentDateTimes recent;
    StreamedRow row(*m_connection, kinds, &recent);
    QSqlQuery &query = statement.query();
    row.m_query = &query;
    int read = 0;
    const auto failed
        = [&](QSqlError error) { m_connection->fail(std::move(error), sourceRecordset()); };
    // The first row as the driver fetched it when the statement ran; on
    // SQLite the statement stands on it, and goes on from there itself.
    if (!query.next()) {
        // A false next() means either no rows or a failure; only the error tells them apart.
        if (query.lastError().isValid())
            failed(query.lastError());
        return read;
    }
    take(row);
    ++read;
    if (sqlite3_stmt *engine = Internal::sqliteStatement(query)) {
        // From here the row reads from the engine's statement, as the Qt query no longer follows
        // its position. The two ways of stepping must not be mixed, so this branch returns by
        // itself.
        row.m_query = nullptr;
        row.m_statement = engine;
        // With three rows, next() gave the first, two steps give the others and the third step
        // gives SQLITE_DONE, so 3 is returned. An empty result has returned above: stepping a
        // finished statement would start it again.
        for (int step = sqlite3_step(engine); step != SQLITE_DONE; step = sqlite3_step(engine)) {
            if (step != SQLITE_ROW)
                failed(Internal::sqliteStepError(engine, step));
            take(row);
            ++read;
        }
        return read;
    }
    while (query.next()) {
        take(row);
        ++read;
    }
    // The loop also ends when fetching fails, so the error is looked at before the count is
    // trusted as complete.
    if (query.lastError().isValid())
        failed(query.lastError());
    return read;
}

void Database::setQueryCatalogue(std::shared_ptr<const QueryCatalogue> catalogue)
{
    // Kept on the connection, so everything that shares the connection sees the same catalogue.
    m_connection->catalogue = std::move(catalogue);
}

bool Database::hasQuery(const QString &name) const
{
    return m_connection->catalogue && m_connection->catalogue->find(name);
}

QueryDef Database::queryDef(const QString &name) const
{
    const QueryCatalogue::Query *query
        = m_connection->catalogue ? m_connection->catalogue->find(name) : nullptr;
    // Having no catalogue at all counts as not finding the name.
    if (!query)
        throw SpinologError(ErrorNumber::ItemNotFound, errorDescription(ErrorNumber::ItemNotFound),
            sourceDatabase());
    return QueryDef(m_connection, query->name, query->sql);
}

QStringList Database::tableNames() const
{
    return m_connection->schema().tableNames();
}

// Counts from 0 in the schema cache's order; -1 when no table has exactly this name.
int Database::tableOrdinalPosition(const QString &table) const
{
    return int(m_connection->schema().tableNames().indexOf(table));
}

// Returns a copy, which stays valid when the cache is dropped.
TableInfo Database::tableInfo(const QString &table) const
{
    return m_connection->schema().tableInfo(table);
}

void Database::refreshSchema()
{
    m_connection->schema().invalidate();
}

bool Database::inTransaction() const
{
    return m_connection->transactionDepth() > 0;
}

void Database::lockKey(const QString &key)
{
    // Checked before the dialect is asked, so a call outside a transaction fails on every engine,
    // even one with no key lock. Where there is none, the call then does nothing.
    if (!inTransaction())
        throw SpinologError(ErrorNumber::OperationNotSupported,
            u"A key is locked inside a transaction only."_s, sourceDatabase());
    const QString statement = m_connection->dialect().keyLockStatement();
    if (!statement.isEmpty())
        m_connection->execute(statement, { key }, sourceDatabase());
}

// False means that the engine has no notifications and nothing was sent; a statement that fails
// raises an error instead.
bool Database::notify(const QString &channel, const QString &payload)
{
    const QString statement = m_connection->dialect().notifyStatement();
    if (statement.isEmpty())
        return false;
    m_connection->execute(statement, { channel, payload }, sourceDatabase());
    return true;
}

void Database::attach(const Database &other, const QString &schema)
{
    const QString statement = m_connection->dialect().attachStatement(SqlDialect::quote(schema));
    // Refused where the dialect has no such statement, where the engines differ, and inside a
    // transaction.
    if (statement.isEmpty() || other.engine() != engine() || inTransaction())
        raise(ErrorNumber::OperationNotSupported, sourceDatabase());
    // The name of a SQLite database is its file path, as openSqlite() set it. It is bound as a
    // value, while the schema name is an identifier and goes quoted into the text.
    m_connection->run(statement, { other.name() }, sourceDatabase());
}

void Database::detach(const QString &schema)
{
    // Quoted as in attach(), so the same schema string names the same attached database.
    m_connection->run(
        m_connection->dialect().detachStatement(SqlDialect::quote(schema)), {}, sourceDatabase());
}

} // namespace Db
