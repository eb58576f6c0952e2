// SPDX-License-Identifier: GPL-2.0-or-later
#include "clslogitem.h"

#include "core/datasession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/error/spinologerror.h"
#include "schedule/storedtext.h"

using namespace Qt::StringLiterals;

namespace {

// Loads, inserts, rewrites and patches one row of tblLog behind a set of fields held in memory.
// The key m_created and the flag m_loaded steer the work: setCreated reads the row for a key, and
// Update then rewrites that row or, with nothing loaded, inserts one under a fresh key. The row as
// last read or written is remembered in m_shown, against which a rewrite is merged. Writes of a
// single field go straight to the table and are then noted in m_shown.
const QString Source = u"clsLogItem"_s;
const QString OneEntry = u"SELECT * FROM \"tblLog\" WHERE \"Created\" = ?"_s;
// How far a new key moves on past entries stored in the same seconds.
constexpr int MaxKeySteps = 600;

QDateTime dateOrInvalid(const QVariant &value)
{
    return value.isNull() ? QDateTime() : value.toDateTime();
}

QVariant dateOrNull(const QDateTime &value)
{
    return value.isValid() ? QVariant(value) : QVariant();
}

// Yes/No as the shared tables store it.
int yesNo(bool value)
{
    return value ? -1 : 0;
}

} // namespace

clsLogItem::clsLogItem(Db::Database *db)
    : m_db(db)
{ }

Db::Database &clsLogItem::database() const
{
    return m_db ? *m_db : DataSession::publicDatabase(Source);
}

clsLogItem::Fields clsLogItem::fieldsOf(const Db::Recordset &row)
{
    Fields fields;
    fields.chart = Db::textOf(row.value(u"Chart"_s));
    fields.category = qint16(row.value(u"Category"_s).toInt());
    fields.reference = dateOrInvalid(row.value(u"Reference"_s));
    fields.status = qint16(row.value(u"Status"_s).toInt());
    fields.by = Db::textOf(row.value(u"By"_s));
    fields.recipient = Db::textOf(row.value(u"Recipient"_s));
    // Any nonzero number counts as true, so -1 as written by yesNo and a plain 1 both read as set.
    fields.privacy = row.value(u"Privacy"_s).toInt() != 0;
    fields.immediate = row.value(u"Immediate"_s).toInt() != 0;
    fields.priority = qint16(row.value(u"Priority"_s).toInt());
    fields.due = dateOrInvalid(row.value(u"Due"_s));
    fields.alert = dateOrInvalid(row.value(u"Alert"_s));
    fields.text = Db::textOf(row.value(u"Text"_s));
    return fields;
}

// The order is a contract: insert() matches these values by position to its columns after Created,
// and writtenColumns() pairs them by position with its names. A field added here needs the same
// place in both.
QVariantList clsLogItem::values() const
{
    return { storedText(m_fields.chart), m_fields.category, dateOrNull(m_fields.reference),
        m_fields.status, storedText(m_fields.by), storedText(m_fields.recipient),
        yesNo(m_fields.privacy), yesNo(m_fields.immediate), m_fields.priority,
        dateOrNull(m_fields.due), dateOrNull(m_fields.alert), storedText(m_fields.text) };
}

void clsLogItem::setCreated(const QVariant &created)
{
    m_created = created;
    readData();
}

void clsLogItem::readData()
{
    m_fields = Fields();
    m_shown = RowMerge();
    m_loaded = false;
    if (m_created.isNull())
        return;
    Db::QueryDef query = database().queryDef(u"qryLogItem"_s);
    query.setParameter(u"Created"_s, m_created);
    const Db::Recordset row = query.openRecordset(Db::RecordsetType::Snapshot);
    // The key stays in m_created although no row was found. With m_loaded false the next Update
    // inserts, and the new key then replaces this one.
    if (row.eof())
        return;
    m_shown.remember(row);
    m_fields = fieldsOf(row);
    m_loaded = true;
}

void clsLogItem::Update()
{
    // An exception from either branch skips the rest, so a failed insert leaves m_loaded false and
    // a later Update tries to insert again.
    if (m_loaded) {
        rewrite();
        m_shown.savedAsWritten();
    } else {
        insert();
        m_shown.remember(writtenColumns());
    }
    m_loaded = true;
    FreeLocks();
}

