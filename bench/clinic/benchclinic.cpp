// SPDX-License-Identifier: GPL-2.0-or-later
#include "benchclinic.h"

#include "core/likepattern.h"
#include "core/schemasetup.h"
#include "platform/db/database.h"
#include "platform/db/querycatalogue.h"
#include "platform/db/recordset.h"
#include "platform/db/sqldialect.h"
#include "platform/db/sqlitefunctions.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// Builds the generated clinic on SQLite or PostgreSQL and opens it twice: through our data layer,
// which makes the tables and fills them, and through a plain Qt connection that reads the same
// database for comparison. A Statement passes from savedQuery through prepare into the function
// rawReader returns, and each run of that function goes through readAll. The plan of a Statement
// is asked for separately, with its values written into the SQL. Prepared queries depend on the
// raw connection, so they must not be run once the Clinic is gone.
const QString RawConnection = u"bench-raw"_s;

Db::PostgresSettings serverSettings(const QString &database)
{
    Db::PostgresSettings settings;
    settings.host = qEnvironmentVariable("SPINOLOG_TEST_PG_HOST");
    settings.port = qEnvironmentVariableIntValue("SPINOLOG_TEST_PG_PORT");
    settings.user = qEnvironmentVariable("SPINOLOG_TEST_PG_USER");
    settings.database = database;
    // A port that is unset or not a number reads as 0, so both count as no server given.
    if (settings.host.isEmpty() || settings.port == 0)
        throw std::runtime_error("no PostgreSQL server: set SPINOLOG_TEST_PG_HOST, "
                                 "SPINOLOG_TEST_PG_PORT and SPINOLOG_TEST_PG_USER");
    return settings;
}

[[noreturn]] void failed(const QSqlQuery &query)
{
    throw std::runtime_error(
        QString(query.lastQuery() + QLatin1String(": ") + query.lastError().text()).toStdString());
}

} // namespace

// The order matters: our layer makes the database, the schema and the rows before the raw
// connection opens, so both sides see the same finished clinic.
Clinic::Clinic(Db::Engine engine, const ClinicSize &size, const QString &sqlitePath)
    : m_engine(engine)
    , m_size(size)
{
    if (engine == Db::Engine::Sqlite) {
        const QString path = sqlitePath.isEmpty() ? m_dir.filePath(u"kv_pub.mdb"_s) : sqlitePath;
        Db::OpenOptions options;
        options.create = true;
        m_database = Db::Database::openSqlite(path, options);
        m_raw = QSqlDatabase::addDatabase(u"QSQLITE"_s, RawConnection);
        m_raw.setDatabaseName(path);
    } else {
        // The process id in the name keeps two benches running at once on one server from sharing
        // a database.
        m_postgresDatabase = u"spinolog_bench_%1"_s.arg(QCoreApplication::applicationPid());
        {
            // A new database has to be created from a connection to an existing one. The block
            // closes this connection before the new database is opened.
            auto admin = Db::Database::openPostgres(serverSettings(u"postgres"_s));
            admin->execute(u"CREATE DATABASE "_s + m_postgresDatabase);
        }
        const Db::PostgresSettings settings = serverSettings(m_postgresDatabase);
        m_database = Db::Database::openPostgres(settings);
        m_raw = QSqlDatabase::addDatabase(u"QPSQL"_s, RawConnection);
        m_raw.setHostName(settings.host);
        m_raw.setPort(settings.port);
        m_raw.setUserName(settings.user);
        m_raw.setDatabaseName(settings.database);
    }
    // Kept beside the owning pointer, which becomes null when takeDatabase hands the database
    // over.
    m_db = m_database.get();
    SchemaSetup::create(*m_database, SchemaSetup::Kind::Public);
    generate(*m_database, size, QDate::currentDate());
    m_database->refreshSchema();
    // open() reports a failure by its return value, so it is turned into an exception here like
    // the other failures of the constructor.
    if (!m_raw.open())
        throw std::runtime_error(m_raw.lastError().text().toStdString());
    // The functions the saved queries call, as our layer gives every
    // SQLite connection (the server has them in the schema).
    if (engine == Db::Engine::Sqlite)
        Db::Internal::addSqliteCaseFunctions(m_raw);
}

