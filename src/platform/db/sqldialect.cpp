// SPDX-License-Identifier: GPL-2.0-or-later
#include "sqldialect.h"

#include "platform/db/dberror.h"
#include "platform/db/sqlitefunctions.h"
#include "platform/vb/currency.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace Db {

namespace {

// Room for a name whose letters grow when decomposed and upper-cased.
const QLatin1String SearchFoldColumnType("VARCHAR(60)");
// How a column the engine computes is described: its declared type and this.
const QLatin1String ComputedSuffix(" GENERATED ALWAYS");

// Lower case lets translate() search for message fragments whatever case the engine wrote them in;
// messages shown to the user are taken from the error itself.
QString lowerText(const QSqlError &error)
{
    return error.databaseText().toLower();
}

// The catalogue text for the number comes first. Where there is none, the engine's own message is
// used, and where that is empty too (a failure in the driver), the full text of the QSqlError, so
// that an error keeps some description.
SpinologError engineError(
    int number, const QSqlError &error, const QString &source, const QString &detail = QString())
{
    QString description = errorDescription(number, detail);
    if (description.isEmpty())
        description = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return SpinologError(number, description, source);
}

// The first column of every row of a catalogue query.
QStringList firstColumn(const QSqlDatabase &db, const QString &sql, const SqlDialect &dialect)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A failed query throws, so an empty list means that the catalogue has no such rows and never
    // that it could not be read.
    if (!query.exec(sql))
        throw dialect.translate(query.lastError(), sourceDatabase());
    QStringList values;
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

// The quoted name inside an engine message such as `no such table: tblX`.
QString nameAfter(const QString &text, const QString &marker)
{
    // For the text `null value in column "Name" of relation` and the marker `column `, the rest
    // starts at `"Name" of`, is cut at the first blank and loses its quotes: Name. A message
    // without the marker (in another language, say) gives an empty name, and the error is then
    // described without it.
    const int at = text.indexOf(marker);
    if (at < 0)
        return QString();
    QString rest = text.mid(at + marker.size()).trimmed();
    const int end = rest.indexOf(QRegularExpression(u"[\\s,;]"_s));
    if (end >= 0)
        rest.truncate(end);
    rest.remove(QLatin1Char('"'));
    return rest;
}

// SQLite's answers to what the engines do differently. An empty string from one of these methods
// means that the engine has no such clause or statement. Locks are taken on the database and not
// on rows, dates are stored as text, and result columns are typed by their values, which is why
// the declared types are offered separately through declaredResultKinds().
class SqliteDialect final : public SqlDialect
{
public:
    Engine engine() const override { return Engine::Sqlite; }
    QString driverName() const override { return u"QSQLITE"_s; }
    bool nullsSortFirst() const override { return true; }
    // SchemaCache::followVersion() compares this number with the one it saw last; a difference
    // makes it drop all it has cached and call reloadSchema().
    std::optional<qint64> schemaVersion(const QSqlDatabase &db) const override
    {
        return Internal::sqliteSchemaVersion(db);
    }
    void reloadSchema(const QSqlDatabase &db) const override { Internal::reloadSqliteSchema(db); }
    bool streamsAlongsideOtherStatements() const override { return true; }
    bool runsInProcess() const override { return true; }
    bool mayPlanKeptStatementsForAnyValues() const override { return false; }
    // BEGIN IMMEDIATE takes the write lock at the start, so a busy database shows before any work
    // is done. A plain BEGIN takes no lock until the first statement that needs one.
    QString beginTransaction(TransactionLock lock) const override
    {
        return lock == TransactionLock::Immediate ? u"BEGIN IMMEDIATE"_s : u"BEGIN"_s;
    }
    bool checksTextSizes() const override { return false; }
    QString rowLockSuffix() const override { return QString(); }
    QString keyLockStatement() const override { return QString(); }
    // "= ?" is never true for Null, so a row with an empty column could not be found again by its
    // old values. IS treats two Nulls as equal and otherwise compares like "=".
    QString nullSafeEquals(const QString &quotedColumn) const override
    {
        return quotedColumn + QLatin1String(" IS ?");
    }
    // julianday() turns the stored text into a number of days, so that texts written with "T" or
    // without milliseconds compare by their time and not by their characters.
    QString storedTimeValue(const QString &expression) const override
    {
        return QLatin1String("julianday(") + expression + QLatin1Char(')');
    }
    PatternSearch patternSearch(const QString &expression) const override
    {
        return { PatternSyntax::Glob, expression + QLatin1String(" GLOB ?"), QString() };
    }
    QStringList rowVersion(const TableInfo &table) const override
    {
        // No row version here: every column, compared as stored (a
        // computed one follows the columns it is computed from).
        QStringList columns;
        for (const ColumnInfo &column : table.columns) {
            if (!isComputed(column))
                columns.append(quote(column.name));
        }
        return columns;
    }
    QString returningKey(const QString &) const override { return QString(); }
    bool isConnectionLost(const QSqlError &) const override { return false; }
    // The type must read INTEGER exactly: only then is the column the row id, and only then does
    // tableInfo() mark it as numbered by the engine. AUTOINCREMENT keeps the numbers of deleted
    // rows from being given out again.
    QString autoNumberColumn() const override { return u"INTEGER PRIMARY KEY AUTOINCREMENT"_s; }
    QString blobType() const override { return u"BLOB"_s; }
    QString notifyStatement() const override { return QString(); }
    // The file name is bound as a value, but a schema name is an identifier and cannot be bound,
    // so the caller passes it already quoted.
    QString attachStatement(const QString &quotedSchema) const override
    {
        return QLatin1String("ATTACH DATABASE ? AS ") + quotedSchema;
    }
    QString detachStatement(const QString &quotedSchema) const override
    {
        return QLatin1String("DETACH DATABASE ") + quotedSchema;
    }

