// SPDX-License-Identifier: GPL-2.0-or-later
#include "referraltypes.h"

#include "core/sharedrows.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/error/spinologerror.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace ReferralTypes {
namespace {

// Two workstations rarely add a type in the same instant; a few rounds settle it.
constexpr int AddAttempts = 5;

// add calls this inside its transaction, so each attempt chooses from freshly read ids.
QList<int> storedIds(Db::Database &db)
{
    QList<int> ids;
    Db::Recordset rows
        = db.openRecordset(u"SELECT \"id\" FROM \"tblReferralType\" WHERE \"id\" IS NOT NULL"_s,
            Db::RecordsetType::Snapshot);
    for (; !rows.eof(); rows.moveNext())
        ids.append(rows.value(0).toInt());
    return ids;
}

} // namespace

QList<Type> inListOrder(Db::Database &db)
{
    QList<Type> types;
    Db::Recordset rows
        = db.openRecordset(u"SELECT \"id\", \"Description\" FROM \"tblReferralType\" "
                           "WHERE \"id\" IS NOT NULL ORDER BY \"ZOrder\", \"id\""_s,
            Db::RecordsetType::Snapshot);
    for (; !rows.eof(); rows.moveNext())
        types.append(Type { rows.value(0).toInt(), rows.value(1) });
    return types;
}

QList<QVariant> descriptions(Db::Database &db)
{
    QList<QVariant> texts;
    Db::Recordset rows
        = db.openRecordset(u"SELECT \"Description\" FROM \"tblReferralType\" ORDER BY \"id\""_s,
            Db::RecordsetType::Snapshot);
    for (; !rows.eof(); rows.moveNext())
        texts.append(rows.value(0));
    return texts;
}

int nextId(const QList<int> &ids)
{
    // Starting at 0 makes an empty table give 1. With ids 0, 1, 2 and 1000 the count is 4, so 1000
    // is passed over, the largest is 2 and the result is 3.
    int largest = 0;
    const auto count = int(ids.size());
    for (int id : ids) {
        if (id >= 0 && id <= count)
            largest = std::max(largest, id);
    }
    return largest + 1;
}

int freeId(const QList<int> &ids)
{
    int id = nextId(ids);
    // With ids 0, 1, 4 and 5 nextId gives 5, which is taken, so the new id is 6.
    while (id == ByAttorney || ids.contains(id))
        ++id;
    // The referral box selects no type beyond 16 bits, so a larger id must not be handed out.
    if (id > std::numeric_limits<qint16>::max())
        throw SpinologError(ErrorNumber::Overflow, u"Overflow"_s);
    return id;
}

int add(Db::Database &db, const QString &description)
{
    // The loop has no end condition: it leaves by the return or by a throw. A duplicate key starts
    // a new round in attempts 1 to 4 and is passed on in the fifth; other errors are passed on at
    // once.
    for (int attempt = 1;; ++attempt) {
        try {
            // Declared inside the try block, so a failed attempt's transaction is gone before the
            // next one begins.
            Db::Transaction transaction(db);
            const int id = freeId(storedIds(db));
            // The id also serves as ZOrder, which places the new type in the list by its number.
            db.execute(u"INSERT INTO \"tblReferralType\" (\"id\", \"Description\", "
                       "\"ZOrder\") VALUES (?, ?, ?)"_s,
                { id, description, id });
            transaction.commit();
            return id;
        } catch (const SpinologError &error) {
            if (error.number() != ErrorNumber::DuplicateKey || attempt == AddAttempts)
                throw;
        }
    }
}

bool mayAdd()
{
    return SharedRows::mayChange(u"You are not allowed to add referral types."_s);
}

} // namespace ReferralTypes