Db::PostgresSettings Clinic::postgresSettings() const
{
    return serverSettings(m_postgresDatabase);
}

void Clinic::completeBigPatient()
{
    if (m_bigPatientComplete)
        return;
    m_bigPatientComplete = true;
    Db::Database &db = *m_db;
    const QString chart = bigPatientChart();
    const int visits = m_size.bigPatientVisits;
    // Counting what the patient already has lets the loops below add just the missing rows: with
    // 30 sets stored and 300 visits, sets 30 to 299 are added.
    const auto count = [&](const QString &table) {
        return db
            .openRecordset(u"SELECT COUNT(*) FROM \"%1\" WHERE \"Chart\" = ?"_s.arg(table),
                Db::RecordsetType::Snapshot, { chart })
            .value(0)
            .toInt();
    };
    const QDateTime first(QDate(2019, 1, 7), QTime(9, 0));
    const QByteArray note = "{\\rtf1\\ansi Patient seen for follow-up. Adjusted C5, T4, L5.\\par}";
    Db::Transaction transaction(db);
    // Visit 0 falls on 7 January 2019 and each later one three days after the one before. The
    // appended zero byte is stored as part of the note.
    for (int visit = count(u"SG_DSIRTF"_s); visit < visits; ++visit)
        db.execute(u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", "
                   "\"Category\", \"VisitType\", \"binNote\", \"EnteredBy\") "
                   "VALUES (?, ?, 'ROV', 'CV', ?, 'PLD')"_s,
            { chart, first.addDays(visit * 3), QByteArray(note + '\0') });
    // Set 25 is stamped 50 days after the first date at 8:30, with the codes DX15 (10 + 5) and
    // DX22 (10 + 12) and current visit 1. The shift by 7 within 20 codes keeps the two codes of a
    // set different.
    for (int set = count(u"tblDXSet"_s); set < visits; ++set) {
        const QDateTime stamp = first.addDays(set * 2).addSecs(-1800);
        db.execute(u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"DxDate\", "
                   "\"Narrative\", \"DX1\", \"Mod1\", \"DX2\", \"Mod2\", "
                   "\"CurrentVisit\", \"MaxVisits\") VALUES (?, ?, ?, ?, ?, '', ?, '', ?, 12)"_s,
            { chart, stamp, stamp, u"Set %1"_s.arg(set), u"DX%1"_s.arg(10 + set % 20),
                u"DX%1"_s.arg(10 + (set + 7) % 20), set % 12 });
    }
    transaction.commit();
}

Clinic::~Clinic()
{
    // Both connections must be closed before the drop below, since PostgreSQL refuses to drop a
    // database in use. If the database was taken over, this reset does nothing and its new owner
    // must have closed it by now.
    m_database.reset();
    m_raw.close();
    // Qt wants no handle left on a connection when it is removed by name, so the member is emptied
    // first.
    m_raw = QSqlDatabase();
    QSqlDatabase::removeDatabase(RawConnection);
    if (!m_postgresDatabase.isEmpty()) {
        auto admin = Db::Database::openPostgres(serverSettings(u"postgres"_s));
        admin->execute(u"DROP DATABASE IF EXISTS "_s + m_postgresDatabase);
    }
}

std::unique_ptr<Db::Database> Clinic::takeDatabase()
{
    // database() goes on working through m_db, but only while the new owner keeps the database
    // alive. A second call returns null.
    return std::move(m_database);
}

std::shared_ptr<QSqlQuery> Clinic::prepare(const QString &sql)
{
    // Shared, because the query is captured in std::function objects, which must be copyable.
    auto query = std::make_shared<QSqlQuery>(m_raw);
    query->setForwardOnly(true);
    if (!query->prepare(sql))
        failed(*query);
    return query;
}

