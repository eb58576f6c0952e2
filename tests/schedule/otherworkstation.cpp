// SPDX-License-Identifier: GPL-2.0-or-later
#include "otherworkstation.h"

#include "core/schemasetup.h"
#include "patienttestsession.h"
#include "platform/db/database.h"
#include "support/testdatabase.h"

// Opens the test's public database a second time, through the test server when there is one,
// otherwise from the same SQLite file, with a 100 ms lock wait and the Public catalogue attached.
std::unique_ptr<Db::Database> otherWorkstation(PatientTestSession &test)
{
    Db::OpenOptions options;
    options.lockTimeoutMs = 100;
    const TestDatabase *server = test.folder().publicServer();
    std::unique_ptr<Db::Database> db
        = server ? server->open(options) : Db::Database::openSqlite(test.db().name(), options);
    SchemaSetup::attachCatalogue(*db, SchemaSetup::Kind::Public);
    return db;
}
