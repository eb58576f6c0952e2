// SPDX-License-Identifier: GPL-2.0-or-later
#include "questionnairetest.h"

#include "clinical/questionnaire/frmpatientworkcomp.h"
#include "controls/kveditnumeric.h"
#include "controls/sgvcheckboxgrid.h"
#include "controls/timefieldcheck.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace QuestionnaireTest;

// The work-injury questionnaire: one "WC" record per chart, edited in place.
class tst_frmPatientWorkComp : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and before each row of a table, so a record stored for one row is not
    // met by the next.
    void init();
    // Runs after a failed test too. The windows are locals of the tests and are gone by the time
    // the session is destroyed here.
    void cleanup() { m_test.reset(); }
    void emptyQuestionnaire();
    void recordRoundTrip();
    void storedItems_data();
    void storedItems();
    void accidentDate_data();
    void accidentDate();
    void uncheckingAdditionalSymptomsAsks();
    void invalidTime_data();
    void invalidTime();
    void undoShowsTheStoredRecord();

private:
    std::unique_ptr<PatientTestSession> m_test;
};

namespace {

// What an untouched questionnaire stores: a blank for an empty text, but 0 for the weights (2 and
// 20) and for items 15 and 16. There are no tags 6 and 7, although old records may hold them.
const QString EmptyRecord = u"<1: ><2:0><3: ><4: ><5: ><8: ><9: ><10: ><11: ><12: ><13: ><14: >"
                            "<15:0><16:0><17: ><18: ><19: ><20:0><21: ><22: ><23: ><24: >"_s;

} // namespace

void tst_frmPatientWorkComp::init()
{
    m_test = std::make_unique<PatientTestSession>();
    PATIENT_REQUIRE_SESSION(*m_test);
}

void tst_frmPatientWorkComp::emptyQuestionnaire()
{
    auto window = openAs<frmPatientWorkComp>(u"WorkComp"_s);
    QVERIFY(window);
    QVERIFY(!window->isDirty());
    QVERIFY(!window->toolBarButton(ToolBarButton::Save)->isEnabled());
    QVERIFY(!child<QCheckBox>(window.get(), u"cAdditionalSymptoms"_s)->isChecked());
    QVERIFY(!child<QGroupBox>(window.get(), u"cAdditionalSymptomsFrame"_s)->isEnabled());
    // Without this the window counts as unchanged. Marking it makes Update() write the record of
    // untouched controls.
    window->markModified();
    QVERIFY(window->Update());
    QCOMPARE(records(m_test->db(), u"WC"_s), QStringList { EmptyRecord });
    // A second save edits the same row.
    child<QCheckBox>(window.get(), u"cPatCheck_0"_s)->click();
    QVERIFY(window->Update());
    // The size is checked before constFirst() below, which must not be called on an empty list. A
    // failed QCOMPARE leaves the test at once.
    QCOMPARE(records(m_test->db(), u"WC"_s).size(), 1);
    QVERIFY(records(m_test->db(), u"WC"_s).constFirst().contains(u"<15:1>"_s));
}

void tst_frmPatientWorkComp::recordRoundTrip()
{
    // List items each end with a tilde, and a pair such as "Sitting~2.5~" takes two places. A ">"
    // in a text is stored as "&gt;", as the bare sign closes a tag.
    const QString stored = u"<1:On the floor~><2:45><3: ><4: ><5: ><8: ><9: ><10: ><11: >"
                           "<12:Immediately~><13: ><14:Felt a pop><15:1><16:0><17:Home~>"
                           "<18:Lifted a 45 lb box &gt; twice><19: ><20:25><21: ><22:Sitting~2.5~>"
                           "<23:Monday, March 4, 2024><24:10:30 AM>"_s;
    addRecord(m_test->db(), u"WC"_s, stored);
    auto window = openAs<frmPatientWorkComp>(u"WorkComp"_s);
    // The box has no tag of its own in this check: it is ticked because item 14 holds a comment.
    QVERIFY(child<QCheckBox>(window.get(), u"cAdditionalSymptoms"_s)->isChecked());
    QCOMPARE(child<QLineEdit>(window.get(), u"cAccidentTime"_s)->text(), u"10:30 AM"_s);
    QCOMPARE(child<QPlainTextEdit>(window.get(), u"cDetail"_s)->toPlainText(),
        u"Lifted a 45 lb box > twice"_s);
    QCOMPARE(child<kvEditNumeric>(window.get(), u"cObjectWeight"_s)->Value(), 45.0);
    QVERIFY(!window->isDirty());
    // Nothing was edited, so the save has to be forced. The record must then come back character
    // for character, with its blanks, tildes and escaped sign.
    window->markModified();
    QVERIFY(window->Update());
    QCOMPARE(records(m_test->db(), u"WC"_s), QStringList { stored });
}

