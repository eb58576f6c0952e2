// SPDX-License-Identifier: GPL-2.0-or-later
#include "generaltest.h"

#include "demographics/demographicswindows.h"
#include "patient/patientsession.h"
#include "patient/patientwindowregistry.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace GeneralTest {

namespace {

std::unique_ptr<frmPatGeneral> create()
{
    // The front desk works on 2 March 2026.
    fakeShell().deskDate = QDate(2026, 3, 2);
    PatientWindowRegistry registry;
    registerDemographicsWindows(registry);
    std::unique_ptr<PatientWindow> window = registry.create(u"General"_s);
    return std::unique_ptr<frmPatGeneral>(static_cast<frmPatGeneral *>(window.release()));
}
} // namespace

int chimes()
{
    return fakeShell().chimes;
}

void setAutoOpen(bool open)
{
    fakeShell().autoOpen = open;
}

std::unique_ptr<frmPatGeneral> openNew()
{
    patientSession().setNewPatientOpen(1);
    std::unique_ptr<frmPatGeneral> window = create();
    window->setTagKey(u"NP"_s);
    window->load(PatientBinding {});
    window->setWindowTitle(u"New Patient"_s);
    window->show();
    return window;
}

std::unique_ptr<frmPatGeneral> openExisting(const QString &chart)
{
    std::unique_ptr<frmPatGeneral> window = create();
    window->load(PatientBinding { -1, chart, u"Patient "_s + chart });
    window->show();
    return window;
}

void addPatient(Db::Database &db, const QString &chart, const QVariantMap &columns)
{
    QVariantMap row { { u"Chart"_s, chart }, { u"Status"_s, u"Active"_s }, { u"First"_s, u"Ada"_s },
        { u"Last"_s, u"Brook"_s }, { u"Type"_s, u"CASH"_s }, { u"DOC"_s, u"AQ"_s },
        { u"DOB"_s, QDateTime(QDate(1980, 5, 6), QTime(0, 0)) }, { u"Sex"_s, u"F"_s },
        { u"bHOH"_s, -1 } };
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        row.insert(it.key(), it.value());
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        names << u'"' + it.key() + u'"';
        marks << u"?"_s;
        values << it.value();
    }
    db.execute(u"INSERT INTO \"SG_DP\" ("_s + names.join(u", "_s) + u") VALUES ("_s
            + marks.join(u", "_s) + u')',
        values);
}

void fillRequired(frmPatGeneral &window, const QString &first, const QString &last)
{
    box(window, u"cFirstName"_s)->setText(first);
    box(window, u"cLastName"_s)->setText(last);
    list(window, u"cAccountType"_s)
        ->setCurrentIndex(list(window, u"cAccountType"_s)->findText(u"CASH"_s));
    list(window, u"cPID"_s)->setCurrentIndex(list(window, u"cPID"_s)->findText(u"AQ"_s));
    box(window, u"cDOB"_s)->setText(u"05-06-1980"_s);
    list(window, u"cSex"_s)->setCurrentIndex(list(window, u"cSex"_s)->findText(u"Female"_s));
}

QVariantList column(Db::Database &db, const QString &sql, const QVariantList &values)
{
    QVariantList result;
    Db::Recordset rows = db.openRecordset(sql, Db::RecordsetType::Snapshot, values);
    while (rows.hasCurrent()) {
        result << rows.value(0);
        rows.moveNext();
    }
    return result;
}

int count(Db::Database &db, const QString &table)
{
    return column(db, u"SELECT COUNT(*) FROM \""_s + table + u'"').value(0).toInt();
}

void failInsertsInto(Db::Database &db, const QString &table)
{
    if (db.engine() == Db::Engine::Sqlite) {
        db.execute(u"CREATE TRIGGER \"failInsert\" BEFORE INSERT ON \""_s + table
            + u"\" BEGIN SELECT RAISE(ABORT, 'injected failure'); END"_s);
        return;
    }
    db.execute(u"CREATE OR REPLACE FUNCTION \"failInsert\"() RETURNS trigger AS "
               u"$body$ BEGIN RAISE EXCEPTION 'injected failure'; END $body$ LANGUAGE plpgsql"_s);
    db.execute(u"CREATE TRIGGER \"failInsert\" BEFORE INSERT ON \""_s + table
        + u"\" FOR EACH ROW EXECUTE FUNCTION \"failInsert\"()"_s);
}

} // namespace GeneralTest
