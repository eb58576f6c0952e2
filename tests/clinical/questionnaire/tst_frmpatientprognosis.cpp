// SPDX-License-Identifier: GPL-2.0-or-later
#include "questionnairetest.h"

#include "clinical/questionnaire/frmpatientprognosis.h"
#include "controls/sgvcheckboxgrid.h"
#include "core/msgbox.h"
#include "support/unansweredmsgbox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace QuestionnaireTest;

// The prognosis window: dated "PROG" records in a picker, the new one
// starting as a copy of the newest, nine tags always written.
class tst_frmPatientPrognosis : public QObject
{
    Q_OBJECT

private slots:
    void newChartShowsTheClearedForm();
    void storedValues_data();
    void storedValues();
    void savingANewPrognosisKeepsTheNewest();
    void choosingAnotherRecordAsksFirst_data();
    void choosingAnotherRecordAsksFirst();
    void deleteAsksAndRemoves();
    void timeFrameStepsByFiveWithShift();
};

void tst_frmPatientPrognosis::newChartShowsTheClearedForm()
{
    // Each test makes its own session, declared before the window so that the window is destroyed
    // first, while the database is still there.
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openAs<frmPatientPrognosis>(u"Prognosis"_s);
    QVERIFY(window);
    auto *picker = child<QComboBox>(window.get(), u"cIndex"_s);
    // Position 0 of the picker is the new prognosis and no stored record, which is why Delete is
    // disabled on it. Stored records begin at position 1.
    QCOMPARE(picker->count(), 1);
    QCOMPARE(picker->itemText(0), u"New Prognosis"_s);
    QVERIFY(!window->toolBarButton(ToolBarButton::Delete)->isEnabled());
    QVERIFY(!window->isDirty());
    // The cleared form is not all blank: the time frame is 0 days and the overall prognosis is 1.
    // The other tags hold a space. The data rows below expect these same defaults for tags a
    // record lacks.
    QCOMPARE(window->recordData(), u"<1: ><2: ><3:0~Day(s)><4: ><5: ><6: ><7:1><8: ><9: >"_s);
    // A clean window saves nothing.
    QVERIFY(window->Update());
    QVERIFY(records(test.db(), u"PROG"_s).isEmpty());
}

void tst_frmPatientPrognosis::storedValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // A record with all nine tags filled must come back unchanged, which shows that no field loses
    // or reorders anything between loading and saving.
    QTest::newRow("a whole record") << u"<1:Smoking~><2:Maximum medical improvement reached~>"
                                       "<3:6~Week(s)><4:Partial relief><5:Frequent><6:Good>"
                                       "<7:3><8:Nature of the injury~><9:Guarded but hopeful>"_s
                                    << u"<1:Smoking~><2:Maximum medical improvement reached~>"
                                       "<3:6~Week(s)><4:Partial relief><5:Frequent><6:Good>"
                                       "<7:3><8:Nature of the injury~><9:Guarded but hopeful>"_s;
    // The stored value is one more than the button's position. 0 would give position -1, and 5
    // would give position 4 behind the last button; both fall back to the first button, stored as
    // 1.
    QTest::newRow("overall 0 is Good")
        << u"<7:0>"_s << u"<1: ><2: ><3:0~Day(s)><4: ><5: ><6: ><7:1><8: ><9: >"_s;
    QTest::newRow("overall 5 is Good")
        << u"<7:5>"_s << u"<1: ><2: ><3:0~Day(s)><4: ><5: ><6: ><7:1><8: ><9: >"_s;
    // Traced: 2.5 less 1 is position 1.5, which rounds to the even 2, and position 2 is stored as
    // 3. In the next row 1.5 gives 0.5, which rounds to 0 and is stored as 1. Rounding halves up
    // would give 2 there.
    QTest::newRow("overall 2.5 is Guarded: the position 1.5 rounds to even")
        << u"<7:2.5>"_s << u"<1: ><2: ><3:0~Day(s)><4: ><5: ><6: ><7:3><8: ><9: >"_s;
    QTest::newRow("overall 1.5 is Good: the position 0.5 rounds to even")
        << u"<7:1.5>"_s << u"<1: ><2: ><3:0~Day(s)><4: ><5: ><6: ><7:1><8: ><9: >"_s;
    // Only the unit falls back; the number 2 is kept.
    QTest::newRow("an unknown unit is days")
        << u"<3:2~Fortnight(s)>"_s << u"<1: ><2: ><3:2~Day(s)><4: ><5: ><6: ><7:1><8: ><9: >"_s;
    // Here it is the other way round: the number cannot be held by the box and becomes 0, but the
    // unit, being known, stays Week(s).
    QTest::newRow("a time frame beyond the box is none")
        << u"<3:1e300~Week(s)>"_s << u"<1: ><2: ><3:0~Week(s)><4: ><5: ><6: ><7:1><8: ><9: >"_s;
    // Without the tilde the text is not taken as a number with a default unit; the 2 is dropped
    // too.
    QTest::newRow("a time frame without unit is none")
        << u"<3:2>"_s << u"<1: ><2: ><3:0~Day(s)><4: ><5: ><6: ><7:1><8: ><9: >"_s;
    QTest::newRow("a blank custom text")
        << u"<9: >"_s << u"<1: ><2: ><3:0~Day(s)><4: ><5: ><6: ><7:1><8: ><9: >"_s;
}

void tst_frmPatientPrognosis::storedValues()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addRecord(test.db(), u"PROG"_s, stored);
    auto window = openAs<frmPatientPrognosis>(u"Prognosis"_s);
    // "New Prognosis" starts as a copy of the newest record.
    QCOMPARE(window->recordData(), shown);
    // The record may be completed or corrected while loading, yet the window must not count that
    // as an edit by the user.
    QVERIFY(!window->isDirty());
}