void tst_frmPatientWorkComp::storedItems_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    // Only the first colon parts the tag number from its value; the one inside "10:30 AM" belongs
    // to the time.
    QTest::newRow("a time keeps its colon")
        << u"<24:10:30 AM>"_s << u"cAccidentTime"_s << u"10:30 AM"_s;
    QTest::newRow("a time that is none") << u"<24:25:61>"_s << u"cAccidentTime"_s << QString();
    QTest::newRow("a weight that is none") << u"<20:heavy>"_s << u"cNormalWeight"_s << u"0"_s;
    // 12.5 lies midway between 12 and 13 and goes to the even one, 12.
    QTest::newRow("a weight rounds half to even") << u"<2:12.5>"_s << u"cObjectWeight"_s << u"12"_s;
    // A number too large for the field becomes 0 and is not cut to the field's maximum.
    QTest::newRow("a weight beyond the field is none")
        << u"<2:1e300>"_s << u"cObjectWeight"_s << u"0"_s;
    // Items are found by their tag number, not by their place, so 18 is read even after an unknown
    // 99, and the old tags 6 and 7 do no harm.
    QTest::newRow("tags out of order and unknown ones")
        << u"<99:x><18:Details><6:old><7:old>"_s << u"cDetail"_s << u"Details"_s;
}

void tst_frmPatientWorkComp::storedItems()
{
    QFETCH(QString, stored);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    addRecord(m_test->db(), u"WC"_s, stored);
    auto window = openAs<frmPatientWorkComp>(u"WorkComp"_s);
    // Looked up as a plain QWidget because the rows name controls of different classes. The casts
    // below then choose how the shown value is read as text.
    QWidget *widget = child<QWidget>(window.get(), control);
    QVERIFY(widget);
    QString text;
    if (auto *weight = qobject_cast<kvEditNumeric *>(widget))
        text = QString::number(weight->Value());
    else if (auto *line = qobject_cast<QLineEdit *>(widget))
        text = line->text();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        text = plain->toPlainText();
    // A null QString equals an empty one here, so QString() in a row stands for an empty box.
    QCOMPARE(text, shown);
}

void tst_frmPatientWorkComp::accidentDate_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDate>("date");
    QTest::newRow("the long date") << u"Monday, March 4, 2024"_s << QDate(2024, 3, 4);
    QTest::newRow("a long date without comma is read whole")
        << u"2024-03-04"_s << QDate(2024, 3, 4);
    // The weekday before the first comma is not interpreted, so a name in another language does
    // not spoil the date after it.
    QTest::newRow("another workstation's weekday")
        << u"lundi, March 4, 2024"_s << QDate(2024, 3, 4);
    QTest::newRow("no date") << u"sometime"_s << QDate();
}

void tst_frmPatientWorkComp::accidentDate()
{
    QFETCH(QString, stored);
    QFETCH(QDate, date);
    const QVariant read = frmPatientWorkComp::readDate(stored);
    // readDate() gives a null variant for text that is no date. It is turned into an invalid QDate
    // so that one comparison serves every row.
    QCOMPARE(read.isNull() ? QDate() : read.toDateTime().date(), date);
    // Whatever form was read, the date is written back in the one long form: "2024-03-04" becomes
    // "Monday, March 4, 2024".
    if (date.isValid())
        QCOMPARE(frmPatientWorkComp::storedDate(read), u"Monday, March 4, 2024"_s);
}

void tst_frmPatientWorkComp::uncheckingAdditionalSymptomsAsks()
{
    addRecord(m_test->db(), u"WC"_s, u"<14:Felt a pop>"_s);
    auto window = openAs<frmPatientWorkComp>(u"WorkComp"_s);
    auto *box = child<QCheckBox>(window.get(), u"cAdditionalSymptoms"_s);
    QVERIFY(box->isChecked());
    // The answer is laid ready before the click, because the question comes up while click() is
    // still running.
    m_test->boxes().answer(MsgBoxAnswer::No);
    box->click();
    // After No the tick is back, and with it the comments remain part of the record.
    QVERIFY(box->isChecked());
    QCOMPARE(m_test->prompts().size(), 1);
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    box->click();
    QVERIFY(!box->isChecked());
    QVERIFY(!child<QGroupBox>(window.get(), u"cAdditionalSymptomsFrame"_s)->isEnabled());
    // Greyed, the comments stay on the screen but out of the record.
    QCOMPARE(
        child<QPlainTextEdit>(window.get(), u"cOtherComments"_s)->toPlainText(), u"Felt a pop"_s);
    QVERIFY(window->Update());
    // Item 14 is stored as a blank although the text is still in its control: the save goes by the
    // tick, not by the text alone.
    QVERIFY(records(m_test->db(), u"WC"_s).constFirst().contains(u"<14: >"_s));
}

