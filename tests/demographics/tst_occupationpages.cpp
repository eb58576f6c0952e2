// SPDX-License-Identifier: GPL-2.0-or-later
#include "pagestest.h"

#include "core/datasession.h"
#include "core/msgbox.h"
#include "demographics/attorneypage.h"
#include "demographics/catalogueentry.h"
#include "demographics/occupationpage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString Chart = u"2026-00001"_s;

QString text(QWidget &page, const QString &name)
{
    if (auto *plain = page.findChild<QPlainTextEdit *>(name))
        return plain->toPlainText();
    return child<QLineEdit>(page, name)->text();
}

} // namespace

class tst_OccupationPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void idFromDisplayText_data();
    void idFromDisplayText();
    void roundTrip();
    void uncheckedFrameSavesClearedColumns();
    void catalogueRowDisplay();
    void storedChoiceOutsideCatalogueIsKept_data();
    void storedChoiceOutsideCatalogueIsKept();
    void catalogueChoice();
    void newPatientDefaults();

private:
    void addCatalogues(PagesTestSession &session);
};

void tst_OccupationPages::addCatalogues(PagesTestSession &session)
{
    session.insert(u"tblEmployer"_s,
        { { u"ID"_s, u"E1"_s }, { u"Status"_s, u"Active"_s }, { u"Employer"_s, u"Acme (North)"_s },
            { u"Contact"_s, u"Pat Boss"_s }, { u"Address"_s, u"1 Main St"_s },
            { u"City"_s, u"Springfield"_s }, { u"State"_s, u"IL"_s }, { u"Zip"_s, u"62701"_s },
            { u"Phone"_s, u"2175551234"_s } });
    session.insert(u"tblEmployer"_s, { { u"ID"_s, u"E2"_s }, { u"Status"_s, u"Active"_s } });
    session.insert(u"tblEmployer"_s,
        { { u"ID"_s, u"E9"_s }, { u"Status"_s, u"Inactive"_s }, { u"Employer"_s, u"Gone Co"_s } });
    session.insert(u"tblAttorney"_s,
        { { u"ID"_s, u"A1"_s }, { u"Status"_s, u"Active"_s }, { u"Name"_s, u"Lee Law"_s },
            { u"Contact"_s, u"Jo Clerk"_s }, { u"Fax"_s, u"5551234"_s },
            { u"Remarks"_s, u"Prefers fax"_s } });
    session.data().gEmployerRS.requery();
    session.data().gAttorneyRS.requery();
}

void tst_OccupationPages::idFromDisplayText_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("id");
    QTest::newRow("name and id") << u"Acme (E1)"_s << u"E1"_s;
    QTest::newRow("only the id") << u"(E1)"_s << u"E1"_s;
    QTest::newRow("parentheses in the name") << u"Acme (North) (E1)"_s << u"E1"_s;
    QTest::newRow("initial text") << u"Employer"_s << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("closing before opening") << u"x) (y"_s << QString();
}

void tst_OccupationPages::idFromDisplayText()
{
    QFETCH(QString, display);
    QFETCH(QString, id);
    QCOMPARE(CatalogueText::idOf(display), id);
}

void tst_OccupationPages::roundTrip()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    addCatalogues(session);
    session.addPatient(Chart,
        { { u"Employed"_s, 1 }, { u"EmpID"_s, u"E1"_s }, { u"EmpDesc"_s, u"Welder"_s },
            { u"EmpStatus"_s, 1 }, { u"School"_s, -1 }, { u"SchoolName"_s, u"Night School"_s },
            { u"SchoolStatus"_s, 1 }, { u"Attorney"_s, 1 }, { u"AttyID"_s, u"A1"_s } });

    OccupationPage occupation(session.window);
    AttorneyPage attorney(session.window);
    Db::Recordset row = session.openRow(u"qryPatientPersonal"_s, Chart);
    occupation.clearFields();
    occupation.load(row);
    attorney.load(row);
    QCOMPARE(text(occupation, u"cEmployer"_s), u"Acme (North) (E1)"_s);
    QVERIFY(child<QRadioButton>(occupation, u"cEmpStatus_1"_s)->isChecked());
    QVERIFY(child<QGroupBox>(occupation, u"cEmpFrame_1"_s)->isEnabled());
    QCOMPARE(text(attorney, u"cAttorney"_s), u"Lee Law (A1)"_s);

    // Saving what was loaded writes every column back unchanged.
    PagesTestSession::saveRow(row, [&](Db::Recordset &r) {
        occupation.save(r);
        attorney.save(r);
    });
    Db::Recordset again = session.openRow(u"qryPatientPersonal"_s, Chart);
    QCOMPARE(again.value(u"Employed"_s).toInt(), 1);
    QCOMPARE(again.value(u"EmpID"_s).toString(), u"E1"_s);
    QCOMPARE(again.value(u"EmpDesc"_s).toString(), u"Welder"_s);
    QCOMPARE(again.value(u"EmpStatus"_s).toInt(), 1);
    QCOMPARE(again.value(u"School"_s).toInt(), 1);
    QCOMPARE(again.value(u"SchoolName"_s).toString(), u"Night School"_s);
    QCOMPARE(again.value(u"SchoolStatus"_s).toInt(), 1);
    QCOMPARE(again.value(u"Attorney"_s).toInt(), 1);
    QCOMPARE(again.value(u"AttyID"_s).toString(), u"A1"_s);
}

