// SPDX-License-Identifier: GPL-2.0-or-later
#include "connection.h"

#include "platform/db/dberror.h"
#include "platform/db/recentdatetimes.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QSqlError>

#include <utility>

using namespace Qt::StringLiterals;

namespace Db::Internal {

namespace {
QString nextConnectionName()
{
    static QAtomicInt counter;
    return u"spinolog-db-%1"_s.arg(counter.fetchAndAddRelaxed(1));
}

QString lostConnectionText(const QString &server)
{
    return u"Disk or network error: the connection to the database server %1 was "
           "lost. The next action connects again."_s.arg(server);
}

QString rolledBackText(const QString &server)
{
    return u"Disk or network error: the connection to the database server %1 was "
           "lost, and the changes of the unfinished transaction were rolled back: "
           "they were not saved."_s.arg(server);
}

// Whether a statement is kept prepared: a query or a row write, told by its
// first word (schema changes, settings and EXPLAIN run once, as the server
// cannot prepare them). Read by hand: it is asked at every statement run.
bool isKeptKind(const QString &sql)
{
    const auto wordCharacter = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    qsizetype start = 0;
    while (start < sql.size() && sql.at(start).isSpace())
        ++start;
    qsizetype end = start;
    while (end < sql.size() && wordCharacter(sql.at(end)))
        ++end;
    const QStringView word = QStringView(sql).mid(start, end - start);
    for (const QStringView kept :
        { u"SELECT", u"INSERT", u"UPDATE", u"DELETE", u"WITH", u"VALUES" }) {
        if (word.compare(kept, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

Connection::Connection(Engine engine, QString displayName, int lockTimeoutMs, int rowRefreshMs)
    : m_dialect(SqlDialect::create(engine))
    , m_connectionName(nextConnectionName())
    , m_displayName(std::move(displayName))
    , m_lockTimeoutMs(lockTimeoutMs)
    , m_rowRefreshMs(rowRefreshMs)
    , m_schema(*this)
{ }

Connection::~Connection()
{
    m_schema.keptStatements().clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Connection::database() const
{
    if (m_stream)
        std::exchange(m_stream, nullptr)->readRest();
    return QSqlDatabase::database(m_connectionName, false);
}

void Connection::holdFor(Stream *stream)
{
    // Whatever held the connection is read before the new statement ran.
    Q_ASSERT(!m_stream || m_stream == stream);
    m_stream = stream;
}

void Connection::release(const Stream *stream)
{
    if (m_stream == stream)
        m_stream = nullptr;
}

void Connection::open(const std::function<void(QSqlDatabase &)> &configure)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(m_dialect->driverName(), m_connectionName);
    configure(db);
    if (!db.open())
        throw m_dialect->translate(db.lastError(), sourceDatabase());
    m_dialect->addFunctions(db);
    m_open = true;
}

void Connection::close()
{
    if (!m_open)
        return;
    while (m_depth > 0)
        rollback();
    m_schema.keptStatements().clear();
    QSqlDatabase db = database();
    db.close();
    m_open = false;
}

void Connection::ensureOpen(const QString &source) const
{
    if (!m_open)
        raise(ErrorNumber::ObjectInvalid, source);
}

void Connection::setSession(const QStringList &statements)
{
    m_session = statements;
    for (const QString &statement : statements)
        run(statement, {}, sourceDatabase());
}

void Connection::bind(QSqlQuery &query, const QVariantList &values, const QString &source) const
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        // The server would cut the text at a NUL (or refuse it); SQLite would
        // keep text that reads back shorter elsewhere.
        if (value.typeId() == QMetaType::QString
            && static_cast<const QString *>(value.constData())->contains(QChar(0)))
            throw SpinologError(ErrorNumber::DataTypeConversion,
                u"Text cannot contain the character NUL (code 0)."_s, source);
        query.bindValue(i, m_dialect->toStorage(value));
    }
}

void Connection::ready(const QString &source)
{
    ensureOpen(source);
    if (m_transactionLost)
        transactionLost(source);
    if (m_lost)
        reconnect(source);
}

void Connection::followSchemaChanges()
{
    // SQLite prepares a kept statement again when another connection changed
    // the schema, and Qt's driver then reads the statement's new columns into
    // a row sized for the old ones. The statements go before that can happen.
    // Inside a transaction the schema stays as it was when it began.
    if (m_depth > 0 || !m_open || m_lost)
        return;
    m_schema.followVersion(database());
}

void Connection::reconnect(const QString &source)
{
    m_schema.keptStatements().clear();
    QSqlDatabase db = database();
    db.close();
    if (!db.open())
        throw SpinologError(ErrorNumber::NetworkError,
            u"Disk or network error: the database server %1 cannot be "
            "reached (%2)"_s.arg(m_displayName, db.lastError().text().trimmed()),
            source);
    m_dialect->addFunctions(db);
    m_lost = false;
    for (const QString &statement : std::as_const(m_session))
        run(statement, {}, source);
}

void Connection::fail(QSqlError error, const QString &source)
{
    if (!m_dialect->isConnectionLost(error))
        throw m_dialect->translate(error, source);
    m_lost = true;
    if (m_depth > 0) {
        m_transactionLost = true;
        transactionLost(source);
    }
    throw SpinologError(ErrorNumber::NetworkError, lostConnectionText(m_displayName), source);
}

void Connection::transactionLost(const QString &source) const
{
    throw SpinologError(ErrorNumber::NetworkError, rolledBackText(m_displayName), source);
}

QSqlQuery Connection::run(const QString &sql, const QVariantList &values, const QString &source)
{
    ready(source);
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (values.isEmpty()) {
        if (!query.exec(sql))
            fail(query.lastError(), source);
        return query;
    }
    if (!query.prepare(sql))
        fail(query.lastError(), source);
    bind(query, values, source);
    if (!query.exec())
        fail(query.lastError(), source);
    return query;
}

Statement Connection::execute(
    const QString &sql, const QVariantList &values, const QString &source, Planning planning)
{
    // Queries and row writes are kept prepared; the rest runs once.
    if (!isKeptKind(sql))
        return Statement(run(sql, values, source));
    // The server plans a statement's first runs for their values; one
    // prepared for this run alone is never given a plan for any values.
    if (planning == Planning::EachRunsValues && m_dialect->mayPlanKeptStatementsForAnyValues())
        return Statement(run(sql, values, source));
    return executeKept(sql, values, source, false);
}

Statement Connection::executeFitted(
    const QString &sql, const QVariantList &values, const QString &source)
{
    return executeKept(sql, values, source, true);
}

Statement Connection::executeKept(
    const QString &sql, const QVariantList &values, const QString &source, bool valuesFitted)
{
    ready(source);
    std::optional<QVariantList> fitted;
    if (!valuesFitted && !m_dialect->checksTextSizes() && !values.isEmpty())
        fitted = fittedToColumns(sql, values, source);
    bool prepared = false;
    Statement statement = m_schema.keptStatements().take(database(), sql, &prepared);
    if (!prepared)
        fail(statement->lastError(), source);
    bind(statement.query(), fitted ? *fitted : values, source);
    if (!statement->exec())
        fail(statement->lastError(), source);
    return statement;
}

std::optional<QVariantList> Connection::fittedToColumns(
    const QString &sql, const QVariantList &values, const QString &source)
{
    auto written = m_writtenColumns.constFind(sql);
    if (written == m_writtenColumns.constEnd())
        written = m_writtenColumns.insert(sql, writtenColumns(sql));
    if (written->table.isEmpty() || !m_schema.tableNames().contains(written->table))
        return std::nullopt;
    const TableInfo &table = m_schema.tableInfo(written->table);
    std::optional<QVariantList> fitted;
    const qsizetype count = std::min(values.size(), written->byParameter.size());
    for (qsizetype i = 0; i < count; ++i) {
        const ColumnInfo *column = table.column(written->byParameter.at(i));
        if (!column || column->size <= 0 || values.at(i).typeId() != QMetaType::QString)
            continue;
        QVariant value = fittedToColumn(*column, values.at(i), source);
        // Unchanged, or spaces beyond the size dropped.
        if (value.toString().size() == values.at(i).toString().size())
            continue;
        if (!fitted)
            fitted = values;
        (*fitted)[i] = std::move(value);
    }
    return fitted;
}

QVariant Connection::readValue(QVariant raw, ColumnKind kind, RecentDateTimes *recent) const
{
    if (raw.isNull())
        return QVariant();
    switch (kind) {
    case ColumnKind::Integer:
    case ColumnKind::Blob:
        return raw;
    case ColumnKind::Text:
        return raw;
    case ColumnKind::Unknown:
        // A date in a column of unknown type (an expression or an alias).
        if (raw.typeId() == QMetaType::QString) {
            const QString *text = static_cast<const QString *>(raw.constData());
            if (text->size() == 23 && SqlDialect::looksLikeStoredDateTime(*text))
                return SqlDialect::parseStoredDateTime(*text);
        }
        return raw;
    case ColumnKind::DateTime:
        if (recent && raw.typeId() == QMetaType::QString)
            return recent->value(*static_cast<const QString *>(raw.constData()));
        [[fallthrough]];
    default:
        return m_dialect->fromStorage(std::move(raw), kind);
    }
}

void Connection::begin(const QString &source, TransactionLock lock)
{
    ready(source);
    if (m_depth == 0) {
        // Once the transaction holds the database, the schema stays as it is.
        followSchemaChanges();
        run(m_dialect->beginTransaction(lock), {}, source);
    } else {
        run(u"SAVEPOINT sp%1"_s.arg(m_depth), {}, source);
    }
    ++m_depth;
    m_writes.levelBegun();
}

void Connection::commit(const QString &source)
{
    if (m_depth == 0)
        throw SpinologError(3034,
            u"You tried to commit or rollback a transaction without "
            "first beginning a transaction."_s,
            source);
    --m_depth;
    if (m_transactionLost) {
        m_transactionLost = m_depth > 0;
        m_writes.levelEnded(true);
        transactionLost(source);
    }
    try {
        if (m_depth == 0)
            run(u"COMMIT"_s, {}, source);
        else
            run(u"RELEASE SAVEPOINT sp%1"_s.arg(m_depth), {}, source);
    } catch (...) {
        // Passed on, not swallowed: a failed commit leaves nothing half
        // written. The ROLLBACK's own result is not checked, as the commit's
        // error is the one to report. A savepoint that was not released
        // stays part of the transaction around it.
        m_writes.levelEnded(m_depth == 0);
        if (m_depth == 0 && m_open && !m_lost) {
            QSqlQuery undo(database());
            undo.exec(u"ROLLBACK"_s);
        }
        throw;
    }
    m_writes.levelEnded(false);
}

void Connection::rollback()
{
    if (m_depth == 0 || !m_open)
        return;
    --m_depth;
    m_writes.levelEnded(true);
    if (m_transactionLost || m_lost) {
        // The server rolled it back when the connection went.
        m_transactionLost = m_transactionLost && m_depth > 0;
        return;
    }
    QSqlQuery query(database());
    if (m_depth == 0) {
        query.exec(u"ROLLBACK"_s);
    } else {
        query.exec(u"ROLLBACK TO SAVEPOINT sp%1"_s.arg(m_depth));
        query.exec(u"RELEASE SAVEPOINT sp%1"_s.arg(m_depth));
    }
}

} // namespace Db::Internal
