// SPDX-License-Identifier: GPL-2.0-or-later
#include "historytest.h"

#include "clinical/history/historywindows.h"
#include "patient/patientwindowregistry.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace HistoryTest {

void addPatient(Db::Database &db, const QVariant &maritalStatus)
{
    db.execute(u"INSERT INTO \"SG_DP\" (\"Chart\", \"First\", \"Last\", \"MARSTAT\") "
               "VALUES (?, 'Ada', 'Lovelace', ?)"_s,
        { Chart, maritalStatus });
}

QVariant maritalStatus(Db::Database &db)
{
    Db::Recordset row = db.openRecordset(u"SELECT \"MARSTAT\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s,
        Db::RecordsetType::Snapshot, { Chart });
    // A chart without a row gives an invalid value, so no field is read past the end of the
    // recordset.
    return row.eof() ? QVariant() : row.value(0);
}

std::unique_ptr<PatientWindow> openHistory(const QString &key)
{
    // The registry is needed just to create the window. The caller owns the result, which lives on
    // after the registry is gone.
    PatientWindowRegistry registry;
    registerHistoryWindows(registry);
    std::unique_ptr<PatientWindow> window = registry.create(key);
    // An empty result is passed on for the caller to check. The chart is loaded before the window
    // is shown.
    if (window) {
        window->load(PatientBinding { 0, Chart, u"Ada Lovelace"_s });
        window->show();
    }
    return window;
}

} // namespace HistoryTest