std::function<void()> Clinic::rawReader(const std::vector<Statement> &statements)
{
    // Preparing happens here and not in the returned function, so a timed run pays only for
    // binding, executing and reading. The values are copied, so the caller's list may go.
    std::vector<std::pair<std::shared_ptr<QSqlQuery>, QVariantList>> prepared;
    for (const Statement &statement : statements)
        prepared.emplace_back(prepare(statement.sql), statement.values);
    return [prepared] {
        for (const auto &[query, values] : prepared)
            readAll(*query, values);
    };
}

QStringList Clinic::plan(const Statement &statement)
{
    // PostgreSQL cannot prepare an EXPLAIN: the values go in as literals,
    // which gives the plan a prepared statement gets for them.
    const bool sqlite = m_engine == Db::Engine::Sqlite;
    QString sql = statement.sql;
    qsizetype from = 0;
    // The search resumes behind each inserted literal, so a question mark inside a value is not
    // taken for a marker: with the values "a?" and "b", the second still lands on the second
    // marker.
    for (const QVariant &value : statement.values) {
        QSqlField field(QString(), QMetaType(QMetaType::QString));
        field.setValue(rawValue(value));
        const QString literal = m_raw.driver()->formatValue(field);
        const qsizetype marker = sql.indexOf(QLatin1Char('?'), from);
        if (marker < 0)
            break;
        sql.replace(marker, 1, literal);
        from = marker + literal.size();
    }
    QSqlQuery query(m_raw);
    query.setForwardOnly(true);
    if (!query.exec(
            (sqlite ? QLatin1String("EXPLAIN QUERY PLAN ") : QLatin1String("EXPLAIN ")) + sql))
        failed(query);
    QStringList lines;
    // SQLite puts the readable text of a step in the last column of its plan rows, PostgreSQL
    // gives a single column.
    const int detail = sqlite ? query.record().count() - 1 : 0;
    while (query.next())
        lines.append(query.value(detail).toString());
    return lines;
}

int readAll(QSqlQuery &query, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, rawValue(values.at(i)));
    if (!query.exec())
        failed(query);
    int rows = 0;
    const int columns = query.record().count();
    while (query.next()) {
        for (int column = 0; column < columns; ++column) {
            const QVariant value = query.value(column);
            Q_UNUSED(value);
        }
        ++rows;
    }
    // Releases the result but keeps the statement prepared for the next run. On SQLite an
    // unfinished read would also hold its lock on the file.
    query.finish();
    return rows;
}

QVariant rawValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return Db::SqlDialect::formatStoredDateTime(value.toDateTime());
    return value;
}

Statement savedQuery(const QString &name, const QVariantMap &values)
{
    const Db::QueryCatalogue::Query *query
        = SchemaSetup::catalogue(SchemaSetup::Kind::Public)->find(name);
    if (!query)
        throw std::runtime_error("no saved query " + name.toStdString());
    const Db::PositionalSql positional = Db::toPositional(query->sql);
    Statement statement { positional.sql, {} };
    // The values follow the order of the markers. A parameter missing from the map gets an invalid
    // QVariant, which binds as NULL, and map entries the query does not name are ignored.
    for (const QString &parameter : positional.parameters)
        statement.values.append(values.value(parameter));
    return statement;
}

Statement findNameQuery(const QString &last, const QString &first)
{
    // The last name goes in twice, as a pattern and as the bounds of a range, while the first name
    // has a pattern only.
    const LikePattern::Range range = LikePattern::startsWithRange(last);
    return savedQuery(u"qryFDFindName"_s,
        { { u"Last"_s, LikePattern::startsWith(last) }, { u"LastFrom"_s, range.from },
            { u"LastTo"_s, range.to }, { u"First"_s, LikePattern::startsWith(first) },
            { u"Status"_s, u"%"_s }, { u"Status2"_s, u" "_s }, { u"Status3"_s, u" "_s } });
}

void readRecordset(Db::Recordset &recordset)
{
    const int fields = recordset.fieldCount();
    // Starts where the recordset stands and leaves it at its end, so a second call reads nothing
    // unless it is moved back.
    for (; !recordset.eof(); recordset.moveNext()) {
        for (int field = 0; field < fields; ++field) {
            const QVariant value = recordset.value(field);
            Q_UNUSED(value);
        }
    }
}

} // namespace BenchClinic
