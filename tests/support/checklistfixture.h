// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace Db {
class Database;
class Recordset;
} // namespace Db

// The check-list catalogue table as the schema gives it, made alone so that a
// test of the lists over it does not depend on the rest of the schema.
namespace CheckListFixture {

void createCatalogue(Db::Database &db);
// A row of the type; without an owner the table's default ("*PUBLIC") applies.
void addRow(Db::Database &db, const QString &type, const QVariant &description);
void addRow(
    Db::Database &db, const QString &type, const QVariant &description, const QVariant &owner);
// The rows of the type in the order they were added, as an updatable dynaset.
std::unique_ptr<Db::Recordset> openList(Db::Database &db, const QString &type);

} // namespace CheckListFixture
