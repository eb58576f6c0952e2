// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace Db {
class Database;
}

// The referral types of tblReferralType: how patients came to the practice.
// Type 0 is a referral by another patient (whose chart is stored), type 1000
// one by an attorney (whose catalogue id is stored); the others carry no
// referrer. The practice adds types; none is ever changed or deleted.
namespace ReferralTypes {

inline constexpr int ByPatient = 0;
inline constexpr int ByAttorney = 1000;

struct Type
{
    int id = 0;
    QVariant description; // Null when the row has none
};

// The types in the order of the window's list (ZOrder); rows without an id
// are passed over.
QList<Type> inListOrder(Db::Database &db);
// The descriptions in the table's own order (by id), as the type list
// dialog shows them.
QList<QVariant> descriptions(Db::Database &db);

// One more than the largest id that lies between 0 and the number of types,
// both included; 1 when there is none. With ids 0, 1, 2 ... without gaps,
// plus 1000, that is one above the highest id below 1000.
int nextId(const QList<int> &ids);
// The id a new type gets among `ids`: nextId, or when that is taken (ids
// with gaps) or is the attorney type, the first free id above it.
int freeId(const QList<int> &ids);

// Adds a type with the description as typed and returns its id. The id is
// chosen and the row written in one transaction, and the key is unique: when
// another workstation takes the same id first, the next free one is taken.
// Throws what the database throws, and Overflow (6) when no 16-bit id is free.
int add(Db::Database &db, const QString &description);

// Adding a referral type needs the user's customisation right; without it
// the user is told so and false comes back.
bool mayAdd();

} // namespace ReferralTypes