    // busy_timeout is in milliseconds: a statement that meets a lock waits that long before it
    // fails with SQLITE_BUSY, which translate() reports as LockedSave. Both settings belong to the
    // connection and must be made again on every new one.
    QStringList sessionSetup(int lockTimeoutMs) const override
    {
        return { u"PRAGMA busy_timeout = %1"_s.arg(lockTimeoutMs), u"PRAGMA foreign_keys = OFF"_s };
    }

    QVector<std::optional<ColumnKind>> declaredResultKinds(const QSqlQuery &query) const override
    {
        QVector<std::optional<ColumnKind>> kinds;
        // The list keeps one entry per result column, in order, because SchemaCache matches it by
        // position and ignores a list of another length. A column without a declared type keeps an
        // empty entry, and its kind is then sought from its expression.
        for (const std::optional<QString> &type : Internal::sqliteDeclaredTypes(query))
            kinds.append(type ? std::optional(kindOfDeclaredType(*type)) : std::nullopt);
        return kinds;
    }

    void addFunctions(const QSqlDatabase &db) const override
    {
        Internal::addSqliteCaseFunctions(db);
    }

    // "Meier" gives "MEIER"; "Großmann" has a letter outside the range from blank to "~" and gives
    // Null. A Null source matches no GLOB, falls to the ELSE branch and gives "". The column is
    // VIRTUAL because SQLite's ALTER TABLE cannot add a STORED one.
    QStringList searchFoldColumn(const QString &quotedTable, const QString &quotedSource,
        const QString &quotedColumn) const override
    {
        // Other programs' connections write the table too and know no
        // function of ours: only the engine's own may compute the column.
        // For plain ASCII the built-in upper() is the fold; any other text
        // is left Null, and a search folds such a row as it reads it.
        return { QLatin1String("ALTER TABLE ") + quotedTable + QLatin1String(" ADD COLUMN ")
            + quotedColumn + QLatin1Char(' ') + SearchFoldColumnType
            + QLatin1String(" GENERATED ALWAYS AS (CASE WHEN ") + quotedSource
            + QLatin1String(" GLOB '*[^ -~]*' THEN NULL ELSE upper(COALESCE(") + quotedSource
            + QLatin1String(", '')) END) VIRTUAL") };
    }

    QStringList tableNames(const QSqlDatabase &db) const override
    {
        // In LIKE a bare "_" stands for any one character, so it is escaped: only names that
        // really start with "sqlite_", the engine's own tables, are left out. Views are left out
        // by the type.
        return firstColumn(db,
            u"SELECT name FROM sqlite_master WHERE type = 'table' AND "
            "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"_s,
            *this);
    }

