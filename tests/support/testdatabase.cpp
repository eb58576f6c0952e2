// SPDX-License-Identifier: GPL-2.0-or-later
#include "testdatabase.h"

#include "support/testengine.h"

#include "platform/error/spinologerror.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {
Db::PostgresSettings serverSettings(const QString &database)
{
    const TestEngine::PostgresServer server = TestEngine::postgresServer();
    Db::PostgresSettings settings;
    settings.host = server.host;
    settings.port = server.port;
    settings.user = server.user;
    settings.database = database;
    return settings;
}

// The databases of this test process on the server. Making a database
// takes the server a second or more, emptying one a few milliseconds: a
// test's empty database is emptied when the test is done and handed to the
// next, and the process's databases are dropped when it ends. A database
// that starts with contents (a schema, say) is a copy of a template filled
// once per process, since copying is far quicker than running the script
// again; the copy is dropped when the test is done.
class ServerDatabases
{
public:
    static ServerDatabases &instance()
    {
        static ServerDatabases databases;
        return databases;
    }

    // Run as the application object goes, while the database drivers are
    // still there.
    static void dropAll()
    {
        ServerDatabases &databases = instance();
        for (const QString &name : std::as_const(databases.m_all)) {
            try {
                databases.admin().execute(
                    u"DROP DATABASE IF EXISTS "_s + name + u" WITH (FORCE)"_s);
            } catch (const SpinologError &) {
                // The server went first (a test that stops it): nothing to drop.
            }
        }
        databases.m_all.clear();
        databases.m_free.clear();
        databases.m_copies.clear();
        databases.m_templates.clear();
        databases.m_admin.reset();
    }

    // An empty database, made or emptied.
    QString take()
    {
        if (!m_free.isEmpty())
            return m_free.takeLast();
        const QString name = newName();
        admin().execute(u"CREATE DATABASE "_s + name);
        return name;
    }

    // A copy of the template that `fill` wrote into an empty database the
    // first time `key` was asked for.
    QString takeCopy(const QString &key, const TestDatabase::Fill &fill)
    {
        QString source = m_templates.value(key);
        if (source.isEmpty()) {
            source = take();
            try {
                fill(*Db::Database::openPostgres(serverSettings(source)));
            } catch (...) {
                giveBack(source);
                throw;
            }
            m_templates.insert(key, source);
        }
        // A template takes no connection while it is copied.
        endConnections(source);
        const QString name = newName();
        admin().execute(u"CREATE DATABASE "_s + name + u" TEMPLATE "_s + source);
        m_copies.append(name);
        return name;
    }

    // The test is done with the database: its connections are ended and
    // everything it made is dropped, as if the database were new.
    void giveBack(const QString &name)
    {
        try {
            if (m_copies.removeOne(name)) {
                admin().execute(u"DROP DATABASE IF EXISTS "_s + name + u" WITH (FORCE)"_s);
                m_all.removeOne(name);
                return;
            }
            endConnections(name);
            auto db = Db::Database::openPostgres(serverSettings(name));
            db->execute(u"DROP SCHEMA public CASCADE"_s);
            db->execute(u"CREATE SCHEMA public"_s);
            m_free.append(name);
        } catch (const SpinologError &) {
            // Not emptied (the server was stopped): never handed out again.
            m_admin.reset();
        }
    }

private:
    ServerDatabases() = default;

    Db::Database &admin()
    {
        if (!m_admin)
            m_admin = Db::Database::openPostgres(serverSettings(u"postgres"_s));
        return *m_admin;
    }

    // A name no database of this process has had, free on the server.
    QString newName()
    {
        const QString name = u"spinolog_test_%1_%2"_s.arg(QCoreApplication::applicationPid())
                                 .arg(m_made++);
        admin().execute(u"DROP DATABASE IF EXISTS "_s + name);
        if (m_all.isEmpty())
            qAddPostRoutine(&ServerDatabases::dropAll);
        m_all.append(name);
        return name;
    }

    void endConnections(const QString &name)
    {
        admin().execute(u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                        u"WHERE datname = ? AND pid <> pg_backend_pid()"_s,
            { name });
    }

    std::unique_ptr<Db::Database> m_admin;
    int m_made = 0;
    QStringList m_all;
    QStringList m_free;
    QStringList m_copies;
    QHash<QString, QString> m_templates; // key -> template database
};
} // namespace

TestDatabase::TestDatabase()
    : TestDatabase(QString(), nullptr)
{
}

TestDatabase::TestDatabase(const QString &key, const Fill &fill)
{
    if (!TestEngine::isPostgres()) {
        m_engine = Db::Engine::Sqlite;
        m_dir = std::make_unique<QTemporaryDir>();
        m_sqlitePath = m_dir->filePath(u"test.db"_s);
        try {
            Db::OpenOptions options;
            options.create = true;
            auto database = Db::Database::openSqlite(m_sqlitePath, options);
            if (fill)
                fill(*database);
            m_valid = true;
        } catch (const SpinologError &error) {
            m_skipReason = error.description();
        }
        return;
    }
    m_engine = Db::Engine::Postgres;
    if (!TestEngine::postgresServer().available) {
        m_skipReason = u"no PostgreSQL test server (SPINOLOG_TEST_PG_HOST is not set)"_s;
        return;
    }
    try {
        ServerDatabases &databases = ServerDatabases::instance();
        m_postgres
            = serverSettings(fill ? databases.takeCopy(key, fill) : databases.take());
        m_valid = true;
    } catch (const SpinologError &error) {
        m_skipReason = u"PostgreSQL test server: "_s + error.description();
    }
}

TestDatabase::~TestDatabase()
{
    if (m_engine != Db::Engine::Postgres || !m_valid)
        return;
    ServerDatabases::instance().giveBack(m_postgres.database);
}

std::unique_ptr<Db::Database> TestDatabase::open(const Db::OpenOptions &options) const
{
    if (m_engine == Db::Engine::Postgres)
        return Db::Database::openPostgres(m_postgres, options);
    return Db::Database::openSqlite(m_sqlitePath, options);
}
