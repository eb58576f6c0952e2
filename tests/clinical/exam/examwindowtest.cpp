// SPDX-License-Identifier: GPL-2.0-or-later
#include "examwindowtest.h"

#include "clinical/exam/examwindows.h"
#include "patient/patientwindowregistry.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace ExamWindowTest {

// Opens exam windows through a registry filled by registerExamWindows, and writes and reads SG_DSD
// rows by plain SQL. A test can so lay down a chart's records before a window loads them, and look
// afterwards at what is stored without going through the window.
std::unique_ptr<PatientWindow> open(const QString &key, const QString &chart)
{
    PatientWindowRegistry registry;
    registerExamWindows(registry);
    std::unique_ptr<PatientWindow> window = registry.create(key);
    // A key the registry makes no window for gives null, which the caller has to check before
    // using it.
    if (!window)
        return window;
    window->load(PatientBinding { 0, chart, u"Ada Lovelace"_s });
    window->show();
    return window;
}

void addRecord(Db::Database &db, const QString &chart, const QString &type, const QString &data,
    const QDateTime &created)
{
    // EnteredBy is fixed to OLD, which tells these rows from those entered under other initials.
    db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\", "
               "\"EnteredBy\") VALUES (?, ?, ?, ?, 'OLD')"_s,
        { chart, type, created, data });
}

QStringList records(Db::Database &db, const QString &chart, const QString &type)
{
    Db::Recordset rows
        = db.openRecordset(u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? "
                           "ORDER BY \"RecordID\""_s,
            Db::RecordsetType::Snapshot, { chart, type });
    QStringList result;
    for (; !rows.eof(); rows.moveNext())
        result.append(rows.value(0).toString());
    return result;
}

} // namespace ExamWindowTest