    TableInfo tableInfo(const QSqlDatabase &db, const QString &table) const override
    {
        TableInfo info;
        info.name = table;
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // table_xinfo, unlike table_info, lists the computed columns too.
        if (!query.exec(QLatin1String("PRAGMA table_xinfo(") + quote(table) + QLatin1Char(')')))
            throw translate(query.lastError(), sourceDatabase());
        QVector<QPair<int, QString>> keyParts;
        while (query.next()) {
            // hidden: 0 a plain column, 1 a virtual table's hidden one, 2 and
            // 3 computed (generated) ones.
            const int hidden = query.value(6).toInt();
            if (hidden == 1)
                continue;
            ColumnInfo column;
            column.name = query.value(1).toString();
            column.declaredType = query.value(2).toString();
            if (hidden >= 2)
                column.declaredType += ComputedSuffix;
            column.kind = kindOfDeclaredType(column.declaredType);
            column.size = sizeOfDeclaredType(column.declaredType);
            column.notNull = query.value(3).toInt() != 0;
            const int pkOrder = query.value(5).toInt();
            if (pkOrder > 0)
                keyParts.append({ pkOrder, column.name });
            info.columns.append(column);
        }
        if (info.columns.isEmpty())
            raise(ErrorNumber::TableNotFound, sourceDatabase(), table);
        std::sort(keyParts.begin(), keyParts.end());
        for (const auto &part : keyParts)
            info.primaryKey.append(part.second);
        if (info.primaryKey.size() == 1) {
            ColumnInfo &key = info.columns[info.columnIndex(info.primaryKey.first())];
            // An INTEGER PRIMARY KEY is the row id: numbered by the engine.
            if (key.declaredType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) {
                key.autoIncrement = true;
                key.notNull = true;
            }
        }
        // The primary key is described from the columns and not from index_list, which has no
        // entry for an INTEGER PRIMARY KEY. Its columns are marked as not null here, since SQLite
        // does not itself imply that for every kind of key.
        if (!info.primaryKey.isEmpty()) {
            for (const QString &name : std::as_const(info.primaryKey))
                info.columns[info.columnIndex(name)].notNull = true;
            info.indexes.append({ u"PrimaryKey"_s, info.primaryKey, true, true });
        }

        QSqlQuery list(db);
        list.setForwardOnly(true);
        if (!list.exec(QLatin1String("PRAGMA index_list(") + quote(table) + QLatin1Char(')')))
            throw translate(list.lastError(), sourceDatabase());
        QVector<IndexInfo> found;
        while (list.next()) {
            const QString physical = list.value(1).toString();
            const QString origin = list.value(3).toString();
            if (origin == QLatin1String("pk"))
                continue; // described above as "PrimaryKey"
            IndexInfo index;
            index.name = physical.section(QLatin1Char('.'), 0, 0);
            index.unique = list.value(2).toInt() != 0;
            QSqlQuery cols(db);
            cols.setForwardOnly(true);
            if (!cols.exec(
                    QLatin1String("PRAGMA index_info(") + quote(physical) + QLatin1Char(')')))
                throw translate(cols.lastError(), sourceDatabase());
            bool onExpression = false;
            while (cols.next()) {
                // A negative column number stands for no named column of the table, so an index
                // with even one such part is dropped whole below.
                onExpression = onExpression || cols.value(1).toInt() < 0;
                index.fields.append(cols.value(2).toString());
            }
            // An index on an expression serves queries only, as on PostgreSQL.
            if (!onExpression)
                found.append(index);
        }
        // index_list reports the newest index first; keep creation order.
        std::reverse(found.begin(), found.end());
        info.indexes += found;
        return info;
    }

