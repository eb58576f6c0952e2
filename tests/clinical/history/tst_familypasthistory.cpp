// SPDX-License-Identifier: GPL-2.0-or-later
#include "historytest.h"

#include "clinical/history/frmpatientfamilyhistory.h"
#include "clinical/history/frmpatientpasthistory.h"
#include "controls/sgvcheckboxgrid.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/widgets/unboundgrid.h"
#include "support/testdatabase.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace HistoryTest;

// The family and past history windows: one record per chart, every item
// written in tag order; the family history also keeps the patient's marital
// status.
class tst_FamilyPastHistory : public QObject
{
    Q_OBJECT

private slots:
    void newFamilyRecord();
    void familyItems_data();
    void familyItems();
    void unknownMaritalStatusIsKept();
    void lostIllnessReturnsToTheCatalogue();
    void illnessTicksAreChanges();
    void maritalStatusNeedsThePatientEditRight();
    void patientDeletedElsewhereIsRefused_data();
    void patientDeletedElsewhereIsRefused();
    void pastSections_data();
    void pastSections();
    void pastSavesOneRow();
};

void tst_FamilyPastHistory::newFamilyRecord()
{
    // The session comes first, because the patient's row and the window both use its database.
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"Married"_s);
    auto window = openAs<frmPatientFamilyHistory>(u"FamilyHistory"_s);
    QVERIFY(window);
    QCOMPARE(child<QComboBox>(window.get(), u"cMarital"_s)->currentText(), u"Married"_s);
    // Married opens the field for the spouse's occupation, while the number of children stays
    // locked as long as no children are recorded.
    QVERIFY(child<QLineEdit>(window.get(), u"cSpouseOccupation"_s)->isEnabled());
    QVERIFY(!child<QSpinBox>(window.get(), u"cChildren_0"_s)->isEnabled());
    QVERIFY(!window->toolBarButton(ToolBarButton::Save)->isEnabled());
    // Untouched, nothing is written, not even the marital status.
    QVERIFY(window->Update());
    // Update still reports success here: having nothing to save is no failure.
    QVERIFY(records(test.db(), u"FMLY"_s).isEmpty());

    // A single edit is enough to write the complete record. Empty texts are stored as one blank
    // and clear boxes as 0, so each tag is present.
    child<QLineEdit>(window.get(), u"cSpouseOccupation"_s)->setText(u"Teacher"_s);
    QVERIFY(window->Update());
    QCOMPARE(records(test.db(), u"FMLY"_s),
        QStringList { u"<1:Teacher><2: ><3: ><4:0><5:0><6: ><7:0><8: ><9: ><10: >"_s });
    // Save keeps it open; a second save edits the same row.
    child<QCheckBox>(window.get(), u"cCareGiver"_s)->click();
    QVERIFY(window->Update());
    // Tag 4 turns from 0 to 1, and the list still holds a single record, so the second save did
    // not add a row.
    QCOMPARE(records(test.db(), u"FMLY"_s),
        QStringList { u"<1:Teacher><2: ><3: ><4:1><5:0><6: ><7:0><8: ><9: ><10: >"_s });
}

void tst_FamilyPastHistory::familyItems_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    QTest::newRow("children without counts read back clear")
        << u"<2: ><3: >"_s << u"<1: ><2: ><3: ><4:0><5:0><6: ><7:0><8: ><9: ><10: >"_s;
    // The stored tags are partial and out of order, with 6 before 5. They are written back
    // complete and in order with their values intact.
    QTest::newRow("counts and deaths")
        << u"<2:2><3:1><6:Grandfather, 60, stroke><5:1>"_s
        << u"<1: ><2:2><3:1><4:0><5:1><6:Grandfather, 60, stroke><7:0><8: ><9: ><10: >"_s;
    // Ticked illnesses share tag 8, each closed by a tilde.
    QTest::newRow("an illness the list lacks is kept ticked")
        << u"<8:Gout~>"_s << u"<1: ><2: ><3: ><4:0><5:0><6: ><7:0><8:Gout~><9: ><10: >"_s;
}

void tst_FamilyPastHistory::familyItems()
{
    QFETCH(QString, stored);
    QFETCH(QString, written);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db());
    // The record must be stored before the window opens, since opening is what reads it.
    addRecord(test.db(), u"FMLY"_s, stored);
    auto window = openAs<frmPatientFamilyHistory>(u"FamilyHistory"_s);
    // recordData() shows what a save would write without saving it.
    QCOMPARE(window->recordData(), written);
    // Filling in the missing tags is not an edit: opening an old record must not ask for a save.
    QVERIFY(!window->isDirty());
}

void tst_FamilyPastHistory::lostIllnessReturnsToTheCatalogue()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db());
    addRecord(test.db(), u"FMLY"_s, u"<8:Gout~>"_s);
    auto window = openAs<frmPatientFamilyHistory>(u"FamilyHistory"_s);
    // Update has not been called, so it is the opening of the window that puts the illness back
    // into the table.
    Db::Recordset rows = test.db().openRecordset(
        u"SELECT \"Type\" FROM \"tblSGVCheckList\" WHERE \"Description\" = 'Gout'"_s,
        Db::RecordsetType::Snapshot);
    QVERIFY2(!rows.eof(), "the illness is in the catalogue again");
    // The type files the illness under the family history's own list.
    QCOMPARE(rows.value(0).toString(), u"FMLY_ILLNESS"_s);
    QVERIFY(window->recordData().contains(u"<8:Gout~>"_s));
    QVERIFY(!window->isDirty());
}

