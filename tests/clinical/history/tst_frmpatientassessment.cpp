// SPDX-License-Identifier: GPL-2.0-or-later
#include "historytest.h"

#include "clinical/history/frmpatientassessment.h"
#include "patient/assessmenteditor.h"
#include "platform/db/database.h"
#include "support/unansweredmsgbox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace HistoryTest;

// The assessment window: dated "ASMT" records in a picker, the new one
// starting as a copy of the newest, seven items always written.
class tst_frmPatientAssessment : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these private slots in the order declared. A slot ending in _data only supplies
    // rows to the test it is named after, so the two names must change together.
    void blankAssessmentWithTheThirdOption();
    void storedRecords_data();
    void storedRecords();
    void careStatus();
    void gradesWithoutTheirCaptionsAreTold();
    void secondSaveRewritesTheWrittenRow();
    void leavingAnEditedRecordAsks_data();
    void leavingAnEditedRecordAsks();
    void newAsksTheTrackersQuestion_data();
    void newAsksTheTrackersQuestion();
};

void tst_frmPatientAssessment::blankAssessmentWithTheThirdOption()
{
    // The session is declared before the window, so the window is destroyed first, while the
    // session and its database still exist.
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openAs<frmPatientAssessment>(u"Assessment"_s);
    QVERIFY(window);
    // Entry 0 of the picker is the unsaved new assessment. Stored records follow from entry 1,
    // newest first.
    QCOMPARE(child<QComboBox>(window.get(), u"cIndex"_s)->itemText(0), u"New Assessment"_s);
    // Nothing is stored yet, so there is nothing to delete. The button comes on after a save, as
    // secondSaveRewritesTheWrittenRow checks.
    QVERIFY(!window->toolBarButton(ToolBarButton::Delete)->isEnabled());
    QVERIFY(child<QRadioButton>(window.get(), u"cProgress_0"_s)->isChecked());
    // A clean window stores nothing.
    QVERIFY(window->Update());
    QVERIFY(records(test.db(), u"ASMT"_s).isEmpty());

    // The number in the option's name is the value stored as item 3, so the third option writes 2.
    // The other six items are written as a single space, not left out.
    child<QRadioButton>(window.get(), u"cProgress_2"_s)->click();
    QVERIFY(window->isDirty());
    QVERIFY(window->Update());
    QCOMPARE(records(test.db(), u"ASMT"_s),
        QStringList { u"<1: ><3:2><4: ><5: ><6: ><3101: ><3102: >"_s });
}

// Each row gives the raw stored text, the text the window would write for it, and the progress
// option that ends up chosen.
void tst_frmPatientAssessment::storedRecords_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("progressOption");
    // Item 6 comes first in the stored text but last but two in the written one: items leave in a
    // fixed order, whatever order they came in. Items 1, 4 and 5 were absent and are written
    // blank.
    QTest::newRow("kept items and trimmed text")
        << u"<6:  Improving steadily  ><3:15><3101:a><3102:b>"_s
        << u"<1: ><3:15><4: ><5: ><6:Improving steadily><3101:a><3102:b>"_s << u"cProgress_15"_s;
    // Options run from 0 to 15, so 16 is the first value past the end. It falls back to 0 and is
    // not clamped to 15. Items 2 and 99 are not among the seven and disappear.
    QTest::newRow("progress out of range")
        << u"<3:16><2:ignored><99:x>"_s << u"<1: ><3:0><4: ><5: ><6: ><3101: ><3102: >"_s
        << u"cProgress_0"_s;
    QTest::newRow("progress not a number")
        << u"<3:abc>"_s << u"<1: ><3:0><4: ><5: ><6: ><3101: ><3102: >"_s << u"cProgress_0"_s;
    // The number is rounded before the range is checked: 15.5 becomes 16 and so falls back to 0,
    // where cutting off the fraction would have chosen 15.
    QTest::newRow("progress rounding to 16 names no option")
        << u"<3:15.5>"_s << u"<1: ><3:0><4: ><5: ><6: ><3101: ><3102: >"_s << u"cProgress_0"_s;
    // 14.6 rounds up to 15, the last valid option; cutting off the fraction would give 14.
    QTest::newRow("progress rounding to 15")
        << u"<3:14.6>"_s << u"<1: ><3:15><4: ><5: ><6: ><3101: ><3102: >"_s << u"cProgress_15"_s;
    QTest::newRow("progress rounding to -1 names no option")
        << u"<3:-0.7>"_s << u"<1: ><3:0><4: ><5: ><6: ><3101: ><3102: >"_s << u"cProgress_0"_s;
    // 1e39 is too large for an int, and for a single precision number as well, so it has to be
    // turned away before any conversion to an option number.
    QTest::newRow("progress far out of range")
        << u"<3:1e39>"_s << u"<1: ><3:0><4: ><5: ><6: ><3101: ><3102: >"_s << u"cProgress_0"_s;
}

