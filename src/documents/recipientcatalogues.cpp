// SPDX-License-Identifier: GPL-2.0-or-later
#include "recipientcatalogues.h"

#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace RecipientCatalogues {

namespace {

// The table's active rows, by the column holding their names.
QList<Contact> active(Db::Database &db, const QString &table, const QString &nameColumn)
{
    // Table and column names cannot be bound as parameters, so they are put into the text as
    // quoted identifiers; both come from the constants passed below. The status is bound.
    Db::Recordset rows = db.openRecordset(
        u"SELECT * FROM \"%1\" WHERE \"Status\" = ? ORDER BY \"%2\""_s.arg(table, nameColumn),
        Db::RecordsetType::Snapshot, { u"Active"_s });
    QList<Contact> contacts;
    for (; !rows.eof(); rows.moveNext()) {
        // The values fill Contact by position and are all strings, so a changed order here or in
        // the struct would still compile and mix up the fields.
        contacts.append({ Db::textOf(rows, nameColumn), Db::textOf(rows, u"Contact"_s),
            Db::textOf(rows, u"Address"_s), Db::textOf(rows, u"City"_s),
            Db::textOf(rows, u"State"_s), Db::textOf(rows, u"Zip"_s) });
    }
    return contacts;
}

} // namespace

QList<Contact> activeAttorneys(Db::Database &db)
{
    return active(db, u"tblAttorney"_s, u"Name"_s);
}

QList<Contact> activeEmployers(Db::Database &db)
{
    // This table holds the name under "Employer", which also sets the order.
    return active(db, u"tblEmployer"_s, u"Employer"_s);
}

} // namespace RecipientCatalogues
