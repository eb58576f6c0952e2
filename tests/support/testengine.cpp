// SPDX-License-Identifier: GPL-2.0-or-later
#include "testengine.h"

#include <QtGlobal>

namespace TestEngine {

Kind kind()
{
    return qEnvironmentVariable("SPINOLOG_TEST_ENGINE") == QLatin1String("postgres") ? Kind::Postgres
                                                                                     : Kind::Sqlite;
}

bool isPostgres()
{
    return kind() == Kind::Postgres;
}

QString name()
{
    return isPostgres() ? QStringLiteral("postgres") : QStringLiteral("sqlite");
}

PostgresServer postgresServer()
{
    PostgresServer server;
    server.host = qEnvironmentVariable("SPINOLOG_TEST_PG_HOST");
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("SPINOLOG_TEST_PG_PORT", &ok);
    if (ok)
        server.port = port;
    server.user = qEnvironmentVariable("SPINOLOG_TEST_PG_USER", QStringLiteral("postgres"));
    server.available = !server.host.isEmpty();
    return server;
}

bool postgresRequired()
{
    return qEnvironmentVariable("SPINOLOG_TEST_PG_REQUIRED") == QLatin1String("1");
}

} // namespace TestEngine
