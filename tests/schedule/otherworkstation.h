// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

class PatientTestSession;
namespace Db {
class Database;
}

// A connection of its own to the test's public database, as another
// workstation has: what it writes is committed at once, and a row it holds
// makes this workstation's writes fail after a short wait.
std::unique_ptr<Db::Database> otherWorkstation(PatientTestSession &test);