void tst_FamilyPastHistory::unknownMaritalStatusIsKept()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"Partnered"_s);
    auto window = openAs<frmPatientFamilyHistory>(u"FamilyHistory"_s);
    // The stored status is not among the choices, so the box shows none of them.
    QCOMPARE(child<QComboBox>(window.get(), u"cMarital"_s)->currentIndex(), -1);
    // Changing something else forces a real save. The empty box must not overwrite the status with
    // a blank.
    child<QCheckBox>(window.get(), u"cParentsAlive"_s)->click();
    QVERIFY(window->Update());
    QCOMPARE(maritalStatus(test.db()).toString(), u"Partnered"_s);

    auto *marital = child<QComboBox>(window.get(), u"cMarital"_s);
    marital->setCurrentIndex(marital->findText(u"Widow"_s));
    // setCurrentIndex() does not emit activated(), which Qt sends for a choice made by the user,
    // so the test sends it itself.
    Q_EMIT marital->activated(marital->currentIndex());
    QVERIFY(window->Update());
    QCOMPARE(maritalStatus(test.db()).toString(), u"Widow"_s);
}

void tst_FamilyPastHistory::illnessTicksAreChanges()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"Single"_s);
    auto window = openAs<frmPatientFamilyHistory>(u"FamilyHistory"_s);
    // An illness typed into the list and ticked is an edit to save.
    UnboundGrid *grid = child<sgvCheckBoxGrid>(window.get(), u"cCheckBoxGrid"_s)->grid();
    // Column 1 of the new row takes the illness and column 0 its tick. Both go through the grid,
    // as the window has to notice the change there.
    grid->moveToAddNewRow();
    QVERIFY(grid->setCellValue(1, u"Gout"_s));
    QVERIFY(grid->setCellValue(0, true));
    QVERIFY(window->isDirty());
    QVERIFY(window->toolBarButton(ToolBarButton::Save)->isEnabled());
    QVERIFY(window->Update());
    QCOMPARE(records(test.db(), u"FMLY"_s),
        QStringList { u"<1: ><2: ><3: ><4:0><5:0><6: ><7:0><8:Gout~><9: ><10: >"_s });
}

void tst_FamilyPastHistory::maritalStatusNeedsThePatientEditRight()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"Single"_s);
    // The right is withdrawn before the window opens, so the window starts out without it.
    test.shell().allowPatientEdit = false;
    auto window = openAs<frmPatientFamilyHistory>(u"FamilyHistory"_s);
    auto *marital = child<QComboBox>(window.get(), u"cMarital"_s);
    QVERIFY(!marital->isEnabled());
    // A disabled box can still be changed from code. The status in the database must stay Single
    // even then.
    marital->setCurrentIndex(marital->findText(u"Married"_s));
    child<QCheckBox>(window.get(), u"cSimilarIllness"_s)->click();
    QVERIFY(window->Update());
    QCOMPARE(maritalStatus(test.db()).toString(), u"Single"_s);
    // The missing right holds back the marital status alone; the family history itself is saved.
    QCOMPARE(records(test.db(), u"FMLY"_s).size(), 1);
}

void tst_FamilyPastHistory::patientDeletedElsewhereIsRefused_data()
{
    // Without the right a save leaves the marital status alone, so the missing patient has to be
    // noticed in that case too.
    QTest::addColumn<bool>("editAllowed");
    QTest::newRow("with the patient edit right") << true;
    QTest::newRow("without it") << false;
}

// Another workstation deletes the patient while the window is open: the
// save is refused with a message that says so, and no record is stored for
// a chart without its patient.
void tst_FamilyPastHistory::patientDeletedElsewhereIsRefused()
{
    QFETCH(bool, editAllowed);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"Single"_s);
    test.shell().allowPatientEdit = editAllowed;
    auto window = openAs<frmPatientFamilyHistory>(u"FamilyHistory"_s);
    {
        // The second connection goes to the server if the session runs on one, and otherwise opens
        // the same SQLite file again. The braces end its life before the window saves.
        const TestDatabase *server = test.folder().publicServer();
        auto other = server ? server->open() : Db::Database::openSqlite(test.db().name());
        other->execute(u"DELETE FROM \"SG_DP\" WHERE \"Chart\" = ?"_s, { Chart });
    }
    child<QCheckBox>(window.get(), u"cSimilarIllness"_s)->click();
    // Update returns false here, so a caller can tell the refusal from a save that had nothing to
    // do.
    QVERIFY(!window->Update());
    // The whole list is compared, so a second prompt would fail the test as well.
    QCOMPARE(test.prompts(),
        QStringList { u"This patient was deleted on another workstation since you opened the "
                      "window. Your changes were not saved and are still shown."_s });
    QVERIFY(records(test.db(), u"FMLY"_s).isEmpty());
    // The window still counts as changed and the box stays ticked, so the user's input is not lost
    // with the refusal.
    QVERIFY(window->isDirty());
    QVERIFY(child<QCheckBox>(window.get(), u"cSimilarIllness"_s)->isChecked());
}

