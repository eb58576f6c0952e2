// SPDX-License-Identifier: GPL-2.0-or-later
#include "historytest.h"

#include "clinical/history/frmpatientautomobile.h"
#include "controls/kveditnumeric.h"
#include "controls/sgvadditemcombo.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace HistoryTest;

// The automobile accident questionnaire: one "AUTO" record per chart, every
// item from 1 to 32 but 12 written in order.
class tst_frmPatientAutomobile : public QObject
{
    Q_OBJECT

private slots:
    void onlyAnotherVehicleTicked();
    void otherVehicleValuesAreDroppedWhenCleared();
    void storedItems_data();
    void storedItems();
    void accidentDateIsStoredAsTheLongDate_data();
    void accidentDateIsStoredAsTheLongDate();
    void secondSaveEditsTheSameRow();
    void numbersBeyondTheBoxesReadAsNone();
    void invalidAccidentTime_data();
    void invalidAccidentTime();
    void speedCaptions_data();
    void speedCaptions();
};

namespace {

// The record written when the other vehicle's box is the one thing ticked. Numbers and clear check
// boxes are written as 0, empty texts as a space. Items 10, 27 and 28 are 0 here but blank once
// the other vehicle is cleared, so 0 and blank are not interchangeable.
const QString OnlyOtherVehicle = u"<1: ><2: ><3:0><4:0><5: ><6: ><7: ><8: ><9: ><10:0><11: >"
                                 "<13: ><14:0><15:0><16: ><17: ><18:0><19:0><20: ><21: ><22:0>"
                                 "<23:0><24: ><25: ><26: ><27:0><28:0><29: ><30: ><31: ><32: >"_s;

} // namespace

void tst_frmPatientAutomobile::onlyAnotherVehicleTicked()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openAs<frmPatientAutomobile>(u"Automobile"_s);
    QVERIFY(window);
    auto *tabs = child<QTabWidget>(window.get(), u"cTab"_s);
    // Tab 2 holds the other vehicle's details and cannot be opened until that vehicle is ticked.
    QVERIFY(!tabs->isTabEnabled(2));
    QVERIFY(!child<QGroupBox>(window.get(), u"cOVInvolvedFrame"_s)->isEnabled());
    // This check box depends on cImpactCheck_2, which is still clear.
    QVERIFY(!child<QCheckBox>(window.get(), u"cImpactCheck_3"_s)->isEnabled());
    QVERIFY(!window->toolBarButton(ToolBarButton::Save)->isEnabled());

    // One click has to do three things: open the tab, enable the frame and mark the record as
    // changed, which turns Save on.
    child<QCheckBox>(window.get(), u"cOVInvolved"_s)->click();
    QVERIFY(tabs->isTabEnabled(2));
    QVERIFY(child<QGroupBox>(window.get(), u"cOVInvolvedFrame"_s)->isEnabled());
    QVERIFY(window->toolBarButton(ToolBarButton::Save)->isEnabled());
    QVERIFY(window->Update());
    QCOMPARE(records(test.db(), u"AUTO"_s), QStringList { OnlyOtherVehicle });

    // It reads back ticked.
    auto again = openAs<frmPatientAutomobile>(u"Automobile"_s);
    QVERIFY(child<QCheckBox>(again.get(), u"cOVInvolved"_s)->isChecked());
    // A second window loads the stored record and gives the same text back, so saving and loading
    // lose nothing, not even the difference between 0 and blank.
    QCOMPARE(again->recordData(), OnlyOtherVehicle);
}

void tst_frmPatientAutomobile::otherVehicleValuesAreDroppedWhenCleared()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // A short record with values that depend on another: 10 and 26 need the other vehicle, and
    // item 20 needs item 19.
    addRecord(test.db(), u"AUTO"_s, u"<10:2><26:Van><19:1><20:1>"_s);
    auto window = openAs<frmPatientAutomobile>(u"Automobile"_s);
    QVERIFY(child<QCheckBox>(window.get(), u"cOVInvolved"_s)->isChecked());
    QCOMPARE(child<kvEditNumeric>(window.get(), u"cNumVehicle"_s)->Value(), 2.0);
    // The box was ticked by the loaded values, so this click clears it. The next one likewise
    // clears the box that cImpactCheck_3 depends on.
    child<QCheckBox>(window.get(), u"cOVInvolved"_s)->click();
    child<QCheckBox>(window.get(), u"cImpactCheck_2"_s)->click();
    // Disabled controls keep their values until the save.
    QCOMPARE(child<sgvAddItemCombo>(window.get(), u"cAddItemCombo_10"_s)->Text(), u"Van"_s);
    // The dependent box is disabled but still ticked, so a user who ticks its parent again before
    // saving finds the old choice there.
    QVERIFY(child<QCheckBox>(window.get(), u"cImpactCheck_3"_s)->isChecked());
    QVERIFY(!child<QCheckBox>(window.get(), u"cImpactCheck_3"_s)->isEnabled());
    QVERIFY(window->Update());
    const QString stored = records(test.db(), u"AUTO"_s).constFirst();
    // Item 19 is a clear but enabled box and is written as 0; item 20 is disabled and is written
    // blank. Items 27 and 28 were never stored, and are blank too because their vehicle is
    // cleared.
    for (const QString &item :
        { u"<10: >"_s, u"<26: >"_s, u"<27: >"_s, u"<28: >"_s, u"<19:0>"_s, u"<20: >"_s })
        QVERIFY2(stored.contains(item), qPrintable(item + u" in "_s + stored));
}

