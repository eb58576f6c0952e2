// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace Db {
class Database;
}

// The providers the office books and signs in for: those whose status is
// "Active", in the order of their ids, as the appointment book and the front
// desk list them.
namespace ActiveProviders {

struct Provider
{
    QString id;
    QString name; // a Null name as the empty text
};

QList<Provider> read(Db::Database &db);

} // namespace ActiveProviders