void tst_OccupationPages::uncheckedFrameSavesClearedColumns()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    addCatalogues(session);
    // Not employed, yet an employer on file: shown, and dropped by the save.
    session.addPatient(Chart,
        { { u"Employed"_s, 0 }, { u"EmpID"_s, u"E1"_s }, { u"EmpDesc"_s, u"Welder"_s },
            { u"EmpStatus"_s, 1 }, { u"Attorney"_s, 1 }, { u"AttyID"_s, u"A1"_s } });
    OccupationPage occupation(session.window);
    AttorneyPage attorney(session.window);
    Db::Recordset row = session.openRow(u"qryPatientPersonal"_s, Chart);
    occupation.load(row);
    attorney.load(row);
    QVERIFY(!child<QGroupBox>(occupation, u"cEmpFrame_0"_s)->isEnabled());
    QCOMPARE(text(occupation, u"cEmployer"_s), u"Acme (North) (E1)"_s);

    child<QCheckBox>(attorney, u"cEmpType_2"_s)->setChecked(false);
    QVERIFY(!child<QGroupBox>(attorney, u"cEmpFrame_2"_s)->isEnabled());
    PagesTestSession::saveRow(row, [&](Db::Recordset &r) {
        occupation.save(r);
        attorney.save(r);
    });
    // The boxes keep their text on screen; the columns are cleared.
    QCOMPARE(text(attorney, u"cAttorney"_s), u"Lee Law (A1)"_s);
    Db::Recordset again = session.openRow(u"qryPatientPersonal"_s, Chart);
    QCOMPARE(again.value(u"Employed"_s).toInt(), 0);
    QCOMPARE(again.value(u"EmpID"_s).toString(), QString());
    QCOMPARE(again.value(u"EmpDesc"_s).toString(), QString());
    QCOMPARE(again.value(u"EmpStatus"_s).toInt(), 0);
    QCOMPARE(again.value(u"Attorney"_s).toInt(), 0);
    QCOMPARE(again.value(u"AttyID"_s).toString(), QString());
}

void tst_OccupationPages::catalogueRowDisplay()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    addCatalogues(session);
    session.addPatient(Chart,
        { { u"Employed"_s, 1 }, { u"EmpID"_s, u"E2"_s }, { u"Attorney"_s, 1 },
            { u"AttyID"_s, u"A1"_s } });
    session.addPatient(u"2026-00002"_s, { { u"Employed"_s, 1 }, { u"EmpID"_s, u"E1"_s } });
    OccupationPage occupation(session.window);
    AttorneyPage attorney(session.window);

    // A catalogue row without a name shows its id alone, which the save reads back.
    Db::Recordset row = session.openRow(u"qryPatientPersonal"_s, Chart);
    occupation.load(row);
    attorney.load(row);
    QCOMPARE(text(occupation, u"cEmployer"_s), u"(E2)"_s);
    // The attorney's contact and remarks show on load; a seven-digit fax as stored.
    QCOMPARE(text(attorney, u"cAttyStatic_6"_s), u"Jo Clerk"_s);
    QCOMPARE(text(attorney, u"cAttyRemarks"_s), u"Prefers fax"_s);
    QCOMPARE(text(attorney, u"cAttyStatic_5"_s), u"5551234"_s);

    // A ten-digit phone is formatted; the employer's contact is not shown on load.
    Db::Recordset other = session.openRow(u"qryPatientPersonal"_s, u"2026-00002"_s);
    occupation.load(other);
    QCOMPARE(text(occupation, u"cEmpStatic_4"_s), u"(217) 555-1234"_s);
    QCOMPARE(text(occupation, u"cEmpStatic_0"_s), u"1 Main St"_s);
    QCOMPARE(text(occupation, u"cEmpStatic_6"_s), QString());
}

