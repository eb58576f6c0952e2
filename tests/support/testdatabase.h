// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "support/testengine.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A fresh database on the engine under test (SQLite file in a temporary
// folder, or a database on the test PostgreSQL server), empty or filled,
// removed again when the object goes (on the server: an empty one is emptied
// for the process's next test, a filled one dropped; all at the process end).
class TestDatabase
{
public:
    using Fill = std::function<void(Db::Database &)>;

    TestDatabase();
    // A database holding what `fill` writes into an empty one. On the server
    // `fill` runs once per process for each `key`, and later databases of
    // that key are copies of the first: `fill` must write the same for the
    // same key.
    TestDatabase(const QString &key, const Fill &fill);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // False when the engine is not available; skipReason() says why.
    bool isValid() const { return m_valid; }
    QString skipReason() const { return m_skipReason; }

    Db::Engine engine() const { return m_engine; }
    // A new connection to the same database, as a second workstation has.
    std::unique_ptr<Db::Database> open(const Db::OpenOptions &options = {}) const;

    QString sqlitePath() const { return m_sqlitePath; }
    Db::PostgresSettings postgresSettings() const { return m_postgres; }

private:
    Db::Engine m_engine = Db::Engine::Sqlite;
    bool m_valid = false;
    QString m_skipReason;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_sqlitePath;
    Db::PostgresSettings m_postgres;
};

// Skips the test when the engine is missing, or fails it where ./test.sh
// promised a PostgreSQL server.
#define SPINOLOG_REQUIRE_DATABASE(testDatabase)                                                    \
    do {                                                                                           \
        if (!(testDatabase).isValid()) {                                                           \
            if (TestEngine::postgresRequired())                                                    \
                QFAIL(qPrintable((testDatabase).skipReason()));                                    \
            QSKIP(qPrintable((testDatabase).skipReason()));                                        \
        }                                                                                          \
    } while (false)