void tst_frmPatientPrognosis::savingANewPrognosisKeepsTheNewest()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addRecord(test.db(), u"PROG"_s, u"<3:2~Month(s)><7:2>"_s);
    auto window = openAs<frmPatientPrognosis>(u"Prognosis"_s);
    // Buttons are numbered from 0, so button 3 is stored as 4 in tag 7.
    child<QRadioButton>(window.get(), u"cOverallProgress_3"_s)->click();
    QVERIFY(window->isDirty());
    QVERIFY(window->Update());
    // The copy is saved as a second record with the time frame taken over from the first. The
    // first keeps its short text exactly, so saving a new prognosis does not rewrite the record it
    // was copied from.
    QCOMPARE(records(test.db(), u"PROG"_s),
        QStringList({ u"<3:2~Month(s)><7:2>"_s,
            u"<1: ><2: ><3:2~Month(s)><4: ><5: ><6: ><7:4><8: ><9: >"_s }));
}

// A row without a dismissal is answered by the test's own box with the given answer. The rows with
// one use the real box, where the answer 0 plays no part.
void tst_frmPatientPrognosis::choosingAnotherRecordAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QVariant>("dismissal"); // the real box closed unanswered
    QTest::addColumn<bool>("moved");
    QTest::newRow("No drops the edits") << int(MsgBoxAnswer::No) << QVariant() << true;
    QTest::newRow("Esc stays with the edits")
        << 0 << QVariant::fromValue(UnansweredMsgBox::Dismissal::EscapeKey) << false;
    QTest::newRow("the close box stays with the edits")
        << 0 << QVariant::fromValue(UnansweredMsgBox::Dismissal::CloseBox) << false;
}

void tst_frmPatientPrognosis::choosingAnotherRecordAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QVariant, dismissal);
    QFETCH(bool, moved);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addRecord(test.db(), u"PROG"_s, u"<7:2>"_s);
    auto window = openAs<frmPatientPrognosis>(u"Prognosis"_s);
    // The stored record has no time frame, so 9 marks the edit: if it is still there after the
    // click, the edits were kept.
    child<QSpinBox>(window.get(), u"cTimeFrame"_s)->setValue(9);
    QVERIFY(window->isDirty());
    test.boxes().answer(answer);
    // The real box is put in only for the rows that need it, before the click that asks the
    // question, and is kept until its prompts have been read.
    std::optional<UnansweredMsgBox> real;
    if (dismissal.isValid())
        real.emplace(dismissal.value<UnansweredMsgBox::Dismissal>());
    // Moves from the new prognosis at position 0 to the stored record at position 1, if the
    // question lets it.
    child<QAbstractButton>(window.get(), u"cRecordCmd_1"_s)->click();
    const QStringList asked = real ? real->prompts() : test.prompts();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.constFirst().startsWith(u"Would you like to save your changes"_s),
        qPrintable(asked.constFirst()));
    QCOMPARE(child<QComboBox>(window.get(), u"cIndex"_s)->currentIndex(), moved ? 1 : 0);
    QCOMPARE(window->isDirty(), !moved);
    // After the move the stored record is shown, and its missing time frame reads as 0.
    QCOMPARE(child<QSpinBox>(window.get(), u"cTimeFrame"_s)->value(), moved ? 0 : 9);
    // Neither giving up the edits nor staying with them may write anything.
    QCOMPARE(records(test.db(), u"PROG"_s), QStringList { u"<7:2>"_s });
}

void tst_frmPatientPrognosis::deleteAsksAndRemoves()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addRecord(test.db(), u"PROG"_s, u"<7:2>"_s);
    auto window = openAs<frmPatientPrognosis>(u"Prognosis"_s);
    // The stored record has to be chosen first, since Delete is not available on the new
    // prognosis.
    child<QComboBox>(window.get(), u"cIndex"_s)->setCurrentIndex(1);
    // First No, then Yes: the record must survive the question itself and go only with consent.
    test.boxes().answer(MsgBoxAnswer::No);
    window->toolBarButton(ToolBarButton::Delete)->click();
    QCOMPARE(records(test.db(), u"PROG"_s).size(), 1);
    QVERIFY(test.prompts().constLast().startsWith(u"Are you sure you want to delete:"_s));
    test.boxes().answer(MsgBoxAnswer::Yes);
    window->toolBarButton(ToolBarButton::Delete)->click();
    QVERIFY(records(test.db(), u"PROG"_s).isEmpty());
    // With its record gone the picker returns to the new prognosis.
    QCOMPARE(child<QComboBox>(window.get(), u"cIndex"_s)->currentIndex(), 0);
}

void tst_frmPatientPrognosis::timeFrameStepsByFiveWithShift()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openAs<frmPatientPrognosis>(u"Prognosis"_s);
    auto *frame = child<QSpinBox>(window.get(), u"cTimeFrame"_s);
    // The keys are sent to the box itself and step from its cleared value: 0 to 5 with Shift, then
    // to 6 without.
    frame->setFocus();
    QTest::keyClick(frame, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(frame->value(), 5);
    QTest::keyClick(frame, Qt::Key_Up);
    QCOMPARE(frame->value(), 6);
    // Stepping by key must count as an edit just like typing, and the new value must reach the
    // record with its unit.
    QVERIFY(window->isDirty());
    QVERIFY(window->recordData().contains(u"<3:6~Day(s)>"_s));
}

QTEST_MAIN(tst_frmPatientPrognosis)
#include "tst_frmpatientprognosis.moc"
