// SPDX-License-Identifier: GPL-2.0-or-later
#include "historytest.h"

#include "clinical/history/historywindows.h"
#include "patient/patientwindowregistry.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace HistoryTest {

void addPatient(Db::Database &db, const QVariant &maritalStatus)
{
    db.execute(QStringLiteral("INSERT INTO \"SG_DP\" (\"Chart\", \"First\", \"Last\", \"MARSTAT\") "
                              "VALUES (?, 'Ada', 'Lovelace', ?)"),
        { Chart, maritalStatus });
}

QVariant maritalStatus(Db::Database &db)
{
    Db::Recordset row = db.openRecordset(
        QStringLiteral("SELECT \"MARSTAT\" FROM \"SG_DP\" WHERE \"Chart\" = ?"),
        Db::RecordsetType::Snapshot, { Chart });
    return row.eof() ? QVariant() : row.value(0);
}

std::unique_ptr<PatientWindow> openHistory(const QString &key)
{
    PatientWindowRegistry registry;
    registerHistoryWindows(registry);
    std::unique_ptr<PatientWindow> window = registry.create(key);
    if (window) {
        window->load(PatientBinding { 0, Chart, QStringLiteral("Ada Lovelace") });
        window->show();
    }
    return window;
}

} // namespace HistoryTest