void tst_frmPatientAssessment::storedRecords()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, progressOption);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addRecord(test.db(), u"ASMT"_s, stored);
    auto window = openAs<frmPatientAssessment>(u"Assessment"_s);
    // The window opens on the new assessment, a copy of the stored record. recordData gives what a
    // save would write, so the conversion is checked without saving.
    QCOMPARE(window->editor()->recordData(), shown);
    QVERIFY(child<QRadioButton>(window.get(), progressOption)->isChecked());
    // Tidying the text while loading is not an edit; if it counted as one, merely opening and
    // closing the window would raise the save question.
    QVERIFY(!window->isDirty());
}

void tst_frmPatientAssessment::gradesWithoutTheirCaptionsAreTold()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // A new database holds the captions as designed.
    {
        // This window lives in its own block so that it is gone before the captions are deleted.
        // The second window then has to load them afresh.
        auto window = openAs<frmPatientAssessment>(u"Assessment"_s);
        QVERIFY2(test.prompts().isEmpty(), qPrintable(test.prompts().join(u'|')));
        QCOMPARE(child<QRadioButton>(window.get(), u"cProgress_6"_s)->text(), u"User Defined #6"_s);
        window->close();
    }
    test.db().execute(u"DELETE FROM \"SG_DGI\" WHERE \"GI_TYPE\" = 'ASMTRADIOS'"_s);
    auto window = openAs<frmPatientAssessment>(u"Assessment"_s);
    // The prompts are joined because the message is sought as a part of the text, while contains
    // on a list would need a whole entry to match.
    QVERIFY(test.prompts().join(u'|').contains(
        u"Unable to load user defined progress information. Please contact customer service."_s));
    // The grades keep their design captions; the window works on.
    QCOMPARE(child<QRadioButton>(window.get(), u"cProgress_0"_s)->text(), u"1"_s);
    QCOMPARE(child<QRadioButton>(window.get(), u"cProgress_15"_s)->text(), u"User Defined #15"_s);
    // Missing captions are reported, but they do not make the window close itself.
    QVERIFY(!window->isClosePending());
}

void tst_frmPatientAssessment::careStatus()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    test.db().execute(u"INSERT INTO \"tblSGVCareStatus\" (\"ID\", \"Description\", \"Owner\", "
                      "\"ZOrder\") VALUES ('ZZACUTE', 'Acute care (test)', '*PUBLIC', 9999)"_s);
    // The explicit date makes this the older record. The next one takes the default date of
    // addRecord, which has to be later for the picker order used below.
    addRecord(test.db(), u"ASMT"_s, u"<1:ZZACUTE>"_s, QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
    addRecord(test.db(), u"ASMT"_s, u"<1:GONE><3:1>"_s);
    auto window = openAs<frmPatientAssessment>(u"Assessment"_s);
    auto *status = child<QComboBox>(window.get(), u"cCareStatus"_s);
    // The newest names a status the catalogue lacks: said once, nothing chosen.
    QCOMPARE(test.prompts(), QStringList { u"Specified Care Status is not available."_s });
    // Index -1 is a combo box with no choice, so an unknown id does not fall back to the first
    // status in the list.
    QCOMPARE(status->currentIndex(), -1);
    // The unknown id GONE is written back as a blank item 1, while the progress value 1 from the
    // same record is kept.
    QCOMPARE(window->editor()->recordData(), u"<1: ><3:1><4: ><5: ><6: ><3101: ><3102: >"_s);
    // The older one shows its status, and writes its id back.
    child<QComboBox>(window.get(), u"cIndex"_s)->setCurrentIndex(2);
    // Entry 2 is the older record, after the new one and the newest. The box shows the
    // description, while the record holds the id ZZACUTE.
    QCOMPARE(status->currentText(), u"Acute care (test)"_s);
    QCOMPARE(window->editor()->recordData(), u"<1:ZZACUTE><3:0><4: ><5: ><6: ><3101: ><3102: >"_s);
}

void tst_frmPatientAssessment::secondSaveRewritesTheWrittenRow()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addRecord(test.db(), u"ASMT"_s, u"<3:1>"_s);
    auto window = openAs<frmPatientAssessment>(u"Assessment"_s);
    auto *typed = child<QPlainTextEdit>(window.get(), u"cCustomAssessment"_s);
    typed->setPlainText(u"First"_s);
    // The first save adds a row, and the window has to remember which one: without that, the
    // second save would add a third record.
    QVERIFY(window->Update());
    typed->setPlainText(u"Second"_s);
    QVERIFY(window->Update());
    // The copied record stays; the new one was added once and rewritten.
    const QStringList stored = records(test.db(), u"ASMT"_s);
    QCOMPARE(stored.size(), 2);
    // The record that was copied keeps its original short text, which shows that it was not even
    // rewritten in the seven-item form.
    QCOMPARE(stored.at(0), u"<3:1>"_s);
    QVERIFY(stored.at(1).contains(u"<6:Second>"_s));
    QVERIFY(window->toolBarButton(ToolBarButton::Delete)->isEnabled());
}