void tst_frmPatientAutomobile::storedItems_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    // A colon also separates an item's number from its value. Only the first one may do so:
    // 13:3:45 PM has to split into 13 and 3:45 PM.
    QTest::newRow("a time keeps its colons")
        << u"<13:3:45 PM>"_s << u"cAccidentTime"_s << u"3:45 PM"_s;
    // Text that is not a time is dropped on loading without a question. Text typed by the user is
    // treated differently, as invalidAccidentTime shows.
    QTest::newRow("a time that is none is not shown")
        << u"<13:later>"_s << u"cAccidentTime"_s << QString();
    // The date is stored in long form but shown as numbers with the short weekday after them.
    QTest::newRow("a long date reads back")
        << u"<32:Monday, March 03, 2003>"_s << u"cAccidentDate"_s << u"03-03-2003 Mon"_s;
    QTest::newRow("a date without a comma")
        << u"<32:March 3 2003>"_s << u"cAccidentDate"_s << u"03-03-2003 Mon"_s;
}

void tst_frmPatientAutomobile::storedItems()
{
    QFETCH(QString, stored);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addRecord(test.db(), u"AUTO"_s, stored);
    auto window = openAs<frmPatientAutomobile>(u"Automobile"_s);
    QCOMPARE(child<QLineEdit>(window.get(), control)->text(), shown);
    // Changing a value's form for display is not an edit, and neither is leaving out one that
    // cannot be read.
    QVERIFY(!window->isDirty());
}

void tst_frmPatientAutomobile::accidentDateIsStoredAsTheLongDate_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    // The month is written by name and the day with a leading zero, so 3 March gives March 03.
    QTest::newRow("a day of one digit is written with two")
        << u"<32:Monday, March 03, 2003>"_s << u"<32:Monday, March 03, 2003>"_s;
    // The older form without weekday or commas is understood on loading and replaced by the long
    // form at the next save, weekday included.
    QTest::newRow("a date stored without a comma")
        << u"<32:March 3 2003>"_s << u"<32:Monday, March 03, 2003>"_s;
    QTest::newRow("a day of two digits")
        << u"<32:Sunday, December 14, 2025>"_s << u"<32:Sunday, December 14, 2025>"_s;
}

void tst_frmPatientAutomobile::accidentDateIsStoredAsTheLongDate()
{
    QFETCH(QString, stored);
    QFETCH(QString, written);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addRecord(test.db(), u"AUTO"_s, stored);
    auto window = openAs<frmPatientAutomobile>(u"Automobile"_s);
    // Another edit: the whole record is written again.
    child<QCheckBox>(window.get(), u"cPoliceReport"_s)->click();
    // The date itself is not touched, so this checks that an unrelated edit carries it through
    // loading and saving.
    QVERIFY(window->Update());
    const QString data = records(test.db(), u"AUTO"_s).constFirst();
    QVERIFY2(data.contains(written), qPrintable(data));
}

void tst_frmPatientAutomobile::secondSaveEditsTheSameRow()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // Item 12 is not among the items written, so the first save drops it, while the text of item
    // 25 has to survive both saves.
    addRecord(test.db(), u"AUTO"_s, u"<12:dropped><25:Rear-ended at a light>"_s);
    auto window = openAs<frmPatientAutomobile>(u"Automobile"_s);
    child<QCheckBox>(window.get(), u"cPoliceReport"_s)->click();
    QVERIFY(window->Update());
    child<QCheckBox>(window.get(), u"cAccel_0"_s)->click();
    QVERIFY(window->Update());
    const QStringList stored = records(test.db(), u"AUTO"_s);
    // The chart keeps one record: both saves rewrite the row that was there when the window
    // opened.
    QCOMPARE(stored.size(), 1);
    QVERIFY(!stored.constFirst().contains(u"<12:"_s));
    // Item 4 comes from the first edit and item 14 from the second. Finding both shows that the
    // second save did not go back to the values first loaded.
    QVERIFY(stored.constFirst().contains(u"<4:1>"_s));
    QVERIFY(stored.constFirst().contains(u"<14:1>"_s));
    QVERIFY(stored.constFirst().contains(u"<25:Rear-ended at a light>"_s));
}

