// SPDX-License-Identifier: GPL-2.0-or-later
#include "testdatabase.h"

#include "support/testengine.h"

#include "platform/error/spinologerror.h"

#include <QAtomicInt>
#include <QCoreApplication>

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
} // namespace

TestDatabase::TestDatabase()
{
    if (!TestEngine::isPostgres()) {
        m_engine = Db::Engine::Sqlite;
        m_dir = std::make_unique<QTemporaryDir>();
        m_sqlitePath = m_dir->filePath(u"test.db"_s);
        try {
            Db::OpenOptions options;
            options.create = true;
            Db::Database::openSqlite(m_sqlitePath, options);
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
    static QAtomicInt counter;
    const QString name = u"spinolog_test_%1_%2"_s.arg(QCoreApplication::applicationPid())
                             .arg(counter.fetchAndAddRelaxed(1));
    try {
        auto admin = Db::Database::openPostgres(serverSettings(u"postgres"_s));
        admin->execute(u"DROP DATABASE IF EXISTS "_s + name);
        admin->execute(u"CREATE DATABASE "_s + name);
        m_postgres = serverSettings(name);
        m_valid = true;
    } catch (const SpinologError &error) {
        m_skipReason = u"PostgreSQL test server: "_s + error.description();
    }
}

TestDatabase::~TestDatabase()
{
    if (m_engine != Db::Engine::Postgres || !m_valid)
        return;
    try {
        auto admin = Db::Database::openPostgres(serverSettings(u"postgres"_s));
        admin->execute(u"DROP DATABASE IF EXISTS "_s + m_postgres.database + u" WITH (FORCE)"_s);
    } catch (const SpinologError &) { }
}

std::unique_ptr<Db::Database> TestDatabase::open(const Db::OpenOptions &options) const
{
    if (m_engine == Db::Engine::Postgres)
        return Db::Database::openPostgres(m_postgres, options);
    return Db::Database::openSqlite(m_sqlitePath, options);
}
