// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// Which database engine a data test runs on. CTest registers data tests twice;
// the PostgreSQL run sets SPINOLOG_TEST_ENGINE=postgres, and ./test.sh exports
// the connection of its throwaway server in SPINOLOG_TEST_PG_HOST / _PORT / _USER.
namespace TestEngine {

enum class Kind { Sqlite, Postgres };

Kind kind();
bool isPostgres();
QString name(); // "sqlite" or "postgres"

struct PostgresServer
{
    QString host; // a socket folder or a host name
    int port = 5432;
    QString user;
    bool available = false;
};

PostgresServer postgresServer();

// True when the PostgreSQL run must not be skipped (./test.sh sets it).
bool postgresRequired();

} // namespace TestEngine
