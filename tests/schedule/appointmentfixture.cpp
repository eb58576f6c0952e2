// SPDX-License-Identifier: GPL-2.0-or-later
#include "appointmentfixture.h"

#include "patienttestsession.h"
#include "platform/db/database.h"
#include "support/testdatabase.h"

namespace AppointmentFixture {

namespace {

QVariant orNull(const QStringList &values, int index)
{
    const QString value = values.value(index);
    return value.isEmpty() ? QVariant() : QVariant(value);
}

} // namespace

void clearModalities(Db::Database &db)
{
    db.execute(QStringLiteral("DELETE FROM \"tblSGVModality\""));
}

void addModality(Db::Database &db, const QString &id, const QString &description, int slot,
    const QStringList &procedures, bool inactive)
{
    QVariantList values { id, description, QStringLiteral("*PUBLIC"), inactive ? -1 : 0, slot };
    for (int k = 0; k < 8; ++k)
        values.append(orNull(procedures, k));
    db.execute(QStringLiteral("INSERT INTO \"tblSGVModality\" (\"ID\", \"Description\", \"Owner\", "
                              "\"Inactive\", \"Slot\", \"PID0\", \"PID1\", \"PID2\", \"PID3\", "
                              "\"PID4\", \"PID5\", \"PID6\", \"PID7\") "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        values);
}

void addOfficePlan(
    Db::Database &db, const QString &chart, const QStringList &ids, const QStringList &statuses)
{
    QVariantList values { chart, QStringLiteral("office") };
    QString columns = QStringLiteral("\"Chart\", \"Reserved1\"");
    QString marks = QStringLiteral("?, ?");
    for (int i = 0; i < 8; ++i) {
        columns += QStringLiteral(", \"PlanID%1\", \"PlanStatus%1\"").arg(i);
        marks += QStringLiteral(", ?, ?");
        values << orNull(ids, i) << orNull(statuses, i);
    }
    db.execute(QStringLiteral("INSERT INTO \"tblPlan\" (") + columns + QStringLiteral(") VALUES (")
            + marks + u')',
        values);
}

void addProgressNote(
    Db::Database &db, const QString &chart, const QString &data, const QDateTime &created)
{
    db.execute(QStringLiteral("INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
                              "VALUES (?, 'P', ?, ?)"),
        { chart, created, data });
}

Db::Recordset appointment(Db::Database &db, qint32 recordId)
{
    return db.openRecordset(
        QStringLiteral("SELECT * FROM \"tblAppointment\" WHERE \"RecordID\" = ?"),
        Db::RecordsetType::Snapshot, { recordId });
}

} // namespace AppointmentFixture

HeldRow::HeldRow(
    PatientTestSession &test, const QString &table, const QString &keyColumn, const QVariant &key)
{
    Db::OpenOptions options;
    options.lockTimeoutMs = 100;
    const TestDatabase *server = test.folder().publicServer();
    m_db = server ? server->open(options) : Db::Database::openSqlite(test.db().name(), options);
    m_held = m_db->openRecordset(
        QStringLiteral("SELECT * FROM \"%1\" WHERE \"%2\" = ?").arg(table, keyColumn),
        Db::RecordsetType::Dynaset, { key });
    m_held.edit();
}

HeldRow::~HeldRow()
{
    m_held.cancelUpdate();
}
