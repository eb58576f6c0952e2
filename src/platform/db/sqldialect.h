// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"
#include "platform/error/spinologerror.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>

class QSqlDatabase;
class QSqlError;
class QSqlField;
class QSqlQuery;

namespace Db {

// Everything that differs between the engines, answered in one place.
class SqlDialect
{
public:
    virtual ~SqlDialect() = default;

    static std::unique_ptr<SqlDialect> create(Engine engine);

    virtual Engine engine() const = 0;
    virtual QString driverName() const = 0;

    // Identifiers keep their spelling and case on both engines.
    static QString quote(const QString &identifier);

    // Where NULL sorts in an ascending index: first on SQLite, last on PostgreSQL.
    // Table walks follow each engine's own index order.
    virtual bool nullsSortFirst() const = 0;

    // Whether a result can be read row by row while other statements run on
    // the same connection. PostgreSQL streams one result at a time: a
    // forward-only recordset there reads its rows at once.
    virtual bool streamsAlongsideOtherStatements() const = 0;

    // Whether the engine runs in this process, so that a statement costs no
    // round trip to a server.
    virtual bool runsInProcess() const = 0;

    // Whether a statement kept prepared may be given one plan for any values
    // after a few runs (PostgreSQL's generic plan, costed for values of
    // average selectivity); SQLite plans a statement once, without them.
    virtual bool mayPlanKeptStatementsForAnyValues() const = 0;

    // Statement that opens a transaction. SQLite takes the write lock at once so
    // that a second workstation waits (bounded) at the start, not half-way,
    // unless the caller asks for a deferred one.
    virtual QString beginTransaction(TransactionLock lock) const = 0;

    // Whether the engine refuses a text longer than its column's declared
    // size by itself; where it does not, the connection checks every plain
    // INSERT and UPDATE (see writtencolumns.h).
    virtual bool checksTextSizes() const = 0;

    // Row lock taken by a pessimistic Edit, appended to a one-row SELECT.
    virtual QString rowLockSuffix() const = 0;

    // Statement that holds a lock on a key text until the transaction ends, so
    // that two workstations cannot both look for a free slot and fill it
    // (bound: the key); empty where a transaction already holds the database's
    // write lock from its start.
    virtual QString keyLockStatement() const = 0;

    // "column equals the bound value, NULL equal to NULL".
    virtual QString nullSafeEquals(const QString &quotedColumn) const = 0;

    // A stored date-time as a value that two columns compare by: the same
    // time is equal however precisely each was written (SQLite keeps the
    // text another program wrote, with or without milliseconds).
    virtual QString storedTimeValue(const QString &expression) const { return expression; }

    // A search of texts against a pattern bound as one value: the syntax
    // the engine's matcher takes (GLOB on SQLite, a regular expression on
    // PostgreSQL), the condition that applies it to an expression, and the
    // statement (bound: milliseconds, as text) that bounds how long the
    // statements of the transaction it runs in may take; empty where the
    // engine cannot bound them.
    enum class PatternSyntax { Glob, Regex };
    struct PatternSearch
    {
        PatternSyntax syntax;
        QString condition;
        QString timeLimit;
    };
    virtual PatternSearch patternSearch(const QString &expression) const = 0;

    // The schema's version, where the engine prepares a kept statement again
    // after another connection changed the schema and the driver cannot
    // follow a result that changed its columns; nullopt where the engine
    // refuses such a statement instead. After a change, reloadSchema() makes
    // the connection compile its statements against the new schema.
    virtual std::optional<qint64> schemaVersion(const QSqlDatabase &) const { return std::nullopt; }
    virtual void reloadSchema(const QSqlDatabase &) const { }

    // "column is one of the values of one bound list" (the list made by
    // keyList()), for a key column of this kind; empty where the engine
    // takes a list of values one parameter each.
    virtual QString inKeyList(const QString &quotedColumn, ColumnKind kind) const;
    // The keys as the one value inKeyList() binds.
    static QString keyList(const QVector<QVariant> &keys);

