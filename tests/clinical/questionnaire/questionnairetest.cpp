// SPDX-License-Identifier: GPL-2.0-or-later
#include "questionnairetest.h"

#include "clinical/questionnaire/questionnairewindows.h"
#include "patient/patientwindowregistry.h"
#include "platform/db/database.h"

namespace QuestionnaireTest {

std::unique_ptr<PatientWindow> open(const QString &key)
{
    PatientWindowRegistry registry;
    registerQuestionnaireWindows(registry);
    std::unique_ptr<PatientWindow> window = registry.create(key);
    if (!window)
        return window;
    window->load(PatientBinding { 0, Chart, QStringLiteral("Ada Lovelace") });
    window->show();
    return window;
}

void addRecord(Db::Database &db, const QString &type, const QString &data, const QDateTime &created)
{
    db.execute(QStringLiteral("INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\", "
                              "\"EnteredBy\") VALUES (?, ?, ?, ?, 'OLD')"),
        { Chart, type, created, data });
}

QStringList records(Db::Database &db, const QString &type)
{
    Db::Recordset rows = db.openRecordset(
        QStringLiteral("SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? "
                       "ORDER BY \"RecordID\""),
        Db::RecordsetType::Snapshot, { Chart, type });
    QStringList result;
    for (; !rows.eof(); rows.moveNext())
        result.append(rows.value(0).toString());
    return result;
}

void addFindings(Db::Database &db, int category, const QString &sectionId, const QString &section,
    const QList<std::pair<QString, QString>> &items)
{
    db.execute(
        QStringLiteral("INSERT INTO \"tblSGVFindingsSections\" (\"SectionID\", \"Category\", "
                       "\"Description\", \"ZOrder\") VALUES (?, ?, ?, 0)"),
        { sectionId, category, section });
    int order = 0;
    for (const auto &[id, text] : items) {
        db.execute(QStringLiteral("INSERT INTO \"tblSGVFindingsItems\" (\"ItemID\", "
                                  "\"BriefDescription\") VALUES (?, ?)"),
            { id, text });
        db.execute(QStringLiteral("INSERT INTO \"tblSGVFindingsRelations\" (\"SectionID\", "
                                  "\"ItemID\", \"ZOrder\") VALUES (?, ?, ?)"),
            { sectionId, id, ++order });
    }
}

} // namespace QuestionnaireTest