    SpinologError translate(const QSqlError &error, const QString &source) const override
    {
        using namespace ErrorNumber;
        const int code = error.nativeErrorCode().toInt();
        const QString text = error.databaseText();
        // The low byte is the primary result code and the higher bytes refine it: 1299 is 5 * 256
        // + 19 and so still reaches the constraint case, where the full code tells which
        // constraint failed.
        switch (code & 0xff) {
        case 5: // SQLITE_BUSY
        case 6: // SQLITE_LOCKED
            return engineError(LockedSave, error, source);
        case 19: // SQLITE_CONSTRAINT
            // "NOT NULL constraint failed: tblX.Name" gives "tblX.Name" after the marker, and the
            // part behind the first dot, "Name", is the field reported.
            if (code == 1299) // NOT NULL
                return engineError(NullInRequired, error, source,
                    nameAfter(text, u"failed: "_s).section(QLatin1Char('.'), 1));
            if (code == 1555 || code == 2067) // PRIMARY KEY, UNIQUE
                return engineError(DuplicateKey, error, source);
            return engineError(GenericEngine, error, source);
        case 11: // SQLITE_CORRUPT
        case 26: // SQLITE_NOTADB
            return engineError(CorruptDatabase, error, source, QString());
        case 14: // SQLITE_CANTOPEN
            return engineError(CannotOpen, error, source, QString());
        case 8: // SQLITE_READONLY
            return engineError(NotUpdatable, error, source);
        case 10: // SQLITE_IOERR
        case 13: // SQLITE_FULL
            return engineError(DiskError, error, source);
        default:
            break;
        }
        // A missing table, a missing column and a syntax error share SQLite's general error code,
        // so only the message tells them apart.
        if (text.startsWith(QLatin1String("no such table")))
            return engineError(TableNotFound, error, source, nameAfter(text, u": "_s));
        if (text.startsWith(QLatin1String("no such column")))
            return engineError(ItemNotFound, error, source);
        if (text.contains(QLatin1String("syntax error")))
            return SpinologError(SyntaxError, text, source);
        return engineError(GenericEngine, error, source);
    }
};

// PostgreSQL's answers to the same questions. Rows are locked singly, results come with their
// types, and errors carry an SQLSTATE that translate() and isConnectionLost() read first.
// Descriptions come from the system catalogues and take the same form as SQLite's: the primary
// index is named "PrimaryKey", other indexes lose their table suffix, and computed columns carry
// the same mark.
class PostgresDialect final : public SqlDialect
{
public:
    Engine engine() const override { return Engine::Postgres; }
    QString driverName() const override { return u"QPSQL"_s; }
    bool nullsSortFirst() const override { return false; }
    bool streamsAlongsideOtherStatements() const override { return false; }
    bool runsInProcess() const override { return false; }
    bool mayPlanKeptStatementsForAnyValues() const override { return true; }
    // The kind of lock asked for makes no difference here: writers lock the rows they touch, not
    // the database.
    QString beginTransaction(TransactionLock) const override { return u"BEGIN"_s; }
    bool checksTextSizes() const override { return true; }
    // With NOWAIT a row held by another transaction fails at once with state 55P03, which
    // translate() turns into LockedSave. The leading blank lets the clause be appended to a
    // SELECT.
    QString rowLockSuffix() const override { return u" FOR UPDATE NOWAIT"_s; }
    // The lock is held until the transaction ends and needs no unlocking, but outside a
    // transaction it is gone as soon as the statement is done. Two keys may share a hash; they
    // then wait for each other, which costs time and nothing else.
    QString keyLockStatement() const override
    {
        return u"SELECT pg_advisory_xact_lock(hashtext(?))"_s;
    }
    // The counterpart of SQLite's IS: true for two Nulls, with one bound value as there, so the
    // binding code need not know the engine.
    QString nullSafeEquals(const QString &quotedColumn) const override
    {
        return quotedColumn + QLatin1String(" IS NOT DISTINCT FROM ?");
    }
    PatternSearch patternSearch(const QString &expression) const override
    {
        // The third member limits how long a statement may run, as a regular expression can take
        // very long on some texts. Its last argument, true, makes the setting local to the
        // transaction, so it has an effect only when run inside the one that does the search.
        return { PatternSyntax::Regex, expression + QLatin1String(" ~ ?"),
            u"SELECT set_config('statement_timeout', ?, true)"_s };
    }
    QString inKeyList(const QString &quotedColumn, ColumnKind kind) const override
    {
        // One array parameter: the server parses one value instead of
        // hundreds, and one statement serves every page size.
        switch (kind) {
        // The value bound to the single "?" is the array literal that keyList() builds. The cast
        // gives it its element type, so quoted numbers are read as numbers. Other kinds get an
        // empty string, meaning that no such form is offered.
        case ColumnKind::Integer:
            return quotedColumn + QLatin1String(" = ANY(CAST(? AS bigint[]))");
        case ColumnKind::Text:
            return quotedColumn + QLatin1String(" = ANY(CAST(? AS text[]))");
        default:
            return QString();
        }
    }
    QStringList rowVersion(const TableInfo &) const override
    {
        // The id of the transaction that wrote the row's current version.
        return { u"xmin::text"_s };
    }
    // Appended to an INSERT, this makes the statement itself return the key the server gave the
    // row, so no second query is needed.
    QString returningKey(const QString &quotedColumn) const override
    {
        return QLatin1String(" RETURNING ") + quotedColumn;
    }
    bool isConnectionLost(const QSqlError &error) const override
    {
        // Class 08 holds the connection failures and 57P the shutdowns by the server. A connection
        // that broke off may leave no state at all, so the known messages are looked for as well.
        const QString state = error.nativeErrorCode();
        if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")))
            return true;
        const QString text = error.text().toLower();
        return text.contains(QLatin1String("server closed the connection"))
            || text.contains(QLatin1String("no connection to the server"))
            || text.contains(QLatin1String("terminating connection"))
            || text.contains(QLatin1String("connection to server was lost"));
    }
    // BY DEFAULT lets an INSERT bring its own number, which ALWAYS would refuse. PRIMARY KEY is
    // part of the text, as on SQLite, so a table definition must not add another key.
    QString autoNumberColumn() const override
    {
        return u"INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"_s;
    }
    QString blobType() const override { return u"BYTEA"_s; }
    // The NOTIFY statement takes no bound values; the function does, so channel and payload need
    // no quoting.
    QString notifyStatement() const override { return u"SELECT pg_notify(?, ?)"_s; }
    QString attachStatement(const QString &) const override { return QString(); }
    QString detachStatement(const QString &) const override { return QString(); }