void tst_FamilyPastHistory::pastSections_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("written");
    // No tag stores the state of the section's box. It follows from the content, and one childhood
    // disease in tag 6 is enough to tick it.
    QTest::newRow("childhood diseases alone switch the illnesses on")
        << u"<6:Measles~>"_s << u"cPastIll"_s << true
        << u"<1: ><2: ><3: ><4: ><5: ><6:Measles~><7: ><8: ><9: ><10: ><11: ><12: ><13: >"_s;
    // A tag holding a single blank counts as empty, so it does not tick the box.
    QTest::newRow("an empty accident list leaves the box clear")
        << u"<2: >"_s << u"cPrevAcc"_s << false
        << u"<1: ><2: ><3: ><4: ><5: ><6: ><7: ><8: ><9: ><10: ><11: ><12: ><13: >"_s;
    // "Several Times" is one of the offered answers and is kept. "Sometimes" is not and leaves tag
    // 4 empty, and the name in tag 12 loses its outer blanks.
    QTest::newRow("a frequency of the list and one that is not")
        << u"<3:Several Times><4:Sometimes><12:  Dr. Smith  >"_s << u"cPastSurgery"_s << false
        << u"<1: ><2: ><3:Several Times><4: ><5: ><6: ><7: ><8: ><9: ><10: ><11: >"
           "<12:Dr. Smith><13: >"_s;
}

void tst_FamilyPastHistory::pastSections()
{
    QFETCH(QString, stored);
    QFETCH(QString, section);
    QFETCH(bool, on);
    QFETCH(QString, written);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // No patient is added here: this window opens and reads its record without the patient's row.
    addRecord(test.db(), u"PAST"_s, stored);
    auto window = openAs<frmPatientPastHistory>(u"PastHistory"_s);
    QCOMPARE(child<QCheckBox>(window.get(), section)->isChecked(), on);
    // The frame is found by the name of its box with "Frame" added, so the two controls have to be
    // renamed together.
    QCOMPARE(child<QGroupBox>(window.get(), section + u"Frame"_s)->isEnabled(), on);
    QCOMPARE(window->recordData(), written);
    // Opening is no edit, even in the row where trimming and the dropped frequency make the text
    // differ from what was stored.
    QVERIFY(!window->isDirty());
}

void tst_FamilyPastHistory::pastSavesOneRow()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // The chart has neither a patient row nor a record yet, so the window starts empty and its
    // first save has to create the record.
    auto window = openAs<frmPatientPastHistory>(u"PastHistory"_s);
    // The frequency offers its three answers and shows none chosen.
    const auto *frequency = child<QComboBox>(window.get(), u"cSameFreq"_s);
    // The answers are gathered into a list so that their number and order are checked along with
    // their texts.
    QStringList answers;
    for (int i = 0; i < frequency->count(); ++i)
        answers.append(frequency->itemText(i));
    QCOMPARE(answers, QStringList({ u"Once"_s, u"Several Times"_s, u"Recurs periodically"_s }));
    // An empty choice must show as no choice, or a save would record an answer nobody gave.
    QCOMPARE(frequency->currentIndex(), -1);
    QVERIFY(!child<QGroupBox>(window.get(), u"cPastSurgeryFrame"_s)->isEnabled());
    // click() goes through the box's signals as a user's click does, and these unlock the frame.
    child<QCheckBox>(window.get(), u"cPastSurgery"_s)->click();
    QVERIFY(child<QGroupBox>(window.get(), u"cPastSurgeryFrame"_s)->isEnabled());
    // Undo clears the box and the section again.
    window->toolBarButton(ToolBarButton::Undo)->click();
    QVERIFY(!child<QCheckBox>(window.get(), u"cPastSurgery"_s)->isChecked());
    QVERIFY(!child<QGroupBox>(window.get(), u"cPastSurgeryFrame"_s)->isEnabled());
    // Undo has to reset the changed state as well as the controls.
    QVERIFY(!window->isDirty());

    // The two names are saved one after the other, tag 13 first and then tag 12. A single record
    // holding both shows that the second save edited the row and kept the earlier value.
    child<QLineEdit>(window.get(), u"cChiropractor"_s)->setText(u"Dr. Palmer"_s);
    QVERIFY(window->Update());
    child<QLineEdit>(window.get(), u"cPhysician"_s)->setText(u"Dr. Jones"_s);
    QVERIFY(window->Update());
    QCOMPARE(records(test.db(), u"PAST"_s),
        QStringList { u"<1: ><2: ><3: ><4: ><5: ><6: ><7: ><8: ><9: ><10: ><11: >"
                      "<12:Dr. Jones><13:Dr. Palmer>"_s });
}

// The windows are widgets and need a full application object, which this macro creates.
QTEST_MAIN(tst_FamilyPastHistory)
#include "tst_familypasthistory.moc"
