// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"
#include "scriptedsoaphost.h"
#include "soapnotewindow.h"

#include "soap/frmpatientsoapnotes.h"
#include "soap/noteeditor.h"
#include "soap/soapwindows.h"

#include "patient/clspatient.h"
#include "patient/patientwindowregistry.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/spell/spellchecker.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

using namespace Qt::StringLiterals;

// The SOAP note window: generating the current note, storing it with its
// date, category and visit type, the check-out that follows, the pages'
// tool bar and closing with unsaved changes.
class tst_frmPatientSOAPNotes : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Clock::reset(); }
    void generateWritesTheNote_data();
    void generateWritesTheNote();
    void choicesAndOptionsReachTheWriters();
    void generatingOverUnsavedTextAsksFirst();
    void noNoteWhenAnotherWindowCannotSave();
    void diagnosisChoicesExcludeEachOther();
    void saveStoresTheNote_data();
    void saveStoresTheNote();
    void nothingToStore_data();
    void nothingToStore();
    void failedSaveKeepsTheNote();
    void pagesSetTheToolBar();
    void closingAsksAndMarksTheCheckOut();
};

namespace {

using SoapTest::Chart;
using SoapTest::NoteWindow;

// A writer that states the request it was given.
class RequestWriter : public NoteWriter
{
public:
    QString typeCode() const override { return u"TESTREQ"_s; }
    NoteSection section() const override { return NoteSection::Plan; }
    QStringList write(NoteContext &context) const override
    {
        const NoteRequest &r = context.request();
        return { u"chart %1 exams %2 rom %3 dx %4 force %5 gphy %6 lrb %7 custom %8 nps %9"_s
                     .arg(r.patientKey)
                     .arg(int(r.suppressExams))
                     .arg(int(r.suppressROM))
                     .arg(int(r.suppressDx))
                     .arg(int(r.forceDx))
                     .arg(int(r.suppressGPHY))
                     .arg(r.toneLRB.toString(), r.customDx.toString(), r.npsInteger.toString()) };
    }
};


QDateTime may3(int hour, int minute)
{
    return QDateTime(QDate(2004, 5, 3), QTime(hour, minute));
}

} // namespace

void tst_frmPatientSOAPNotes::generateWritesTheNote_data()
{
    QTest::addColumn<QString>("initials");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("ending");
    QTest::newRow("no initials") << QString() << 0 << u"visit."_s;
    QTest::newRow("initials after two line breaks") << u"AB"_s << 0 << u"visit.\n\nAB"_s;
    QTest::newRow("from the Prior page") << QString() << 1 << u"visit."_s;
}

void tst_frmPatientSOAPNotes::generateWritesTheNote()
{
    QFETCH(QString, initials);
    QFETCH(int, page);
    QFETCH(QString, ending);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    notes.control<QComboBox>(u"cInitial"_s)->setCurrentText(initials);
    notes.control<QTabWidget>(u"cTab"_s)->setCurrentIndex(page);
    QVERIFY(!notes.window->isDirty());

    notes.window->GenerateSOAPNote();
    QCOMPARE(notes.current()->toPlainText(), u"No findings were recorded for this "_s + ending);
    QCOMPARE(notes.host->log, QStringList { u"SaveAndCloseOtherPatientForms "_s + Chart });
    QVERIFY(notes.window->isDirty());
    QVERIFY(notes.current()->isVisible() || page != 0);
    // The spelling knows the patient's own words.
    QVERIFY(notes.window->spellChecker()->sessionWords().contains(u"ostrander"_s));
    // A second note replaces the first; the note stays unsaved.
    test.boxes().answer(MsgBoxAnswer::Yes);
    notes.window->GenerateSOAPNote();
    QCOMPARE(notes.current()->toPlainText(), u"No findings were recorded for this "_s + ending);
    QVERIFY(notes.window->isDirty());
}

