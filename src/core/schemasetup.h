// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <memory>

namespace Db {
class Database;
class QueryCatalogue;
} // namespace Db

// The tables, indexes and saved queries of the program's three databases,
// kept in the schema resources, and the version each database is at.
namespace SchemaSetup {

enum class Kind {
    Public, // "kv_pub.mdb": shared by the workstations of a site (also holds the verbiage tables)
    System, // "kv_sys.mdb": one per workstation
    Verbiage, // "BlankVerb.mdb" and the workstation's copy "kv_verb.mdb"
};

// The version the program's schema is at; a database at a lower version is
// brought up to it by migrate().
int currentVersion();

// The DDL that creates a database of the kind (portable SQL).
QString ddl(Kind kind);

// The saved queries of a database of the kind (built once, shared).
std::shared_ptr<const Db::QueryCatalogue> catalogue(Kind kind);

// The table that records the schema version. Its name marks it as a system
// table, which the verbiage copy leaves alone.
QString versionTable();

// Creates every table and index of the kind in an empty database, with the
// rows every installation needs, and records the version; all or nothing.
void create(Db::Database &database, Kind kind);

// The version recorded in the database (0 when it has none).
int version(Db::Database &database);

// Runs the migration steps above the database's version, in order, each in
// its own transaction.
void migrate(Db::Database &database, Kind kind);

// Fills a new database with the demo clinic; its day book is for today.
void loadDemo(Db::Database &database, Kind kind);

// Gives the database the saved queries of its kind.
void attachCatalogue(Db::Database &database, Kind kind);

} // namespace SchemaSetup
