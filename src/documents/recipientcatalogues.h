// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace Db {
class Database;
}

// The catalogues a letter's recipient is picked from: the active attorneys
// and employers with their addresses.
namespace RecipientCatalogues {

struct Contact
{
    QString name, contact, address, city, state, zip;
};

// The active attorneys, by name. Throws SpinologError.
QList<Contact> activeAttorneys(Db::Database &db);
// The active employers, by name. Throws SpinologError.
QList<Contact> activeEmployers(Db::Database &db);

} // namespace RecipientCatalogues
