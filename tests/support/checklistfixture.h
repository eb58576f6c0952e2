// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class CheckListRows;

namespace Db {
class Database;
}

// The check-list catalogue table as the schema gives it, made alone so that a
// test of the lists over it does not depend on the rest of the schema.
namespace CheckListFixture {

void createCatalogue(Db::Database &db);
// A row of the type; without an owner the table's default ("*PUBLIC") applies.
void addRow(Db::Database &db, const QString &type, const QVariant &description);
void addRow(
    Db::Database &db, const QString &type, const QVariant &description, const QVariant &owner);
// Every row of the type, whoever owns it, as the check lists keep them.
std::unique_ptr<CheckListRows> openList(Db::Database &db, const QString &type);

} // namespace CheckListFixture
