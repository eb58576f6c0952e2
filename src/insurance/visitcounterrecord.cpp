// SPDX-License-Identifier: GPL-2.0-or-later
#include "visitcounterrecord.h"

#include "core/datasession.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The counter row of the RecordID, as a dynaset; none when it is gone.
Db::Recordset counterRow(Db::Database &db, qint32 id)
{
    return db.openRecordset(u"SELECT * FROM \"tblVisitCounter\" WHERE \"RecordID\" = ?"_s,
        Db::RecordsetType::Dynaset, { id });
}

} // namespace

VisitCounterRecord::VisitCounterRecord(Db::Database *database)
    : m_database(database)
{ }

Db::Database &VisitCounterRecord::database() const
{
    // Looked up at each call and not kept from construction, so with no database given the record
    // can be built before the public one is needed.
    return m_database ? *m_database : DataSession::publicDatabase(u"VisitCounterBox"_s);
}

void VisitCounterRecord::setPolicy(const QString &chart, qint32 policyId)
{
    // Only entries(), ensureCounterRow() and startPeriod() use the chart and policy; the methods
    // that take an id find the row by RecordID alone. Setting another policy does not touch the
    // row remembered in m_shown: forgetShown() drops it.
    m_chart = chart;
    m_policyId = policyId;
}

QList<VisitCounterRecord::Entry> VisitCounterRecord::entries() const
{
    // RecordID breaks ties, so counters that begin at the same moment keep a steady order, the
    // higher RecordID first.
    Db::Recordset found = database().openRecordset(
        u"SELECT \"RecordID\", \"RecordCreated\", \"EnteredOn\" FROM \"tblVisitCounter\" "
        "WHERE \"Chart\" = ? AND \"Type\" = 1 AND "
        "\"Owner\" = ? ORDER BY \"EnteredOn\" DESC, \"RecordID\" DESC"_s,
        Db::RecordsetType::ForwardOnly, { m_chart, m_policyId });
    QList<Entry> list;
    for (; !found.eof(); found.moveNext()) {
        Entry entry;
        entry.id = found.value(u"RecordID"_s).toInt();
        entry.recordCreated = found.value(u"RecordCreated"_s);
        entry.enteredOn = found.value(u"EnteredOn"_s).toDateTime();
        list.append(entry);
    }
    return list;
}

// Compares RecordCreated, which carries the CounterId, and not EnteredOn: setBeginTime() moves
// EnteredOn while the key stays.
bool VisitCounterRecord::listsCounter(const QList<Entry> &list, const QDateTime &key)
{
    return std::any_of(list.cbegin(), list.cend(),
        [&](const Entry &entry) { return entry.recordCreated.toDateTime() == key; });
}

void VisitCounterRecord::ensureCounterRow(const QDateTime &key)
{
    Db::Database &db = database();
    Db::Transaction transaction(db);
    // The lock comes before the list is read: of two workstations the second waits here, then
    // finds the first one's row and adds none. Reading first would let both see the counter
    // missing.
    db.lockKey(u"tblVisitCounter:"_s + QString::number(m_policyId));
    // The key becomes both the begin time and RecordCreated, so listsCounter() finds the row from
    // then on. Ignore is not given here; show() reads a Null there as not ignored.
    if (!listsCounter(entries(), key))
        db.execute(u"INSERT INTO \"tblVisitCounter\" (\"Chart\", \"Type\", \"Owner\", "
                   "\"EnteredOn\", \"RecordCreated\") VALUES (?, 1, ?, ?, ?)"_s,
            { m_chart, m_policyId, key, key });
    transaction.commit();
}

bool VisitCounterRecord::exists(qint32 id) const
{
    return counterRow(database(), id).hasCurrent();
}