void tst_frmPatientSOAPNotes::choicesAndOptionsReachTheWriters()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    notes.host->noteWriters().registerWriter(std::make_unique<RequestWriter>());
    notes.host->options.insert(SoapNoteHost::TONELRB, u"False"_s);
    notes.host->options.insert(SoapNoteHost::CUSTOMDX, u"-1"_s);
    notes.control<QCheckBox>(u"cSuppressROM"_s)->setChecked(true);
    notes.control<QCheckBox>(u"cForceDX"_s)->setChecked(true);
    notes.control<QCheckBox>(u"cSuppressGPHY"_s)->setChecked(true);
    // A grey box counts as clear.
    notes.control<QCheckBox>(u"cSuppressON"_s)->setCheckState(Qt::PartiallyChecked);

    notes.window->GenerateSOAPNote();
    QCOMPARE(notes.current()->toPlainText(),
        u"PLAN:\nchart 2024-00001 exams 0 rom 1 dx 0 force 1 gphy 1 lrb False custom -1 nps true"_s);
}

void tst_frmPatientSOAPNotes::generatingOverUnsavedTextAsksFirst()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    notes.type(u"Patient reports relief"_s);
    QVERIFY(notes.window->isDirty());

    test.boxes().answer(MsgBoxAnswer::No);
    notes.window->GenerateSOAPNote();
    QCOMPARE(test.prompts(),
        QStringList { u"The current note has not been saved.  Replace it with a new note?"_s });
    QCOMPARE(notes.current()->toPlainText(), u"Patient reports relief"_s);
    QVERIFY(notes.host->log.isEmpty());

    test.boxes().answer(MsgBoxAnswer::Yes);
    notes.window->GenerateSOAPNote();
    QCOMPARE(notes.current()->toPlainText(), u"No findings were recorded for this visit."_s);
}

void tst_frmPatientSOAPNotes::noNoteWhenAnotherWindowCannotSave()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    notes.host->othersSave = false;
    notes.window->GenerateSOAPNote();
    QVERIFY(notes.current()->toPlainText().isEmpty());
    QVERIFY(!notes.window->isDirty());
}

void tst_frmPatientSOAPNotes::diagnosisChoicesExcludeEachOther()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    QCheckBox *force = notes.control<QCheckBox>(u"cForceDX"_s);
    QCheckBox *suppress = notes.control<QCheckBox>(u"cSuppressDx"_s);
    suppress->click();
    QVERIFY(suppress->isChecked());
    force->click();
    QVERIFY(force->isChecked());
    QVERIFY(!suppress->isChecked());
    suppress->click();
    QVERIFY(suppress->isChecked());
    QVERIFY(!force->isChecked());
    // Clearing one changes nothing else.
    suppress->click();
    QVERIFY(!suppress->isChecked());
    QVERIFY(!force->isChecked());
}

void tst_frmPatientSOAPNotes::saveStoresTheNote_data()
{
    QTest::addColumn<bool>("suppressVisit");
    QTest::addColumn<QString>("visitType");
    QTest::addColumn<int>("checkOutBefore");
    QTest::addColumn<int>("checkOutAfter");
    QTest::newRow("counts as a visit, no check-out") << false << u"CV"_s << 0 << 0;
    QTest::newRow("counter suppressed, check-out started") << true << u"NV"_s << 1 << 2;
    QTest::newRow("check-out already has its note") << false << u"CV"_s << 2 << 2;
}