void tst_frmPatientAutomobile::numbersBeyondTheBoxesReadAsNone()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addRecord(test.db(), u"AUTO"_s, u"<3:1e300><25:Kept>"_s);
    auto window = openAs<frmPatientAutomobile>(u"Automobile"_s);
    QVERIFY(!window->isClosePending());
    // 1e300 is a valid double but far more than the box takes. It reads as 0, and the items after
    // it are still loaded.
    QCOMPARE(child<kvEditNumeric>(window.get(), u"cSpeed_0"_s)->Value(), 0.0);
    QVERIFY(window->recordData().contains(u"<25:Kept>"_s));
}

void tst_frmPatientAutomobile::invalidAccidentTime_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a time passes")
        << u"3:45 PM"_s << int(MsgBoxAnswer::OK) << false << u"3:45 PM"_s;
    // An empty time counts as none given and raises no question.
    QTest::newRow("empty passes") << QString() << int(MsgBoxAnswer::OK) << false << QString();
    QTest::newRow("OK keeps the word") << u"later"_s << int(MsgBoxAnswer::OK) << true << u"later"_s;
    // Cancel brings back 9:15 AM, the text that was in the box when the focus entered it.
    QTest::newRow("Cancel puts back the last valid time")
        << u"later"_s << int(MsgBoxAnswer::Cancel) << true << u"9:15 AM"_s;
}

void tst_frmPatientAutomobile::invalidAccidentTime()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QString, shown);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openAs<frmPatientAutomobile>(u"Automobile"_s);
    auto *time = child<QLineEdit>(window.get(), u"cAccidentTime"_s);
    // The order matters: this text has to be in place before the focus enters, so that it is the
    // one Cancel returns to, and the typed text has to follow it.
    time->setText(u"9:15 AM"_s);
    QFocusEvent entered(QEvent::FocusIn, Qt::TabFocusReason);
    // Sending the focus events directly spares the test an active window. They are handled before
    // sendEvent returns, so the prompts can be checked at once.
    QCoreApplication::sendEvent(time, &entered);
    time->setText(typed);
    test.boxes().answer(answer);
    QFocusEvent left(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(time, &left);
    QCOMPARE(!test.prompts().isEmpty(), asked);
    if (asked) {
        QCOMPARE(test.prompts().constLast(),
            u"You have entered an invalid time.  Please enter a valid time for this note."_s);
    }
    QCOMPARE(time->text(), shown);
}

void tst_frmPatientAutomobile::speedCaptions_data()
{
    QTest::addColumn<int>("vehicle");
    QTest::addColumn<QString>("caption");
    // The two captions have different access keys, S here and E for the other vehicle, so that
    // they do not compete within one window.
    QTest::newRow("the patient's vehicle") << 0 << u"&Speed:"_s;
    QTest::newRow("the other vehicle") << 1 << u"Sp&eed"_s;
}

void tst_frmPatientAutomobile::speedCaptions()
{
    QFETCH(int, vehicle);
    QFETCH(QString, caption);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openAs<frmPatientAutomobile>(u"Automobile"_s);
    QVERIFY(window);
    // Tab 2 is disabled until the other vehicle is ticked, so this has to come before the tab is
    // chosen.
    child<QCheckBox>(window.get(), u"cOVInvolved"_s)->click();
    child<QTabWidget>(window.get(), u"cTab"_s)->setCurrentIndex(vehicle == 0 ? 0 : 2);
    const QString index = QString::number(vehicle);
    auto *box = child<kvEditNumeric>(window.get(), u"cSpeed_"_s + index);
    auto *label = child<QLabel>(window.get(), u"lblSpeed_"_s + index);
    auto *unit = child<QLabel>(window.get(), u"lblSpeedUnit_"_s + index);
    // The caption before the box, the unit after it.
    QCOMPARE(label->text(), caption);
    // Without a buddy the access key in the caption would not move the focus to the box.
    QCOMPARE(label->buddy(), box);
    QCOMPARE(unit->text(), u"MPH"_s);
    // Widgets on a page that is not shown have no dependable position, so the test waits until
    // both are visible before it measures them.
    QTRY_VERIFY(box->isVisible() && unit->isVisible());
    // All three rectangles are taken in the window's coordinates, because the widgets' own
    // positions are relative to their parents.
    const QRect boxAt(box->mapTo(window.get(), QPoint()), box->size());
    const QRect labelAt(label->mapTo(window.get(), QPoint()), label->size());
    const QRect unitAt(unit->mapTo(window.get(), QPoint()), unit->size());
    QVERIFY(labelAt.right() < boxAt.left());
    QVERIFY2(unitAt.left() > boxAt.right(), "the unit is not after the box");
    // The centres may differ by less than half the box's height, for example by less than 10
    // pixels for a box of 20, which keeps the unit on the same row.
    QVERIFY(qAbs(unitAt.center().y() - boxAt.center().y()) < boxAt.height() / 2);
}

QTEST_MAIN(tst_frmPatientAutomobile)
#include "tst_frmpatientautomobile.moc"