    // The statements depend on their order: the column's expression calls the function, which must
    // exist first. OR REPLACE lets several tables have such a column, and IMMUTABLE is required,
    // as PostgreSQL accepts no other functions in a generated column.
    QStringList searchFoldColumn(const QString &quotedTable, const QString &quotedSource,
        const QString &quotedColumn) const override
    {
        // The server folds every row it is given, whoever writes it.
        return { u"CREATE OR REPLACE FUNCTION \"SearchFold\"(text) RETURNS text LANGUAGE sql "
                 "IMMUTABLE PARALLEL SAFE AS $$ SELECT upper(regexp_replace("
                 "normalize(COALESCE($1, ''), NFD), '[\\u0300-\\u036f]', '', 'g')) $$"_s,
            QLatin1String("ALTER TABLE ") + quotedTable + QLatin1String(" ADD COLUMN ")
                + quotedColumn + QLatin1Char(' ') + SearchFoldColumnType
                + QLatin1String(" GENERATED ALWAYS AS (\"SearchFold\"(") + quotedSource
                + QLatin1String(")) STORED") };
    }

    // lock_timeout is in milliseconds and covers waits without NOWAIT; when it runs out the state
    // is again 55P03, so the caller sees the same LockedSave.
    QStringList sessionSetup(int lockTimeoutMs) const override
    {
        return { u"SET lock_timeout = %1"_s.arg(lockTimeoutMs),
            u"SET client_min_messages = warning"_s };
    }

    QStringList tableNames(const QSqlDatabase &db) const override
    {
        // Only the current schema is listed, with ordinary ("r") and partitioned ("p") tables;
        // views and indexes have other kinds.
        return firstColumn(db,
            u"SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') ORDER BY c.oid"_s,
            *this);
    }

    TableInfo tableInfo(const QSqlDatabase &db, const QString &table) const override
    {
        TableInfo info;
        info.name = table;
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // quote_ident() keeps the name's case, and to_regclass() gives Null for an unknown table,
        // so that no row comes back and TableNotFound is raised below. System columns have numbers
        // below 1 and dropped ones stay in the catalogue, so both are filtered out. A column
        // counts as numbered by the engine if it is an identity or takes its default from a
        // sequence.
        query.prepare(
            u"SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, "
            "a.attidentity <> '' OR COALESCE(pg_get_expr(d.adbin, d.adrelid), '') LIKE "
            "'nextval(%', "
            "a.attgenerated <> '' "
            "FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = "
            "a.attnum "
            "WHERE a.attrelid = to_regclass(quote_ident(?)) AND a.attnum > 0 AND NOT "
            "a.attisdropped "
            "ORDER BY a.attnum"_s);
        query.addBindValue(table);
        if (!query.exec())
            throw translate(query.lastError(), sourceDatabase());
        while (query.next()) {
            ColumnInfo column;
            column.name = query.value(0).toString();
            column.declaredType = query.value(1).toString();
            column.kind = kindOfDeclaredType(column.declaredType);
            column.size = sizeOfDeclaredType(column.declaredType);
            column.notNull = query.value(2).toBool();
            column.autoIncrement = query.value(3).toBool();
            // The suffix is added after kind and size have been worked out, so both are read from
            // the plain type; isComputed() looks for it later.
            if (query.value(4).toBool())
                column.declaredType += ComputedSuffix;
            info.columns.append(column);
        }
        if (info.columns.isEmpty())
            raise(ErrorNumber::TableNotFound, sourceDatabase(), table);

        QSqlQuery indexes(db);
        indexes.setForwardOnly(true);
        // One row per index column. The order carries the loop below: the primary key comes first,
        // the rows of one index stay together, and its columns follow in index order. An
        // expression has column number 0 and joins to nothing, so an index on expressions alone
        // does not appear.
        indexes.prepare(
            u"SELECT ic.relname, ix.indisunique, ix.indisprimary, a.attname "
            "FROM pg_index ix JOIN pg_class ic ON ic.oid = ix.indexrelid "
            "CROSS JOIN LATERAL unnest(ix.indkey) WITH ORDINALITY AS k(attnum, ord) "
            "JOIN pg_attribute a ON a.attrelid = ix.indrelid AND a.attnum = k.attnum "
            "WHERE ix.indrelid = to_regclass(quote_ident(?)) ORDER BY ix.indisprimary DESC, "
            "ic.oid, k.ord"_s);
        indexes.addBindValue(table);
        if (!indexes.exec())
            throw translate(indexes.lastError(), sourceDatabase());
        QString current;
        while (indexes.next()) {
            const QString physical = indexes.value(0).toString();
            // A new name starts a new index. The first row always does so, as current is still
            // empty, and therefore last() below has an entry to add to.
            if (physical != current) {
                current = physical;
                IndexInfo index;
                index.primary = indexes.value(2).toBool();
                index.unique = indexes.value(1).toBool();
                index.name
                    = index.primary ? u"PrimaryKey"_s : physical.section(QLatin1Char('.'), 0, 0);
                info.indexes.append(index);
            }
            info.indexes.last().fields.append(indexes.value(3).toString());
        }
        if (!info.indexes.isEmpty() && info.indexes.first().primary)
            info.primaryKey = info.indexes.first().fields;
        return info;
    }

