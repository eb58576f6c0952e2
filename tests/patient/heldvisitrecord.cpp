// SPDX-License-Identifier: GPL-2.0-or-later
#include "heldvisitrecord.h"

#include "patienttestsession.h"
#include "platform/db/database.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

// Opens a second connection to the session's database, on the server or the SQLite file, and
// starts an edit there that lasts until destruction; the 100 ms timeout keeps this connection's
// own lock waits short.
HeldVisitRecord::HeldVisitRecord(
    PatientTestSession &test, const QString &chart, const QString &type)
{
    Db::OpenOptions options;
    options.lockTimeoutMs = 100;
    const TestDatabase *server = test.folder().publicServer();
    m_db = server ? server->open(options) : Db::Database::openSqlite(test.db().name(), options);
    m_held = m_db->openRecordset(u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? "
                                 "AND \"Type\" = ? ORDER BY \"Created\" DESC"_s,
        Db::RecordsetType::Dynaset, { chart, type });
    m_held.edit();
}

HeldVisitRecord::~HeldVisitRecord()
{
    // Ends the edit without writing to the row.
    m_held.cancelUpdate();
}
