// SPDX-License-Identifier: GPL-2.0-or-later
#include "sqlitefunctions.h"

#include "platform/db/searchfold.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Db::Internal {

namespace {

// Reaches through Qt's SQL classes to the SQLite handles beneath them, to register text functions,
// read or refresh the schema, and inspect a prepared statement. The text callbacks run inside
// SQLite while a statement executes: they take one argument as UTF-8 and hand their result back
// through the context. The other functions unwrap a handle from a QVariant first, except the error
// builder, which starts from a statement already in hand. Where the handle is not SQLite's, they
// do nothing or return an empty result, so callers need not check the engine.
template<bool Upper> void changeCase(sqlite3_context *context, int /*argc*/, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    // The length is asked for after the text, because sqlite3_value_text() may convert the value
    // first: the integer 42 becomes "42", with 2 bytes.
    const int bytes = sqlite3_value_bytes(argv[0]);
    // Plain ASCII, by far the most common text, changes case byte by byte;
    // only other text needs the full Unicode rules.
    if (std::all_of(text, text + bytes, [](char c) { return (c & 0x80) == 0; })) {
        QByteArray changed(text, bytes);
        for (char &c : changed) {
            // Letters keep their distance from the start of the alphabet: 'c' is 'a' + 2 and
            // becomes 'A' + 2, 'C'. Digits and punctuation fall outside both ranges and pass
            // unchanged.
            if (Upper && c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
            else if (!Upper && c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        }
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the array is destroyed when the
        // function returns.
        sqlite3_result_text(context, changed.constData(), bytes, SQLITE_TRANSIENT);
        return;
    }
    // Letter for letter, as PostgreSQL does: "ß" stays one letter.
    const QString value = QString::fromUtf8(text, bytes);
    const QByteArray changed = (Upper ? Db::upperCase(value) : value.toLower()).toUtf8();
    // A change of case can alter the number of UTF-8 bytes, so the size comes from the result and
    // not from the argument.
    sqlite3_result_text(context, changed.constData(), int(changed.size()), SQLITE_TRANSIENT);
}

void searchFold(sqlite3_context *context, int /*argc*/, sqlite3_value **argv)
{
    // Null folds to empty text, unlike in changeCase(), so a comparison with the result is not
    // Null on this side. The literal outlives the call, hence SQLITE_STATIC.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_text(context, "", 0, SQLITE_STATIC);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    // The fold on raw UTF-8 spares a round trip through UTF-16; when it returns nullopt, the
    // QString version does the work.
    std::optional<QByteArray> folded = Db::searchFoldPlainUtf8(QByteArrayView(text, bytes));
    if (!folded)
        folded = Db::searchFold(QString::fromUtf8(text, bytes)).toUtf8();
    sqlite3_result_text(context, folded->constData(), int(folded->size()), SQLITE_TRANSIENT);
}

sqlite3 *connectionOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The type name is compared before the cast, since another driver's handle holds a different
    // pointer type. constData() points at the stored pointer, hence the extra dereference.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

} // namespace

std::optional<qint64> sqliteSchemaVersion(const QSqlDatabase &db)
{
    sqlite3 *connection = connectionOf(db);
    sqlite3_stmt *statement = nullptr;
    if (!connection
        || sqlite3_prepare_v2(connection, "PRAGMA schema_version", -1, &statement, nullptr)
            != SQLITE_OK)
        return std::nullopt;
    std::optional<qint64> version;
    if (sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int64(statement, 0);
    // Finalized whether or not a row came, and only after the column was read; an open statement
    // could keep its read lock and stop the connection from closing.
    sqlite3_finalize(statement);
    return version;
}

void reloadSqliteSchema(const QSqlDatabase &db)
{
    // Reading the schema table checks its version, and a changed one is read anew.
    if (sqlite3 *connection = connectionOf(db))
        sqlite3_exec(connection, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
}

void addSqliteCaseFunctions(const QSqlDatabase &db)
{
    sqlite3 *connection = connectionOf(db);
    if (!connection)
        return;
    // Deterministic, so that an index on UPPER(...) may use them.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // The same name and argument count as a built-in function replace it, but on this connection
    // only, so a newly opened connection needs the registration again.
    sqlite3_create_function_v2(
        connection, "upper", 1, flags, nullptr, &changeCase<true>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(
        connection, "lower", 1, flags, nullptr, &changeCase<false>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(
        connection, "SearchFold", 1, flags, nullptr, &searchFold, nullptr, nullptr, nullptr);
}

sqlite3_stmt *sqliteStatement(const QSqlQuery &query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    // The query keeps ownership: the pointer must not be finalized by the caller, nor used once
    // the query is destroyed or prepared anew.
    return *static_cast<sqlite3_stmt *const *>(handle.constData());
}

QSqlError sqliteStepError(sqlite3_stmt *statement, int code)
{
    // SQLite keeps the message per connection and later calls overwrite it, so this must run
    // directly after the failed step.
    sqlite3 *connection = sqlite3_db_handle(statement);
    return QSqlError(u"Unable to fetch row"_s,
        connection ? QString::fromUtf8(sqlite3_errmsg(connection)) : QString(),
        QSqlError::StatementError, QString::number(code));
}

QVector<std::optional<QString>> sqliteDeclaredTypes(const QSqlQuery &query)
{
    sqlite3_stmt *statement = sqliteStatement(query);
    if (!statement)
        return {};
    QVector<std::optional<QString>> types;
    const int columns = sqlite3_column_count(statement);
    types.reserve(columns);
    for (int i = 0; i < columns; ++i) {
        const char *type = sqlite3_column_decltype(statement, i);
        types.append(type ? std::optional<QString>(QString::fromUtf8(type)) : std::nullopt);
    }
    return types;
}

} // namespace Db::Internal
