// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/recordset.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class PatientTestSession;
namespace Db {
class Database;
}

// Rows of the modality catalogue, the office plans and the progress notes,
// written the way the office program and the treatment-plan window write
// them.
namespace AppointmentFixture {

// Empties the modality catalogue.
void clearModalities(Db::Database &db);
void addModality(Db::Database &db, const QString &id, const QString &description, int slot,
    const QStringList &procedures, bool inactive = false);
// A tblPlan row: ids and statuses of lines 0 to 7 (Null where not given or
// empty).
void addOfficePlan(
    Db::Database &db, const QString &chart, const QStringList &ids, const QStringList &statuses);
// A progress note (visit record of type "P") with the given data text.
void addProgressNote(
    Db::Database &db, const QString &chart, const QString &data, const QDateTime &created);
// The row of one appointment.
Db::Recordset appointment(Db::Database &db, qint32 recordId);

} // namespace AppointmentFixture

// Another workstation holding one row for an edit, as long as it lives: the
// row of `table` whose `keyColumn` is `key`.
class HeldRow
{
public:
    HeldRow(PatientTestSession &test, const QString &table, const QString &keyColumn,
        const QVariant &key);
    ~HeldRow();
    HeldRow(const HeldRow &) = delete;
    HeldRow &operator=(const HeldRow &) = delete;

private:
    std::unique_ptr<Db::Database> m_db;
    Db::Recordset m_held;
};
