// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patienttestsession.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <memory>

// Another workstation (the handheld's synchronisation) holding a stored
// note's row for an edit until release().
struct HandheldHoldsNote
{
    std::unique_ptr<Db::Database> db;
    // Declared after db so that it is destroyed first, while its connection still exists.
    Db::Recordset held;

    HandheldHoldsNote(PatientTestSession &test, qint64 uid)
    {
        Db::OpenOptions options;
        options.lockTimeoutMs = 100;
        const TestDatabase *server = test.folder().publicServer();
        // Opens a second connection to the same data, on the server if the test has one and
        // otherwise on the same SQLite file, so the hold belongs to someone other than the test's
        // own connection.
        db = server ? server->open(options) : Db::Database::openSqlite(test.db().name(), options);
        held = db->openRecordset(QStringLiteral("SELECT * FROM \"SG_DSIRTF\" WHERE \"UID\" = ?"),
            Db::RecordsetType::Dynaset, { uid });
        held.edit();
    }
    void release()
    {
        // The check lets a test call release() itself and the destructor call it again.
        if (held.isOpen() && held.editMode() != Db::EditMode::None)
            held.cancelUpdate();
    }
    ~HandheldHoldsNote() { release(); }
};
