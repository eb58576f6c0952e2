// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

namespace Db {
class Database;
class Recordset;
} // namespace Db

// The stored voice notes (tblVoiceNote) as the voice-note window lists,
// edits and deletes them. Errors of the database (SpinologError) reach the
// caller.
namespace VoiceNoteRows {

// Every owner's notes ("*"), or `owner`'s own; either way another owner's
// private notes are never listed to `viewer`. Read once, first to last.
Db::Recordset listed(Db::Database &db, const QString &owner, const QString &viewer);
// The note's row by its key, to edit or delete (no current row when it is
// gone).
Db::Recordset note(Db::Database &db, qint64 key);

} // namespace VoiceNoteRows