    // SchemaCache::resultKinds() takes this answer before its own. An empty one leaves the kind to
    // the type the driver reports and then to the table's description.
    std::optional<ColumnKind> kindOfResultField(const QSqlField &field) const override
    {
        constexpr int NumericOid = 1700;
        // Dates come typed from this engine: a text column is always text.
        constexpr int NameOid = 19, TextOid = 25, CharOid = 1042, VarcharOid = 1043;
        switch (field.typeID()) {
        case NumericOid:
            return ColumnKind::Numeric;
        case NameOid:
        case TextOid:
        case CharOid:
        case VarcharOid:
            return ColumnKind::Text;
        default:
            return std::nullopt;
        }
    }

    SpinologError translate(const QSqlError &error, const QString &source) const override
    {
        using namespace ErrorNumber;
        const QString state = error.nativeErrorCode();
        const QString text = lowerText(error);
        // Tested from the particular to the general: 22001, a text too long for its column, must
        // come before the test for the whole class 22, or it would be reported as a failed
        // conversion.
        if (state == QLatin1String("23505"))
            return engineError(DuplicateKey, error, source);
        if (state == QLatin1String("23502"))
            return engineError(
                NullInRequired, error, source, nameAfter(error.databaseText(), u"column "_s));
        if (state == QLatin1String("22001"))
            return engineError(FieldTooSmall, error, source);
        // A lock not available, a deadlock and a failed serialization all mean that another
        // transaction was in the way, so they become the one locking error.
        if (state == QLatin1String("55P03") || state == QLatin1String("40P01")
            || state == QLatin1String("40001"))
            return engineError(LockedSave, error, source);
        if (state == QLatin1String("42P01"))
            return engineError(
                TableNotFound, error, source, nameAfter(error.databaseText(), u"relation "_s));
        if (state == QLatin1String("42703"))
            return engineError(ItemNotFound, error, source);
        if (state == QLatin1String("42601"))
            return SpinologError(SyntaxError, error.databaseText(), source);
        if (state == QLatin1String("25006"))
            return engineError(NotUpdatable, error, source);
        if (state == QLatin1String("53100"))
            return engineError(DiskError, error, source);
        if (state == QLatin1String("XX001") || state == QLatin1String("XX002"))
            return engineError(CorruptDatabase, error, source);
        if (state.startsWith(QLatin1String("22")))
            return engineError(DataTypeConversion, error, source);
        if (state.startsWith(QLatin1String("28")) || state == QLatin1String("3D000"))
            return SpinologError(CannotOpen, error.databaseText(), source);
        // The state is empty when the link itself broke, so the message decides here too. The text
        // is the fixed one for the number and not the driver's.
        if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P"))
            || text.contains(QLatin1String("server closed the connection"))
            || text.contains(QLatin1String("no connection to the server")))
            return SpinologError(NetworkError, errorDescription(NetworkError), source);
        return engineError(GenericEngine, error, source);
    }
};

} // namespace

std::optional<ColumnKind> SqlDialect::kindOfResultField(const QSqlField &) const
{
    return std::nullopt;
}

// An empty list has another length than any result with columns, which
// SchemaCache::typeByDeclaration() takes as "nothing known" and leaves the kinds alone.
QVector<std::optional<ColumnKind>> SqlDialect::declaredResultKinds(const QSqlQuery &) const
{
    return {};
}

