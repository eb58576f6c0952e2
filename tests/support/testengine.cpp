// SPDX-License-Identifier: GPL-2.0-or-later
#include "testengine.h"

#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace TestEngine {

// Turns environment variables into the engine choice and the server details for a test run.
// Nothing is cached, so each call reads the environment again. Only the exact text "postgres"
// selects PostgreSQL; an unset or differently cased value gives SQLite.
Kind kind()
{
    return qEnvironmentVariable("SPINOLOG_TEST_ENGINE") == QLatin1String("postgres")
        ? Kind::Postgres
        : Kind::Sqlite;
}

bool isPostgres()
{
    return kind() == Kind::Postgres;
}

QString name()
{
    return isPostgres() ? u"postgres"_s : u"sqlite"_s;
}

PostgresServer postgresServer()
{
    PostgresServer server;
    server.host = qEnvironmentVariable("SPINOLOG_TEST_PG_HOST");
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("SPINOLOG_TEST_PG_PORT", &ok);
    // An unset or non-numeric port leaves ok false, which keeps the default 5432.
    if (ok)
        server.port = port;
    server.user = qEnvironmentVariable("SPINOLOG_TEST_PG_USER", u"postgres"_s);
    server.available = !server.host.isEmpty();
    return server;
}

bool postgresRequired()
{
    return qEnvironmentVariable("SPINOLOG_TEST_PG_REQUIRED") == QLatin1String("1");
}

} // namespace TestEngine
