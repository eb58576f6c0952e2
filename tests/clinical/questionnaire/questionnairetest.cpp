// SPDX-License-Identifier: GPL-2.0-or-later
#include "questionnairetest.h"

#include "clinical/questionnaire/questionnairewindows.h"
#include "patient/patientwindowregistry.h"
#include "platform/db/database.h"

using namespace Qt::StringLiterals;

namespace QuestionnaireTest {

// The registry lives only for this call, and the caller owns the window returned. A key the
// registry does not know gives null, which openAs passes on, so callers should check the result
// before using it.
std::unique_ptr<PatientWindow> open(const QString &key)
{
    PatientWindowRegistry registry;
    registerQuestionnaireWindows(registry);
    std::unique_ptr<PatientWindow> window = registry.create(key);
    if (!window)
        return window;
    window->load(PatientBinding { 0, Chart, u"Ada Lovelace"_s });
    window->show();
    return window;
}

void addRecord(Db::Database &db, const QString &type, const QString &data, const QDateTime &created)
{
    db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\", "
               "\"EnteredBy\") VALUES (?, ?, ?, ?, 'OLD')"_s,
        { Chart, type, created, data });
}

// The order is by RecordID, not by Created, so a record given an earlier date keeps the place its
// id gives it.
QStringList records(Db::Database &db, const QString &type)
{
    Db::Recordset rows
        = db.openRecordset(u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? "
                           "ORDER BY \"RecordID\""_s,
            Db::RecordsetType::Snapshot, { Chart, type });
    QStringList result;
    for (; !rows.eof(); rows.moveNext())
        result.append(rows.value(0).toString());
    return result;
}

// Every call inserts its items anew, so an item id shared by two sections would be inserted twice.
// All sections get ZOrder 0; only the items within a section are numbered.
void addFindings(Db::Database &db, int category, const QString &sectionId, const QString &section,
    const QList<std::pair<QString, QString>> &items)
{
    db.execute(u"INSERT INTO \"tblSGVFindingsSections\" (\"SectionID\", \"Category\", "
               "\"Description\", \"ZOrder\") VALUES (?, ?, ?, 0)"_s,
        { sectionId, category, section });
    int order = 0;
    for (const auto &[id, text] : items) {
        db.execute(u"INSERT INTO \"tblSGVFindingsItems\" (\"ItemID\", "
                   "\"BriefDescription\") VALUES (?, ?)"_s,
            { id, text });
        // The order is raised before it is stored, so three items get 1, 2 and 3 in list order.
        db.execute(u"INSERT INTO \"tblSGVFindingsRelations\" (\"SectionID\", "
                   "\"ItemID\", \"ZOrder\") VALUES (?, ?, ?)"_s,
            { sectionId, id, ++order });
    }
}

} // namespace QuestionnaireTest
