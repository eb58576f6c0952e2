// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/recordset.h"

#include <QString>

#include <memory>

class PatientTestSession;
namespace Db {
class Database;
}

// Another workstation holding the newest visit record of a chart and type
// for an edit, as long as it lives: a save of that row meets its lock.
class HeldVisitRecord
{
public:
    HeldVisitRecord(PatientTestSession &test, const QString &chart, const QString &type);
    ~HeldVisitRecord();
    HeldVisitRecord(const HeldVisitRecord &) = delete;
    HeldVisitRecord &operator=(const HeldVisitRecord &) = delete;

private:
    std::unique_ptr<Db::Database> m_db;
    Db::Recordset m_held;
};
