// SPDX-License-Identifier: GPL-2.0-or-later
#include "checklistfixture.h"

#include "controls/checklistrows.h"
#include "platform/db/database.h"

using namespace Qt::StringLiterals;

namespace CheckListFixture {

// Builds a small check-list table for tests and opens lists over it. The table has to be created
// before rows are added, and a list is then opened for one type through CheckListRows. All the
// calls work on the database the caller passes in.
void createCatalogue(Db::Database &db)
{
    db.executeScript(u"CREATE TABLE \"tblSGVCheckList\" (\n"
                     "    \"RecordID\" @AUTONUMBER@,\n"
                     "    \"Type\" VARCHAR(30),\n"
                     "    \"Description\" VARCHAR(255),\n"
                     "    \"Owner\" VARCHAR(50) DEFAULT '*PUBLIC',\n"
                     "    \"ReplicationModified\" TIMESTAMP\n"
                     ");\n"_s);
    db.refreshSchema();
}

void addRow(Db::Database &db, const QString &type, const QVariant &description)
{
    // Owner is left out of the column list because a column default applies only then: a null
    // passed for it would be stored as null.
    db.execute(u"INSERT INTO \"tblSGVCheckList\" (\"Type\", \"Description\") VALUES (?, ?)"_s,
        { type, description });
}

void addRow(
    Db::Database &db, const QString &type, const QVariant &description, const QVariant &owner)
{
    db.execute(u"INSERT INTO \"tblSGVCheckList\" (\"Type\", \"Description\", "
               "\"Owner\") VALUES (?, ?, ?)"_s,
        { type, description, owner });
}

std::unique_ptr<CheckListRows> openList(Db::Database &db, const QString &type)
{
    return CheckListRows::ofType(db, type);
}

} // namespace CheckListFixture