    // What an optimistic Update compares to tell that nobody wrote the row
    // since it was read: a row version the engine changes on every write, or
    // else every column, read and compared as stored.
    virtual QStringList rowVersion(const TableInfo &table) const = 0;

    // Appended to an INSERT so that it returns the generated key; empty where
    // the driver reports the last inserted id instead.
    virtual QString returningKey(const QString &quotedColumn) const = 0;

    // True when the error says that the connection to the server is gone.
    virtual bool isConnectionLost(const QSqlError &error) const = 0;

    // Auto-numbered key column for the DDL hook "@AUTONUMBER@", and the
    // binary column type for "@BLOB@".
    virtual QString autoNumberColumn() const = 0;
    virtual QString blobType() const = 0;

    // Tells the other workstations listening on a channel (bound: channel,
    // payload); empty where the engine has no notifications.
    virtual QString notifyStatement() const = 0;

    // Makes another database file of the same engine readable under a schema
    // name (bound: the file); empty where the engine cannot.
    virtual QString attachStatement(const QString &quotedSchema) const = 0;
    virtual QString detachStatement(const QString &quotedSchema) const = 0;
    // Index column suffix on CREATE INDEX (PostgreSQL keeps NULLs last, SQLite first).
    QString translateDdl(const QString &portableSql) const;

    // Statements that add to a table a column that the engine itself keeps
    // as the search fold (searchfold.h) of another column, for every row
    // whoever writes it.
    virtual QStringList searchFoldColumn(const QString &quotedTable, const QString &quotedSource,
        const QString &quotedColumn) const = 0;

    // Per-connection set-up right after opening.
    virtual QStringList sessionSetup(int lockTimeoutMs) const = 0;
    // SQL functions the engine lacks, given to each connection as it opens.
    virtual void addFunctions(const QSqlDatabase &db) const;

    // Values as bound and as read: dates travel as text in one fixed form on both
    // engines (no time-zone conversion); booleans as the engine's True (-1) or 0.
    QVariant toStorage(const QVariant &value) const;
    QVariant fromStorage(QVariant value, ColumnKind kind) const;
    // A date column's stored text as read: its local date-time, or the text
    // itself when it names none (a local time the zone skips).
    static QVariant dateTimeFromStorage(const QString &text);

    // The kind of a result column where the engine's own type tells it (a
    // fixed-point number on PostgreSQL); nullopt leaves it to the caller.
    virtual std::optional<ColumnKind> kindOfResultField(const QSqlField &field) const;
    // Where the engine types its results by their values (SQLite), the
    // declared kind of each column of the query's result: a table's column,
    // also under an alias, has its column's kind, an expression or a bound
    // value none (nullopt). Empty where the engine types its results itself.
    virtual QVector<std::optional<ColumnKind>> declaredResultKinds(const QSqlQuery &query) const;

    // Schema introspection.
    virtual QStringList tableNames(const QSqlDatabase &db) const = 0; // creation order
    virtual TableInfo tableInfo(const QSqlDatabase &db, const QString &table) const = 0;

    // The engine's error as the program's error number and text.
    virtual SpinologError translate(const QSqlError &error, const QString &source) const = 0;

    static ColumnKind kindOfDeclaredType(const QString &declaredType);
    // A column the engine computes from others (a generated column): listed
    // with its table so that whole rows read, but never written. Its
    // declared type ends in " GENERATED ALWAYS".
    static bool isComputed(const ColumnInfo &column);
    // The length in "VARCHAR(n)" or "character varying(n)"; 0 when unbounded.
    static int sizeOfDeclaredType(const QString &declaredType);
    static QString storedDateTimeFormat();
    static QString formatStoredDateTime(const QDateTime &value);
    static QDateTime parseStoredDateTime(QStringView text);
    // The day and the time a stored date text names, as written (no zone
    // worked out); false when the text is no stored date.
    static bool storedDateTimeParts(QStringView text, QDate &date, QTime &time);
    static bool looksLikeStoredDateTime(QStringView text);
};

} // namespace Db