// Any value other than Postgres gives the SQLite dialect, so an engine added to the enumeration
// needs its own branch here.
std::unique_ptr<SqlDialect> SqlDialect::create(Engine engine)
{
    if (engine == Engine::Postgres)
        return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

// A quote inside the name is doubled: a"b becomes "a""b". Quoting also keeps the case, as
// PostgreSQL turns unquoted names into lower case. The result is an identifier already, and
// quoting it twice would name something else.
QString SqlDialect::quote(const QString &identifier)
{
    QString quoted = identifier;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void SqlDialect::addFunctions(const QSqlDatabase &) const { }

// The marks are replaced wherever they stand, in text literals too. "Id @AUTONUMBER@" becomes "Id
// INTEGER PRIMARY KEY AUTOINCREMENT" on SQLite.
QString SqlDialect::translateDdl(const QString &portableSql) const
{
    QString sql = portableSql;
    sql.replace(QLatin1String("@AUTONUMBER@"), autoNumberColumn());
    sql.replace(QLatin1String("@BLOB@"), blobType());
    return sql;
}

// This is the same form that formatStoredDateTime() writes by hand and storedDateTimeParts()
// reads; a change to one must be made in all three. Its fixed width makes the stored texts sort in
// order of time.
QString SqlDialect::storedDateTimeFormat()
{
    return u"yyyy-MM-dd HH:mm:ss.zzz"_s;
}

namespace {

// Dates travel often: the fixed form is written and read by hand, as Qt's
// format parser costs microseconds per value.
void putDigits(QChar *out, int value, int width)
{
    // Filled from the right, so short values get leading zeros: 7 in width 2 gives "07". The value
    // must not be negative and must fit the width, as digits beyond it are not written.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
}

// The caller must have checked the length, since at() is not guarded here. Only ASCII digits
// count, and after a failure value holds just the part read so far.
bool digitsAt(QStringView text, qsizetype at, int width, int &value)
{
    value = 0;
    for (int i = 0; i < width; ++i) {
        const char16_t c = text.at(at + i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

} // namespace

// An empty string tells the caller that the engine has no single-parameter form.
QString SqlDialect::inKeyList(const QString &, ColumnKind) const
{
    return QString();
}

QString SqlDialect::keyList(const QVector<QVariant> &keys)
{
    // An array literal: each key quoted, with its quotes and backslashes escaped.
    QString list = u"{"_s;
    for (const QVariant &key : keys) {
        if (list.size() > 1)
            list += QLatin1Char(',');
        QString text = key.toString();
        // Backslashes go first; the other way round, those added before the quotes would be
        // doubled again. The keys 7 and a"b give {"7","a\"b"}, and no keys give {}, an empty array
        // that matches no row.
        text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        text.replace(QLatin1Char('"'), QLatin1String("\\\""));
        list += QLatin1Char('"') + text + QLatin1Char('"');
    }
    return list + QLatin1Char('}');
}

QString SqlDialect::formatStoredDateTime(const QDateTime &value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    // The text starts uninitialized, so each of the 23 places must be written below. 5 March 2024,
    // 07:08:09 and 40 ms give "2024-03-05 07:08:09.040". No time zone is written, and the value
    // must be valid.
    QString text(23, Qt::Uninitialized);
    QChar *out = text.data();
    putDigits(out, date.year(), 4);
    out[4] = u'-';
    putDigits(out + 5, date.month(), 2);
    out[7] = u'-';
    putDigits(out + 8, date.day(), 2);
    out[10] = u' ';
    putDigits(out + 11, time.hour(), 2);
    out[13] = u':';
    putDigits(out + 14, time.minute(), 2);
    out[16] = u':';
    putDigits(out + 17, time.second(), 2);
    out[19] = u'.';
    putDigits(out + 20, time.msec(), 3);
    return text;
}

bool SqlDialect::storedDateTimeParts(QStringView text, QDate &date, QTime &time)
{
    // "yyyy-MM-dd HH:mm:ss.zzz", also with "T" and without the milliseconds.
    if (text.size() != 23 && text.size() != 19)
        return false;
    if (text.at(4) != u'-' || text.at(7) != u'-' || (text.at(10) != u' ' && text.at(10) != u'T')
        || text.at(13) != u':' || text.at(16) != u':')
        return false;
    int year, month, day, hour, minute, second, msec = 0;
    if (!digitsAt(text, 0, 4, year) || !digitsAt(text, 5, 2, month) || !digitsAt(text, 8, 2, day)
        || !digitsAt(text, 11, 2, hour) || !digitsAt(text, 14, 2, minute)
        || !digitsAt(text, 17, 2, second))
        return false;
    if (text.size() == 23 && (text.at(19) != u'.' || !digitsAt(text, 20, 3, msec)))
        return false;
    // Digits alone do not make a date: "2024-02-30 10:00:00" gets this far and is refused by
    // isValid(). Both outputs have then been written, so the caller must use them only after a
    // true result.
    date = QDate(year, month, day);
    time = QTime(hour, minute, second, msec);
    return date.isValid() && time.isValid();
}

QDateTime SqlDialect::parseStoredDateTime(QStringView text)
{
    QDate date;
    QTime time;
    if (!storedDateTimeParts(text, date, time))
        return QDateTime();
    // Read as local time, matching the writer, which stores the value's own date and time without
    // an offset.
    return QDateTime(date, time);
}

// Stricter than parseStoredDateTime(): only the exact form written here counts, with a blank and
// milliseconds, so fewer plain texts are taken for dates. The cheap tests come first and spare
// most texts the parsing.
bool SqlDialect::looksLikeStoredDateTime(QStringView text)
{
    return text.size() == 23 && text.at(4) == u'-' && text.at(10) == u' ' && text.at(19) == u'.'
        && parseStoredDateTime(text).isValid();
}

QVariant SqlDialect::toStorage(const QVariant &value) const
{
    if (value.isNull())
        return value;
    // Money travels as exact decimal text.
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toString();
    // In Qt 6 a QVariant that holds an invalid date is not itself null, so it passes the test
    // above and each date type is checked again here.
    switch (value.typeId()) {
    // An empty date (Qt's null date-time) is stored as Null.
    case QMetaType::QDateTime:
        if (!value.toDateTime().isValid())
            return QVariant();
        return formatStoredDateTime(value.toDateTime());
    case QMetaType::QDate:
        if (!value.toDate().isValid())
            return QVariant();
        // A date alone is stored as its midnight, in the full 23 characters, so one column holds
        // one form.
        return formatStoredDateTime(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QTime:
        if (!value.toTime().isValid())
            return QVariant();
        // A time alone is the time of the engine's zero day.
        return formatStoredDateTime(QDateTime(QDate(1899, 12, 30), value.toTime()));
    case QMetaType::Bool:
        // True is stored as -1, so SQL that tests for 1 would miss it; "<> 0" finds it.
        return value.toBool() ? -1 : 0;
    default:
        return value;
    }
}

QVariant SqlDialect::dateTimeFromStorage(const QString &text)
{
    QDateTime parsed = parseStoredDateTime(text);
    // Other ISO forms are tried only after the fixed one fails. A text that is no date is returned
    // as text, so its content is not lost; the caller must expect either type.
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    return parsed.isValid() ? QVariant(parsed) : QVariant(text);
}

QVariant SqlDialect::fromStorage(QVariant value, ColumnKind kind) const
{
    // Typed nulls become an invalid QVariant, the one form of Null that Recordset::value()
    // promises.
    if (value.isNull())
        return QVariant();
    switch (kind) {
    case ColumnKind::DateTime: {
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        if (value.typeId() != QMetaType::QString)
            return value;
        // The type was tested just above, which makes the cast valid; it reads the text in place
        // without a copy.
        return dateTimeFromStorage(*static_cast<const QString *>(value.constData()));
    }
    case ColumnKind::Numeric: {
        // Fixed-point columns hold money: read as Currency, never as a double.
        switch (value.typeId()) {
        case QMetaType::QString: {
            bool ok = false;
            const Currency amount = Currency::fromString(value.toString(), &ok);
            // A text that is no amount is handed on unchanged, and so is one that is no number
            // under Real below; neither becomes zero.
            return ok ? QVariant::fromValue(amount) : value;
        }
        case QMetaType::Int:
        case QMetaType::LongLong:
            return QVariant::fromValue(Currency::fromUnits(value.toLongLong()));
        case QMetaType::Double:
            return QVariant::fromValue(Currency::fromDouble(value.toDouble()));
        default:
            return value;
        }
    }
    case ColumnKind::Real:
        if (value.typeId() == QMetaType::QString) {
            bool ok = false;
            const double number = value.toString().toDouble(&ok);
            return ok ? QVariant(number) : value;
        }
        return value;
    default:
        return value;
    }
}

// The order of the tests decides, and both engines' names pass through them: "timestamp without
// time zone" is a DateTime, "bigint" an Integer, "character varying(60)" a Text, "double
// precision" a Real. A type that matches nothing, or an empty one, counts as Text.
ColumnKind SqlDialect::kindOfDeclaredType(const QString &declaredType)
{
    const QString type = declaredType.toUpper();
    if (type.startsWith(QLatin1String("TIMESTAMP")) || type == QLatin1String("DATE")
        || type.startsWith(QLatin1String("DATETIME")) || type.startsWith(QLatin1String("TIME")))
        return ColumnKind::DateTime;
    if (type.contains(QLatin1String("INT")))
        return ColumnKind::Integer;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT"))
        || type.contains(QLatin1String("CLOB")))
        return ColumnKind::Text;
    if (type.startsWith(QLatin1String("NUMERIC")) || type.startsWith(QLatin1String("DECIMAL")))
        return ColumnKind::Numeric;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
        || type.contains(QLatin1String("DOUB")))
        return ColumnKind::Real;
    if (type.contains(QLatin1String("BLOB")) || type.contains(QLatin1String("BYTEA")))
        return ColumnKind::Blob;
    return ColumnKind::Text;
}

// Relies on the suffix that both tableInfo() methods append, so it holds only for columns
// described by them.
bool SqlDialect::isComputed(const ColumnInfo &column)
{
    return column.declaredType.endsWith(ComputedSuffix);
}

int SqlDialect::sizeOfDeclaredType(const QString &declaredType)
{
    // Only character types have a size here: "character varying(60)" gives 60, while "TEXT" and
    // "NUMERIC(10,2)" give 0, which stands for no declared limit. The pattern is anchored at the
    // start only, so a suffix after the bracket does no harm.
    static const QRegularExpression sized(u"^\\s*(?:N?VARCHAR|CHARACTER\\s+VARYING|N?CHAR|"
                                          "CHARACTER)\\s*\\(\\s*(\\d+)\\s*\\)"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = sized.match(declaredType);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace Db
