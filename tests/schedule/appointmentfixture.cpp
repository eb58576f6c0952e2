// SPDX-License-Identifier: GPL-2.0-or-later
#include "appointmentfixture.h"

#include "patienttestsession.h"
#include "platform/db/database.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace AppointmentFixture {

namespace {

// QStringList::value gives an empty string past the end of the list, so a missing entry and an
// empty one both become Null. Callers can pass fewer than eight entries.
QVariant orNull(const QStringList &values, int index)
{
    const QString value = values.value(index);
    return value.isEmpty() ? QVariant() : QVariant(value);
}

} // namespace

void clearModalities(Db::Database &db)
{
    db.execute(u"DELETE FROM \"tblSGVModality\""_s);
}

void addModality(Db::Database &db, const QString &id, const QString &description, int slot,
    const QStringList &procedures, bool inactive)
{
    // The order must match the column list below: five fixed values, then eight procedures, 13 in
    // all. An inactive modality is stored as -1.
    QVariantList values { id, description, u"*PUBLIC"_s, inactive ? -1 : 0, slot };
    for (int k = 0; k < 8; ++k)
        values.append(orNull(procedures, k));
    db.execute(u"INSERT INTO \"tblSGVModality\" (\"ID\", \"Description\", \"Owner\", "
               "\"Inactive\", \"Slot\", \"PID0\", \"PID1\", \"PID2\", \"PID3\", "
               "\"PID4\", \"PID5\", \"PID6\", \"PID7\") "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        values);
}

void addOfficePlan(
    Db::Database &db, const QString &chart, const QStringList &ids, const QStringList &statuses)
{
    // Columns, marks and values grow in step; two fixed ones and eight pairs make 18 of each.
    QVariantList values { chart, u"office"_s };
    QString columns = u"\"Chart\", \"Reserved1\""_s;
    QString marks = u"?, ?"_s;
    for (int i = 0; i < 8; ++i) {
        columns += u", \"PlanID%1\", \"PlanStatus%1\""_s.arg(i);
        marks += u", ?, ?"_s;
        values << orNull(ids, i) << orNull(statuses, i);
    }
    db.execute(u"INSERT INTO \"tblPlan\" ("_s + columns + u") VALUES ("_s + marks + u')', values);
}

void addProgressNote(
    Db::Database &db, const QString &chart, const QString &data, const QDateTime &created)
{
    db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
               "VALUES (?, 'P', ?, ?)"_s,
        { chart, created, data });
}

Db::Recordset appointment(Db::Database &db, qint32 recordId)
{
    return db.openRecordset(u"SELECT * FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s,
        Db::RecordsetType::Snapshot, { recordId });
}

} // namespace AppointmentFixture

// Opens a connection of its own to the test's database, on the server if there is one and
// otherwise on the same SQLite file, so the hold comes from outside the session's connection.
HeldRow::HeldRow(
    PatientTestSession &test, const QString &table, const QString &keyColumn, const QVariant &key)
{
    Db::OpenOptions options;
    // Keeps waits on this connection short.
    options.lockTimeoutMs = 100;
    const TestDatabase *server = test.folder().publicServer();
    m_db = server ? server->open(options) : Db::Database::openSqlite(test.db().name(), options);
    m_held = m_db->openRecordset(u"SELECT * FROM \"%1\" WHERE \"%2\" = ?"_s.arg(table, keyColumn),
        Db::RecordsetType::Dynaset, { key });
    // The edit is left open on purpose; it is what holds the row.
    m_held.edit();
}

HeldRow::~HeldRow()
{
    // Gives up the edit without saving while the connection is still open.
    m_held.cancelUpdate();
}