std::optional<VisitCounterRecord::Stored> VisitCounterRecord::show(qint32 id)
{
    // A counter that is gone returns before remember(), so m_shown keeps what it held.
    const Db::Recordset row = counterRow(database(), id);
    if (!row.hasCurrent())
        return std::nullopt;
    // What is shown is what a save merges with, with the row's stored version.
    m_shown.remember(row);
    Stored stored;
    stored.enteredOn = row.value(u"EnteredOn"_s).toDateTime();
    stored.fields.expiresOn = row.value(u"ExpiresOn"_s);
    const QVariant chargeLimit = row.value(u"ChargeLimit"_s);
    stored.fields.chargeLimit = chargeLimit.isNull() ? Currency() : Vb::cCur(chargeLimit);
    const QVariant visitsAllowed = row.value(u"VisitsAllowed"_s);
    stored.fields.visitsAllowed
        = visitsAllowed.isNull() ? u"0"_s : QString::number(visitsAllowed.toInt());
    const QVariant ignore = row.value(u"Ignore"_s);
    // Any number but 0 counts as set, the -1 that save() writes as well as a 1.
    stored.fields.ignore = !ignore.isNull() && ignore.toInt() != 0;
    return stored;
}

void VisitCounterRecord::save(qint32 id, const Fields &shown, const Fields &now)
{
    // No counter shown is reported as a deleted one is: no current record.
    if (id == 0)
        Db::raise(3021, Db::sourceRecordset());
    Db::Recordset row = counterRow(database(), id);
    // Another workstation deleted the row meanwhile.
    if (!row.hasCurrent())
        Db::raise(3021, Db::sourceRecordset());
    // Only the fields edited are written: one that still shows what it was
    // filled with (0 for a charge limit never set) leaves the stored value,
    // whoever wrote it.
    row.setLockEdits(false);
    row.edit();
    // Merged with another workstation's save since the counter was shown; a
    // field both changed is refused.
    m_shown.merge(row, [&] {
        // `shown` must hold the values show() gave, in the same form, because this comparison is
        // the only test for an edit. A limit changed from 0 to 500 writes ChargeLimit alone.
        if (now.expiresOn != shown.expiresOn)
            row.setValue(u"ExpiresOn"_s, now.expiresOn);
        if (now.chargeLimit != shown.chargeLimit)
            row.setValue(u"ChargeLimit"_s, QVariant::fromValue(now.chargeLimit));
        // An emptied box stores Null and "12" stores 12; text that is no whole number stores 0, as
        // toInt() reads it.
        if (now.visitsAllowed != shown.visitsAllowed)
            row.setValue(u"VisitsAllowed"_s,
                now.visitsAllowed.isEmpty() ? QVariant() : QVariant(now.visitsAllowed.toInt()));
        // Basic's True is -1, and the column keeps that form.
        if (now.ignore != shown.ignore)
            row.setValue(u"Ignore"_s, now.ignore ? -1 : 0);
    });
    row.update();
    // Reached only once update() has gone through. A refused merge or a failed write throws
    // earlier, so m_shown still holds the row as read and another try is merged from there.
    m_shown.savedAsWritten();
}

bool VisitCounterRecord::startPeriod(const QDateTime &key)
{
    Db::Database &db = database();
    Db::Transaction transaction(db);
    // A policy deleted on another workstation gets no counter row: the
    // transaction is left, and rolled back, before one is added.
    if (db.execute(u"UPDATE \"tblThirdParty\" SET \"CounterId\" = ? WHERE \"RecordID\" = ?"_s,
            { key, m_policyId })
        == 0)
        return false;
    // CounterId, EnteredOn and RecordCreated get the same moment; the equal RecordCreated is what
    // ties the row to the policy as its current counter.
    db.execute(u"INSERT INTO \"tblVisitCounter\" (\"Chart\", \"Type\", \"Owner\", "
               "\"EnteredOn\", \"RecordCreated\", \"Ignore\") VALUES (?, 1, ?, ?, ?, 0)"_s,
        { m_chart, m_policyId, key, key });
    transaction.commit();
    return true;
}

void VisitCounterRecord::remove(qint32 id)
{
    if (database().execute(u"DELETE FROM \"tblVisitCounter\" WHERE \"RecordID\" = ?"_s, { id })
        == 0)
        Db::raise(3021, Db::sourceRecordset());
}

QVariant VisitCounterRecord::storedExpiry(qint32 id) const
{
    return counterRow(database(), id).value(u"ExpiresOn"_s);
}

void VisitCounterRecord::setBeginTime(qint32 id, const QDateTime &begin)
{
    // RecordCreated is left alone, so the policy's CounterId still names this row, though
    // entries() may now list it in another place.
    database().execute(u"UPDATE \"tblVisitCounter\" SET \"EnteredOn\" = ? WHERE \"RecordID\" = ?"_s,
        { begin, id });
}