void tst_frmPatientAssessment::leavingAnEditedRecordAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("shownIndex");
    QTest::addColumn<int>("storedCount");
    QTest::addColumn<bool>("dirty");
    // After Yes the picker holds the new entry, the record just saved at 1 and the old one at 2.
    // Moving one step older from the saved record therefore lands on 2, with two records stored.
    QTest::newRow("yes saves, then shows the older record")
        << int(MsgBoxAnswer::Yes) << 2 << 2 << false;
    // Without a save the old record is still entry 1, so the same step from entry 0 lands there.
    QTest::newRow("no drops the edits") << int(MsgBoxAnswer::No) << 1 << 1 << false;
    QTest::newRow("cancel stays") << int(MsgBoxAnswer::Cancel) << 0 << 1 << true;
}

void tst_frmPatientAssessment::leavingAnEditedRecordAsks()
{
    QFETCH(int, answer);
    QFETCH(int, shownIndex);
    QFETCH(int, storedCount);
    QFETCH(bool, dirty);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addRecord(test.db(), u"ASMT"_s, u"<3:1>"_s);
    auto window = openAs<frmPatientAssessment>(u"Assessment"_s);
    child<QRadioButton>(window.get(), u"cProgress_4"_s)->click();
    // The answer is set before the click, because the question is asked and answered while the
    // click is being handled.
    test.boxes().answer(answer);
    child<QAbstractButton>(window.get(), u"cRecordCmd_1"_s)->click();
    QVERIFY(test.prompts().constLast().startsWith(u"Would you like to save your changes to "_s));
    QCOMPARE(child<QComboBox>(window.get(), u"cIndex"_s)->currentIndex(), shownIndex);
    QCOMPARE(records(test.db(), u"ASMT"_s).size(), storedCount);
    QCOMPARE(window->isDirty(), dirty);
    // The record shown is the one the picker names.
    if (shownIndex > 0)
        QVERIFY(child<QRadioButton>(window.get(), u"cProgress_1"_s)->isChecked());
}

// What New does with an edited record, by the answer to its question.
struct NewAnswer
{
    // Rows that dismiss the real box put 0 here, and the dismissal decides what happens.
    int answer;
    bool onNew; // the "New Assessment" entry is shown afterwards
    bool saved; // the stored record holds the edit
    bool dirty;
    // The real box closed unanswered instead of the answer.
    std::optional<UnansweredMsgBox::Dismissal> dismissal = {};
};
// A QVariant carries the row from the data function to QFETCH, so the type has to be declared to
// the meta-type system, outside any function or namespace.
Q_DECLARE_METATYPE(NewAnswer)

void tst_frmPatientAssessment::newAsksTheTrackersQuestion_data()
{
    QTest::addColumn<NewAnswer>("row");
    QTest::newRow("Yes saves, then shows a new assessment")
        << NewAnswer { MsgBoxAnswer::Yes, true, true, false };
    QTest::newRow("No drops the edits") << NewAnswer { MsgBoxAnswer::No, true, false, false };
    QTest::newRow("Esc stays with the edits")
        << NewAnswer { 0, false, false, true, UnansweredMsgBox::Dismissal::EscapeKey };
    QTest::newRow("the close box stays with the edits")
        << NewAnswer { 0, false, false, true, UnansweredMsgBox::Dismissal::CloseBox };
}

void tst_frmPatientAssessment::newAsksTheTrackersQuestion()
{
    QFETCH(NewAnswer, row);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addRecord(test.db(), u"ASMT"_s, u"<3:1>"_s);
    auto window = openAs<frmPatientAssessment>(u"Assessment"_s);
    auto *picker = child<QComboBox>(window.get(), u"cIndex"_s);
    // Setting the index from code does not emit activated, which a combo box sends only for a
    // user's choice. The test emits it by hand to act as a user picking the stored record.
    picker->setCurrentIndex(1);
    Q_EMIT picker->activated(1);
    QCOMPARE(picker->currentIndex(), 1);
    child<QRadioButton>(window.get(), u"cProgress_4"_s)->click();
    test.boxes().answer(row.answer);
    // The real message box is put in place only for the dismissal rows, and before the click that
    // raises the question.
    std::optional<UnansweredMsgBox> real;
    if (row.dismissal)
        real.emplace(*row.dismissal);
    window->toolBarButton(ToolBarButton::New)->click();
    // The question is recorded by whichever box handled it, so the prompts are read from that one.
    QCOMPARE(real ? real->prompts() : test.prompts(),
        QStringList { u"Would you like to save your changes?"_s });
    QCOMPARE(picker->currentIndex() == 0, row.onNew);
    const QStringList stored = records(test.db(), u"ASMT"_s);
    // The edited record is already stored, so Yes rewrites it in place and the count stays at 1
    // for each answer. Only the text tells whether the edit was saved.
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.constFirst() != u"<3:1>"_s, row.saved);
    QCOMPARE(window->isDirty(), row.dirty);
}

// This supplies main. The moc output included below is needed because the Q_OBJECT class is
// defined in a source file, not in a header.
QTEST_MAIN(tst_frmPatientAssessment)
#include "tst_frmpatientassessment.moc"
