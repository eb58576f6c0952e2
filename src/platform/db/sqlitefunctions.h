// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QSqlDatabase;

namespace Db::Internal {

// SQLite's own UPPER and LOWER change only the letters A to Z. An open SQLite
// connection gets versions that know every alphabet, as PostgreSQL's do in a
// UTF-8 locale, so that "école" finds "ÉCOLE" on both engines.
void addSqliteCaseFunctions(const QSqlDatabase &db);

} // namespace Db::Internal
