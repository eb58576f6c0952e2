// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace Db {
class Database;
}

// The policies that carry a claim number, with their patients, as the claim
// number list shows them.
namespace ClaimNumberRows {

struct Match
{
    QString Chart;
    QString Name; // "Last, First"
};

// The policies carrying the number, compared exactly but for letter case,
// in the order of the patients' names; none (and no statement run) for an
// empty number. Throws SpinologError.
QList<Match> policiesCarrying(Db::Database &db, const QString &claimNumber);

} // namespace ClaimNumberRows