void tst_frmPatientSOAPNotes::saveStoresTheNote()
{
    QFETCH(bool, suppressVisit);
    QFETCH(QString, visitType);
    QFETCH(int, checkOutBefore);
    QFETCH(int, checkOutAfter);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const Clock::Override clock(QDateTime(QDate(2026, 12, 14), QTime(16, 5, 30)));
    for (const QDateTime &taken : { may3(10, 15), may3(10, 16) })
        test.db().execute(u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\") VALUES (?, ?)"_s,
            { Chart, taken });
    NoteWindow notes(test);
    notes.entry().CheckOutState = qint16(checkOutBefore);
    notes.control<QDateEdit>(u"cNoteDate"_s)->setDate(QDate(2004, 5, 3));
    notes.control<QTimeEdit>(u"cNoteTime"_s)->setTime(QTime(10, 15));
    notes.control<QComboBox>(u"cCategory"_s)->setCurrentText(u"Re-exam"_s);
    notes.control<QCheckBox>(u"cSuppressVisit"_s)->setChecked(suppressVisit);
    notes.control<QCheckBox>(u"cSuppressON"_s)->setChecked(true);
    notes.window->GenerateSOAPNote();
    notes.type(u" Improving."_s);
    const QByteArray rtf = notes.current()->GetContent();
    QVERIFY(notes.button(0)->isEnabled());

    notes.button(0)->click();

    QVERIFY2(test.prompts().isEmpty(), qPrintable(test.prompts().join(u'\n')));
    Db::Recordset row = test.db().openRecordset(
        u"SELECT * FROM \"SG_DSIRTF\" WHERE \"Chart\" = ? AND \"NoteDate\" = ?"_s,
        Db::RecordsetType::Snapshot, { Chart, may3(10, 17) });
    QVERIFY2(!row.eof(), "stored at the first free minute");
    QCOMPARE(row.value(u"Category"_s).toString(), u"Re-exam"_s);
    QCOMPARE(row.value(u"VisitType"_s).toString(), visitType);
    QCOMPARE(row.value(u"EnteredBy"_s).toString(), u"PLD"_s);
    const QByteArray stored = row.value(u"binNote"_s).toByteArray();
    QCOMPARE(stored.size(), rtf.size() + 1);
    QCOMPARE(stored.back(), '\0');
    QCOMPARE(stored.left(rtf.size()), rtf);
    QCOMPARE(notes.host->converter.handed, QList<QByteArray> { stored });
    QCOMPARE(int(notes.entry().CheckOutState), checkOutAfter);

    // The New page starts again: empty, "ROV", now, counted; other choices kept.
    QVERIFY(notes.current()->toPlainText().isEmpty());
    QVERIFY(!notes.window->isDirty());
    QVERIFY(!notes.button(0)->isEnabled());
    QCOMPARE(notes.control<QComboBox>(u"cCategory"_s)->currentText(), u"ROV"_s);
    QCOMPARE(notes.control<QDateEdit>(u"cNoteDate"_s)->date(), QDate(2026, 12, 14));
    QCOMPARE(notes.control<QTimeEdit>(u"cNoteTime"_s)->time(), QTime(16, 5));
    QVERIFY(!notes.control<QCheckBox>(u"cSuppressVisit"_s)->isChecked());
    QVERIFY(notes.control<QCheckBox>(u"cSuppressON"_s)->isChecked());
    QVERIFY(!notes.window->previousNotesLoaded());
}

void tst_frmPatientSOAPNotes::nothingToStore_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<int>("stored");
    QTest::newRow("clean note") << QString() << false << QStringList {} << 0;
    QTest::newRow("blanks only") << u"   "_s << false << QStringList { u"Can't save blank note."_s }
                                 << 0;
    QTest::newRow("line breaks are text") << u"\n\n"_s << false << QStringList {} << 1;
    QTest::newRow("refused by the converter")
        << u"Adjusted C5."_s << true << QStringList { u"Error streaming note to PWI format"_s }
        << 0;
}

void tst_frmPatientSOAPNotes::nothingToStore()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QStringList, prompts);
    QFETCH(int, stored);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    if (!typed.isEmpty()) {
        notes.current()->InsertText(typed);
        notes.window->markDirty();
    }
    notes.host->converter.accept = !refused;
    const bool wasDirty = notes.window->isDirty();

    const bool saved = notes.window->UpdateCurrent(false);
    QCOMPARE(test.prompts(), prompts);
    QCOMPARE(notes.storedNotes(), stored);
    QCOMPARE(saved, prompts.isEmpty());
    // Whatever was not stored stays in the editor, unsaved.
    QCOMPARE(notes.window->isDirty(), wasDirty && stored == 0);
    QVERIFY(notes.window->isVisible());
}

