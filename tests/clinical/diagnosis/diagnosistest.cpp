// SPDX-License-Identifier: GPL-2.0-or-later
#include "diagnosistest.h"

#include "clinical/diagnosis/diagnosiswindows.h"
#include "clinical/diagnosis/frmpatdx.h"
#include "patient/patientwindowregistry.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace DiagnosisTest {

// Prepares the surroundings of the diagnosis and plan tests and reads back what they stored. The
// clock, the chime count and the grid menu origins all live in the one object fakeShell() returns,
// so what a window does there is visible to the test. The catalogue functions replace rows in the
// database they are given, open() builds and loads a window, and column() fetches stored values.
QDateTime frontDeskNow()
{
    return fakeShell().frontDeskNow();
}

void setFrontDeskNow(const QDateTime &moment)
{
    fakeShell().deskNow = moment;
}

int chimes()
{
    return fakeShell().chimes;
}

// The pointers are guarded, so an entry turns null once its widget has been destroyed, for example
// with its window.
QList<QPointer<QWidget>> gridMenuOrigins()
{
    return fakeShell().gridMenuOrigins;
}

void addCatalogue(Db::Database &db)
{
    // The relation rows go first, so that none is left behind naming a pattern or diagnosis
    // already removed.
    db.execute(u"DELETE FROM \"tblDXPatternRelation\""_s);
    db.execute(u"DELETE FROM \"tblDXPattern\""_s);
    db.execute(u"DELETE FROM \"tblDiagnosis\""_s);
    // The gaps are part of the data: TST2 has no narrative, and TST4 has an ICD but no text at
    // all.
    db.execute(
        u"INSERT INTO \"tblDiagnosis\" (\"ID\", \"ICD\", \"Brief\", \"Full\", \"Narrative\", "
        "\"Status\") VALUES "
        "('TST1', 'T01.1', 'Neck pain', 'Pain in the neck', 'The neck hurts.', 'Active'), "
        "('TST2', 'T02.2', 'Back pain', 'Pain in the back', NULL, 'Active'), "
        "('TST3', 'T03.3', 'Old code', 'A retired code', NULL, 'Inactive'), "
        "('TST4', 'T04.4', NULL, NULL, NULL, 'Active')"_s);
}

void addPlanCatalogues(Db::Database &db)
{
    for (const char *table :
        { "tblSGVCareStatus", "tblSGVVisitStatus", "tblSGVModality", "tblSGVRegion" })
        db.execute(u"DELETE FROM \"%1\""_s.arg(QLatin1StringView(table)));
    db.execute(u"INSERT INTO \"tblSGVCareStatus\" (\"ID\", \"Description\", "
               "\"Owner\", \"ZOrder\") VALUES ('CS1', 'Acute', '*PUBLIC', 1)"_s);
    db.execute(
        u"INSERT INTO \"tblSGVVisitStatus\" (\"ID\", \"Description\", \"Owner\", \"ZOrder\") "
        "VALUES ('V1', 'Routine visit', '*PUBLIC', 1), ('V2', 'Re-examination', '*PUBLIC', 2)"_s);
    // MU is active but belongs to PLD instead of *PUBLIC, so the list also holds a modality with
    // an owner of its own.
    db.execute(u"INSERT INTO \"tblSGVModality\" (\"ID\", \"Description\", \"Owner\", \"Inactive\", "
               "\"ZOrder\") VALUES ('M1', 'Spinal manipulation', '*PUBLIC', 0, 1), "
               "('M2', 'Moist heat', '*PUBLIC', 0, 2), ('M9', 'Retired', '*PUBLIC', 1, 3), "
               "('MU', 'Mine only', 'PLD', 0, 4)"_s);
    db.execute(
        u"INSERT INTO \"tblSGVRegion\" (\"ID\", \"Description\", \"Owner\", \"ZOrder\") VALUES "
        "('R1', 'Cervical', '*PUBLIC', 1), ('R2', 'Thoracic', '*PUBLIC', 2), "
        "('R3', 'Lumbar', '*PUBLIC', 3)"_s);
}

std::unique_ptr<PatientWindow> open(const QString &key)
{
    // The registry lives only for this call, while the window it creates is handed to the caller
    // and outlives it.
    PatientWindowRegistry registry;
    registerDiagnosisWindows(registry);
    std::unique_ptr<PatientWindow> window = registry.create(key);
    // With no window for the key, the null pointer is returned before anything is loaded or shown.
    if (!window)
        return window;
    window->load(PatientBinding { 0, Chart, u"Ada Lovelace"_s });
    window->show();
    return window;
}

std::unique_ptr<frmPatDX> openDiagnosis()
{
    std::unique_ptr<frmPatDX> window = openAs<frmPatDX>(u"Diagnosis"_s);
    window->activateWindow();
    // The result is dropped on purpose: a window that does not become active in time is still
    // returned, and no failure is reported here.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
    return window;
}

QVariantList column(Db::Database &db, const QString &sql, const QVariantList &values)
{
    // A statement that finds no rows gives an empty list.
    Db::Recordset rows = db.openRecordset(sql, Db::RecordsetType::Snapshot, values);
    QVariantList result;
    for (; !rows.eof(); rows.moveNext())
        result.append(rows.value(0));
    return result;
}

} // namespace DiagnosisTest