void tst_OccupationPages::storedChoiceOutsideCatalogueIsKept_data()
{
    QTest::addColumn<QString>("storedId");
    QTest::addColumn<QString>("shown");
    QTest::newRow("inactive employer") << u"E9"_s << u"Gone Co (E9)"_s;
    QTest::newRow("id no longer in the catalogue") << u"E404"_s << u"(E404)"_s;
}

void tst_OccupationPages::storedChoiceOutsideCatalogueIsKept()
{
    QFETCH(QString, storedId);
    QFETCH(QString, shown);
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    addCatalogues(session);
    session.addPatient(Chart, { { u"Employed"_s, 1 }, { u"EmpID"_s, storedId } });
    OccupationPage occupation(session.window);
    Db::Recordset row = session.openRow(u"qryPatientPersonal"_s, Chart);
    occupation.load(row);
    QCOMPARE(text(occupation, u"cEmployer"_s), shown);
    QVERIFY(!child<QLineEdit>(occupation, u"cEmployer"_s)->toolTip().isEmpty());

    PagesTestSession::saveRow(row, [&](Db::Recordset &r) { occupation.save(r); });
    QCOMPARE(
        session.openRow(u"qryPatientPersonal"_s, Chart).value(u"EmpID"_s).toString(), storedId);
}

void tst_OccupationPages::catalogueChoice()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    OccupationPage occupation(session.window);
    AttorneyPage attorney(session.window);
    occupation.clearFields();
    child<QCheckBox>(attorney, u"cEmpType_2"_s)->setChecked(true);

    // Leaving the browser without a choice changes nothing.
    session.window.shell.picked = { { u"ID"_s, u"E7"_s } };
    const int marks = session.window.dirtyMarks;
    child<QPushButton>(occupation, u"cCatalogCmd_0"_s)->click();
    QCOMPARE(text(occupation, u"cEmployer"_s), QString());
    QCOMPARE(session.window.dirtyMarks, marks);

    session.window.shell.picked
        = { { u"ID"_s, u"A7"_s }, { u"Name"_s, u"Ray Counsel"_s }, { u"Phone"_s, u"2175559876"_s },
              { u"Contact"_s, u"Desk"_s }, { u"Remarks"_s, u"Call first"_s } };
    child<QPushButton>(attorney, u"cCatalogCmd_1"_s)->click();
    QCOMPARE(session.window.shell.browsed, (QList<int> { 3, 1 }));
    QCOMPARE(text(attorney, u"cAttorney"_s), u"Ray Counsel (A7)"_s);
    // The browser's values show as it gives them.
    QCOMPARE(text(attorney, u"cAttyStatic_4"_s), u"2175559876"_s);
    QCOMPARE(text(attorney, u"cAttyStatic_6"_s), u"Desk"_s);
    QCOMPARE(text(attorney, u"cAttyRemarks"_s), u"Call first"_s);
    QVERIFY(session.window.dirtyMarks > marks);

    // A browser that fails is told in the page's words; the choice stays.
    session.window.shell.failure = SpinologError(3078, u"Cannot find the input table."_s);
    child<QPushButton>(attorney, u"cCatalogCmd_1"_s)->click();
    QCOMPARE(text(attorney, u"cAttorney"_s), u"Ray Counsel (A7)"_s);
    QVERIFY(!session.prompts().isEmpty());
    QCOMPARE(session.prompts().constLast(),
        operationFailedText(
            u"Unable to display catalog."_s, 3078, u"Cannot find the input table."_s));
}

void tst_OccupationPages::newPatientDefaults()
{
    PagesTestSession session;
    PATIENT_REQUIRE_SESSION(session);
    OccupationPage occupation(session.window);
    AttorneyPage attorney(session.window);
    occupation.clearFields();
    attorney.clearFields();
    Db::Recordset row = session.openRow(u"qryPatientPersonal"_s, QString());
    row.addNew();
    row.setValue(u"Chart"_s, Chart);
    occupation.save(row);
    attorney.save(row);
    row.update();
    Db::Recordset saved = session.openRow(u"qryPatientPersonal"_s, Chart);
    QCOMPARE(saved.value(u"Employed"_s).toInt(), 1);
    QCOMPARE(saved.value(u"EmpID"_s).toString(), QString());
    QVERIFY(!saved.isNull(u"EmpDesc"_s));
    QCOMPARE(saved.value(u"EmpStatus"_s).toInt(), 0);
    QCOMPARE(saved.value(u"School"_s).toInt(), 0);
    QCOMPARE(saved.value(u"Attorney"_s).toInt(), 0);
    QCOMPARE(saved.value(u"AttyID"_s).toString(), QString());
}

QTEST_MAIN(tst_OccupationPages)
#include "tst_occupationpages.moc"