void tst_frmPatientSOAPNotes::failedSaveKeepsTheNote()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    if (test.db().engine() != Db::Engine::Sqlite)
        QSKIP("another workstation's write lock is the embedded engine's");
    NoteWindow notes(test);
    notes.type(u"Adjusted T4."_s);
    // Another workstation is writing.
    Db::OpenOptions options;
    options.lockTimeoutMs = 100;
    std::unique_ptr<Db::Database> other = Db::Database::openSqlite(test.db().name(), options);
    other->execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\") VALUES ('T-999', 'TEST')"_s);
    Db::Recordset held
        = other->openRecordset(u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = 'T-999'"_s);
    held.edit();

    QVERIFY(!notes.window->UpdateCurrent(true));
    held.cancelUpdate();
    QVERIFY(notes.window->isVisible());
    QVERIFY(notes.window->isDirty());
    QCOMPARE(notes.current()->toPlainText(), u"Adjusted T4."_s);
    QCOMPARE(int(notes.entry().CheckOutState), 0);
    QVERIFY(!test.prompts().isEmpty());
    QCOMPARE(notes.storedNotes(), 0);

    // Once the other workstation is done, the same note is stored.
    QVERIFY(notes.window->UpdateCurrent(false));
    QCOMPARE(notes.storedNotes(), 1);
}

void tst_frmPatientSOAPNotes::pagesSetTheToolBar()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    test.db().execute(
        u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\") VALUES ('T-1', ?)"_s, { may3(9, 0) });
    NoteWindow notes(test);
    auto enabled = [&notes](std::initializer_list<int> indexes) {
        QList<int> on;
        for (int index : indexes) {
            if (notes.button(index)->isEnabled())
                on.append(index);
        }
        return on;
    };
    const std::initializer_list<int> all { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    QCOMPARE(enabled(all), (QList<int> { 3, 8 }));
    QCOMPARE(notes.button(0)->toolTip(), u"Save Current SOAP Note"_s);

    QTabWidget *tabs = notes.control<QTabWidget>(u"cTab"_s);
    tabs->setCurrentIndex(1);
    // Print: a note of any patient is enough; Save and Undo changes follow
    // the clean tracker of the stored note; notes can be imported.
    QCOMPARE(enabled(all), (QList<int> { 2, 5, 6, 9 }));
    QCOMPARE(notes.button(0)->toolTip(), u"Update Modified Soap Note"_s);
    notes.button(5)->click();
    QVERIFY(notes.button(5)->isChecked());
    QVERIFY(!notes.button(6)->isChecked());

    tabs->setCurrentIndex(2);
    QCOMPARE(notes.button(3)->toolTip(), u"Generate New Narrative"_s);
    QVERIFY(notes.button(3)->isEnabled());
    QVERIFY(!notes.button(2)->isEnabled());

    tabs->setCurrentIndex(0);
    QCOMPARE(enabled(all), (QList<int> { 3, 8 }));
    QCOMPARE(notes.button(3)->toolTip(), u"Generate SOAP Note"_s);
    // Save and Undo changes follow the current note.
    notes.type(u"x"_s);
    QCOMPARE(enabled({ 0, 4 }), (QList<int> { 0, 4 }));
}

void tst_frmPatientSOAPNotes::closingAsksAndMarksTheCheckOut()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    {
        // Nothing to save: no question, and the check-out has its note.
        NoteWindow notes(test);
        notes.entry().CheckOutState = 1;
        QVERIFY(notes.window->closeWindow());
        QVERIFY(test.prompts().isEmpty());
        QCOMPARE(int(notes.entry().CheckOutState), 2);
        QCOMPARE(notes.host->log, (QStringList { u"CancelQuaddle"_s, u"ShowFrontDesk"_s }));
        test.patients().removeEntry(notes.index);
    }
    NoteWindow notes(test);
    notes.type(u"Adjusted L5."_s);
    test.boxes().answer(MsgBoxAnswer::Yes);
    QVERIFY(notes.window->closeWindow());
    QCOMPARE(test.prompts(),
        QStringList {
            u"Would you like to save your changes to "_s + notes.window->windowTitle() + u'?' });
    QCOMPARE(notes.storedNotes(), 1);
}

QTEST_MAIN(tst_frmPatientSOAPNotes)
#include "tst_frmpatientsoapnotes.moc"