void tst_frmPatientWorkComp::invalidTime_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("asked");
    QTest::newRow("OK keeps the text") << u"25:61"_s << MsgBoxAnswer::OK << u"25:61"_s << true;
    QTest::newRow("Cancel restores the previous value")
        << u"25:61"_s << MsgBoxAnswer::Cancel << u"9:15 AM"_s << true;
    // A time typed with a colon is kept as typed, whereas the bare figures further down are
    // rewritten with a colon and AM or PM.
    QTest::newRow("a time passes") << u"14:05"_s << MsgBoxAnswer::OK << u"14:05"_s << false;
    QTest::newRow("an empty box passes") << u""_s << MsgBoxAnswer::OK << u""_s << false;
    QTest::newRow("a date passes")
        << u"12/14/2026"_s << MsgBoxAnswer::OK << u"12/14/2026"_s << false;
    // Clock figures read as every typed time is: the hour 0 to 23, or 1 to 12
    // with the half of the day after it; the minutes 0 to 59.
    QTest::newRow("2400: no hour 24") << u"2400"_s << MsgBoxAnswer::OK << u"2400"_s << true;
    QTest::newRow("1260: no minute 60, the time held kept")
        << u"1260"_s << MsgBoxAnswer::Cancel << u"9:15 AM"_s << true;
    QTest::newRow("0230P: the afternoon")
        << u"0230P"_s << MsgBoxAnswer::OK << u"02:30 PM"_s << false;
    QTest::newRow("1259P: a minute before one in the afternoon")
        << u"1259P"_s << MsgBoxAnswer::OK << u"12:59 PM"_s << false;
    QTest::newRow("930a") << u"930a"_s << MsgBoxAnswer::OK << u"09:30 AM"_s << false;
    // Hour 23 is within 0 to 23 and needs no letter: 23 less 12 gives 11:30 PM.
    QTest::newRow("2330: the evening") << u"2330"_s << MsgBoxAnswer::OK << u"11:30 PM"_s << false;
}

// A time typed into the box and the box left with Tab: taken as read, or
// refused with the page's message.
void tst_frmPatientWorkComp::invalidTime()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, kept);
    QFETCH(bool, asked);
    addRecord(m_test->db(), u"WC"_s, u"<24:9:15 AM>"_s);
    auto window = openAs<frmPatientWorkComp>(u"WorkComp"_s);
    // The time is checked when the box loses the focus, and a widget can only have the focus in an
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *time = child<QLineEdit>(window.get(), u"cAccidentTime"_s);
    QCOMPARE(time->text(), u"9:15 AM"_s);
    time->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(time->hasFocus());
    // Select all and Delete clear the stored 9:15 AM by keys, as a user would. In the row with no
    // typed text the box is then left empty.
    QTest::keyClick(time, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(time, Qt::Key_Delete);
    QTest::keyClicks(time, typed);
    // Set before the Tab key, which moves the focus on and so brings up the message. Rows that ask
    // nothing leave the answer unused.
    m_test->boxes().answer(answer);
    QTest::keyClick(time, Qt::Key_Tab);
    QCOMPARE(time->text(), kept);
    QCOMPARE(m_test->prompts(),
        asked ? QStringList { u"You have entered an invalid time.  Please enter a valid time for "
                              "this note."_s }
              : QStringList());
    // Only a time taken without a question is followed into the record.
    if (asked)
        return;
    QVERIFY(window->Update());
    const QString stored = records(m_test->db(), u"WC"_s).constFirst();
    // An emptied box is stored as "<24: >", and "0230P" as "<24:02:30 PM>", the text now in the
    // box and not the keys typed. On failure the whole record is printed.
    QVERIFY2(
        stored.contains(u"<24:"_s + (kept.isEmpty() ? u" "_s : kept) + u'>'), qPrintable(stored));
}

void tst_frmPatientWorkComp::undoShowsTheStoredRecord()
{
    addRecord(m_test->db(), u"WC"_s, u"<18:Stored>"_s);
    auto window = openAs<frmPatientWorkComp>(u"WorkComp"_s);
    auto *detail = child<QPlainTextEdit>(window.get(), u"cDetail"_s);
    detail->setPlainText(u"Edited"_s);
    QVERIFY(window->isDirty());
    window->toolBarButton(ToolBarButton::Undo)->click();
    QCOMPARE(detail->toPlainText(), u"Stored"_s);
    // Undo changes the text from "Edited" back to "Stored", and that change must not itself count
    // as an edit.
    QVERIFY(!window->isDirty());
    QVERIFY(!window->toolBarButton(ToolBarButton::Save)->isEnabled());
}

QTEST_MAIN(tst_frmPatientWorkComp)
#include "tst_frmpatientworkcomp.moc"