void clsLogItem::insert()
{
    Db::Database &db = database();
    const QString statement = u"INSERT INTO \"tblLog\" (\"Created\", \"Chart\", \"Category\", "
                              "\"Reference\", \"Status\", \"By\", \"Recipient\", \"Privacy\", "
                              "\"Immediate\", \"Priority\", \"Due\", \"Alert\", \"Text\", "
                              "\"ReplicationModified\") "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    QDateTime key = Clock::nowToTheSecond();
    // Only a duplicate key leads to another round; other errors go straight to the caller. With
    // entries stored at 10:00:00 and 10:00:01, a save at 10:00:00 fails twice and is stored as
    // 10:00:02. Steps 0 to 600 allow 601 attempts, and a duplicate on the last one is thrown.
    for (int step = 0;; ++step) {
        try {
            // A savepoint: a key that is taken undoes only this attempt.
            Db::Transaction attempt(db);
            db.execute(statement, QVariantList { key } + values() + QVariantList { Clock::now() });
            attempt.commit();
            break;
        } catch (const SpinologError &error) {
            if (error.number() != ErrorNumber::DuplicateKey || step == MaxKeySteps)
                throw;
        }
        key = key.addSecs(1);
    }
    // Set only after a commit, so a failed insert leaves the old key in place.
    m_created = key;
}

QHash<QString, QVariant> clsLogItem::writtenColumns() const
{
    static const QStringList columns { u"Chart"_s, u"Category"_s, u"Reference"_s, u"Status"_s,
        u"By"_s, u"Recipient"_s, u"Privacy"_s, u"Immediate"_s, u"Priority"_s, u"Due"_s, u"Alert"_s,
        u"Text"_s };
    const QVariantList written = values();
    QHash<QString, QVariant> row;
    for (qsizetype i = 0; i < columns.size(); ++i)
        row.insert(columns.at(i), written.at(i));
    return row;
}

void clsLogItem::rewrite()
{
    Db::Database &db = database();
    // The read, the merge and the update share one transaction; an exception before the commit
    // undoes them together.
    Db::Transaction transaction(db);
    // Merged with what another workstation saved since the entry was read;
    // a field both changed is refused.
    Db::Recordset row = db.openRecordset(OneEntry, Db::RecordsetType::Dynaset, { m_created });
    if (row.eof())
        throw SpinologError(ErrorNumber::RecordDeleted,
            u"The log entry has been deleted by another workstation."_s, Source);
    row.setLockEdits(false);
    row.edit();
    m_shown.merge(row, [&] {
        const QHash<QString, QVariant> written = writtenColumns();
        for (auto it = written.cbegin(); it != written.cend(); ++it)
            row.setValue(it.key(), it.value());
        // Stamped separately, because writtenColumns() does not list this column and so it is not
        // among the values remembered after an insert.
        row.setValue(u"ReplicationModified"_s, Clock::now());
    });
    row.update();
    transaction.commit();
}

// Read from the table on each call, since PoppedUp has no place among the held fields.
bool clsLogItem::PoppedUp() const
{
    if (!m_loaded)
        return false;
    const Db::Recordset row
        = database().openRecordset(OneEntry, Db::RecordsetType::Snapshot, { m_created });
    return !row.eof() && row.value(u"PoppedUp"_s).toInt() != 0;
}

void clsLogItem::setPoppedUp(bool poppedUp)
{
    writeField(u"PoppedUp"_s, yesNo(poppedUp));
}

QDateTime clsLogItem::AlertTime() const
{
    if (!m_loaded)
        return QDateTime();
    const Db::Recordset row
        = database().openRecordset(OneEntry, Db::RecordsetType::Snapshot, { m_created });
    return row.eof() ? QDateTime() : dateOrInvalid(row.value(u"Alert"_s));
}

void clsLogItem::setAlertTime(const QDateTime &alert)
{
    writeField(u"Alert"_s, dateOrNull(alert));
}

// The field name becomes part of the statement text, so it must be a column name fixed in the
// code, as both callers pass; the value, the time stamp and the key are bound as parameters.
void clsLogItem::writeField(const QString &field, const QVariant &value)
{
    if (!m_loaded)
        return;
    database().execute(u"UPDATE \"tblLog\" SET \""_s + field
            + u"\" = ?, \"ReplicationModified\" = ? WHERE \"Created\" = ?"_s,
        { value, Clock::now(), m_created });
    // Our own write is no change of another workstation's.
    m_shown.noteWritten(field, value);
}
