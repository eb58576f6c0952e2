// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "core/schemasetup.h"

#include <QString>

namespace Db {
class Database;
}

// A database the program opens is brought to this build's schema first.
namespace SchemaUpgrade {

// Where the upgrade of a database is recorded: the site's application log.
struct LogPlace
{
    QString folder;
    QString site;
};

// Runs the steps above the database's version, each in its own transaction
// as the set-up does, writes a line to the application log and tells the
// user once. A database newer than the program, or one whose steps cannot
// run now (another workstation holds it, a step is refused), is refused with
// a message that says what to do, and the result is false; the database then
// stays at the last step that completed. A database without a version (not
// made by the set-up) is left as it is.
bool openedUpToDate(Db::Database &database, SchemaSetup::Kind kind, const LogPlace &log);

} // namespace SchemaUpgrade
