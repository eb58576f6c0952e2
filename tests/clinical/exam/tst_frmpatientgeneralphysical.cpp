// SPDX-License-Identifier: GPL-2.0-or-later
#include "examwindowtest.h"
#include "patient/patienttestsession.h"

#include "core/datasession.h"

#include "clinical/exam/frmpatientgeneralphysical.h"
#include "controls/refusedkeybeep.h"
#include "controls/sgvcheckboxgrid.h"
#include "core/msgbox.h"
#include "support/scrolledlist.h"
#include "support/unansweredmsgbox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QtMath>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using ExamWindowTest::child;

// The general physical exam window: the exam the controls show, the rules
// that enable the heart, lung and comparison panels, and the stored "GPHY"
// records behind the picker.
class tst_frmPatientGeneralPhysical : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and each data row, so no row
    // sees the records or message box answers of another.
    void init();
    void cleanup();
    void aNewChartShowsTheDefaults();
    void captionsAreWhole();
    void storedExamsShow_data();
    void storedExamsShow();
    void aPickBeyondTheFirstPageShowsItsExam();
    void comparisonClickPrefills();
    void heartAndLungRules();
    void savingTheNewEntryAddsARecord();
    void tabsMadeWhenFirstShownKeepTheirFields();
    void tabsNotMadeSaveWhatTheyWouldShow_data();
    void tabsNotMadeSaveWhatTheyWouldShow();
    void editsStayUnlessTheUserLetsThemGo_data();
    void editsStayUnlessTheUserLetsThemGo();
    void deleteAsksFirst();
    void refusedKeysTypedIntoTheWeightBeep_data();
    void refusedKeysTypedIntoTheWeightBeep();

private:
    // Held by pointer so that init() can make a new session and cleanup() can end it between
    // tests. The tests queue message box answers and read prompts and beeps through it.
    std::unique_ptr<PatientTestSession> m_test;
};

namespace {

const QString Chart = u"GP-1"_s;

std::unique_ptr<frmPatientGeneralPhysical> open()
{
    return ExamWindowTest::openAs<frmPatientGeneralPhysical>(u"GeneralPhysical"_s, Chart);
}

// Reads the database of the current session, the one init() sets up, and so shows what was really
// stored and not what the window holds.
QStringList records()
{
    return ExamWindowTest::records(*DataSession::current()->gPublicDB, Chart, u"GPHY"_s);
}

void addRecord(const QString &data)
{
    ExamWindowTest::addRecord(*DataSession::current()->gPublicDB, Chart, u"GPHY"_s, data);
}

// Shows the tab as the user does, which makes its form when first shown.
void showTab(QWidget *window, const QString &name)
{
    auto *tabs = child<QTabWidget>(window, u"cTab"_s);
    tabs->setCurrentWidget(child<QWidget>(window, name));
}

// The tabs whose forms are not made when the window opens. The vital signs tab is shown first and
// is therefore not listed.
const QStringList HiddenTabs = { u"tabPostural"_s, u"tabHead"_s, u"tabHeart"_s, u"tabLungs"_s };

// The full text of an exam nobody has edited, fields 1 to 43 in order. Blank fields hold one
// space, except 13 to 17 of the comparison reading, which hold nothing. Tests build their expected
// text by replacing parts of this one. A replace() that finds no match changes nothing, so the
// parts must be spelt exactly as here.
const QString Defaults
    = u"<1:Right><2:0><3:0><4:0><5:98.6><6:70><7:16><8:120><9:120><10:80><11:80>"
      "<12:Sitting><13:><14:><15:><16:><17:><18: ><19:0><20:0><21: ><22: ><23: ><24: >"
      "<25: ><26: ><27: ><28:0><29:0><30:0><31: ><32: ><33: ><34: ><35: ><36: ><37: >"
      "<38: ><39: ><40: ><41: ><42: ><43: >"_s;

} // namespace

void tst_frmPatientGeneralPhysical::init()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
}

void tst_frmPatientGeneralPhysical::cleanup()
{
    m_test.reset();
}

void tst_frmPatientGeneralPhysical::aNewChartShowsTheDefaults()
{
    auto window = open();
    auto *picker = child<QComboBox>(window.get(), u"cIndex"_s);
    QCOMPARE(picker->count(), 1);
    QCOMPARE(picker->itemText(0), u"New Physical Exam"_s);
    QVERIFY(!window->toolBarButton(ToolBarButton::Delete)->isEnabled());
    QVERIFY(!window->isDirty());
    // The starter lymph nodes are listed, none ticked.
    QVERIFY(window->lymphNodes().entries().size() >= 10);
    // Compared before any other tab is shown, so the defaults must be complete without the
    // controls of those tabs.
    QCOMPARE(window->record().data(), Defaults);
    QVERIFY(!child<QGroupBox>(window.get(), u"cCompareBPFrame"_s)->isEnabled());
    // The heart frame does not exist until its tab is shown. Making the form sets its controls,
    // and that must not count as an edit.
    showTab(window.get(), u"tabHeart"_s);
    QVERIFY(!child<QGroupBox>(window.get(), u"cHeartFrame"_s)->isEnabled());
    QVERIFY(!window->isDirty());
    // Saving an unedited new exam succeeds but adds no record.
    QVERIFY(window->Update());
    QVERIFY(records().isEmpty());
}

void tst_frmPatientGeneralPhysical::storedExamsShow_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // One chest measure is enough to turn the lungs on. The other measure then reads 0 instead of
    // blank, and field 43 lists all five lobes with nothing ticked.
    QTest::newRow("comparison and lungs")
        << u"<13:130><14:125><15:85><16:82><17:Supine><41:36.5>"_s
        << QString(Defaults)
               .replace(
                   u"<13:><14:><15:><16:><17:>"_s, u"<13:130><14:125><15:85><16:82><17:Supine>"_s)
               .replace(u"<41: ><42: ><43: >"_s,
                   u"<41:36.5><42:0><43:Left Upper~0~0~0~Left Lower~0~0~0~Right Upper~0~0~0~"
                   "Right Medial~0~0~0~Right Lower~0~0~0~>"_s);
    // A stored heart finding turns the heart on, so 33 to 35 are written as 0 or 1. Field 37 has
    // no text and keeps its space.
    QTest::newRow("heart and nodes")
        << u"<33:0><34:1><35:1><36:Pre-systolic><32:Axillary~0~-1~0~0~>"_s
        << QString(Defaults)
               .replace(u"<32: >"_s, u"<32:Axillary~0~-1~0~0~>"_s)
               .replace(u"<33: ><34: ><35: ><36: >"_s, u"<33:0><34:1><35:1><36:Pre-systolic>"_s);
}

void tst_frmPatientGeneralPhysical::storedExamsShow()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    addRecord(stored);
    auto window = open();
    // "New Physical Exam" starts as a copy of the newest exam.
    QCOMPARE(window->record().data(), shown);
    QVERIFY(!window->isDirty());
    // Entry 0 is the new exam and entry 1 the stored one. Both show the same text, but only a
    // stored exam can be deleted.
    child<QComboBox>(window.get(), u"cIndex"_s)->setCurrentIndex(1);
    QCOMPARE(window->record().data(), shown);
    QVERIFY(window->toolBarButton(ToolBarButton::Delete)->isEnabled());
}

// A long history lists the newest exams when the window opens and the
// older ones as the picker's drop-down is scrolled to them; one listed late
// shows its own exam.
void tst_frmPatientGeneralPhysical::aPickBeyondTheFirstPageShowsItsExam()
{
    // Enough exams that they are not all listed on opening. Each stores its own number as the
    // pulse, one day apart, so the text shown tells which exam was loaded.
    const int exams = 130;
    for (int exam = 1; exam <= exams; ++exam) {
        ExamWindowTest::addRecord(*DataSession::current()->gPublicDB, Chart, u"GPHY"_s,
            u"<6:%1>"_s.arg(exam), QDateTime(QDate(2025, 6, 1).addDays(exam), QTime(9, 0)));
    }
    auto window = open();
    auto *picker = child<QComboBox>(window.get(), u"cIndex"_s);
    // A count below 131, the new entry plus 130 exams, shows that part of the history is still to
    // be listed.
    QVERIFY2(picker->count() < 1 + exams,
        qPrintable(u"%1 entries listed on opening"_s.arg(picker->count())));

    picker->showPopup();
    QCOMPARE(pressEndUntilAllListed(*picker->view()), 1 + exams);
    // The highlight is on the last entry, 130, which is exam 1. Twenty steps up lead to entry 110,
    // and since entry n holds exam 131 - n, that is exam 21.
    for (int up = 0; up < 20; ++up)
        QTest::keyClick(picker->view(), Qt::Key_Up);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    // Entry 110 is the 21st exam, counted from the oldest.
    QCOMPARE(picker->currentIndex(), 110);
    QVERIFY2(window->record().data().contains(u"<6:21>"_s), qPrintable(window->record().data()));
    QVERIFY(!window->isDirty());
}

void tst_frmPatientGeneralPhysical::comparisonClickPrefills()
{
    addRecord(u"<13:130><14:125><15:85><16:82><17:Supine>"_s);
    auto window = open();
    auto *take = child<QCheckBox>(window.get(), u"cTakeCompareBP"_s);
    // The box is ticked by the stored comparison reading alone.
    QVERIFY(take->isChecked());
    QVERIFY(child<QGroupBox>(window.get(), u"cCompareBPFrame"_s)->isEnabled());
    QCOMPARE(child<QSpinBox>(window.get(), u"cCompareBP_0"_s)->value(), 130);
    // Unticking disables the frame and also puts the readings back to 120 and 80, so the stored
    // 130 does not linger in a disabled field.
    take->click();
    QVERIFY(!child<QGroupBox>(window.get(), u"cCompareBPFrame"_s)->isEnabled());
    QCOMPARE(child<QSpinBox>(window.get(), u"cCompareBP_0"_s)->value(), 120);
    QCOMPARE(child<QSpinBox>(window.get(), u"cCompareBP_3"_s)->value(), 80);
}

void tst_frmPatientGeneralPhysical::heartAndLungRules()
{
    auto window = open();
    showTab(window.get(), u"tabHeart"_s);
    auto *murmurs = child<QCheckBox>(window.get(), u"cHeart_2"_s);
    auto *diastolic = child<QRadioButton>(window.get(), u"cMurmurs_1"_s);
    child<QCheckBox>(window.get(), u"cHeartAbnormal"_s)->click();
    QVERIFY(child<QGroupBox>(window.get(), u"cHeartFrame"_s)->isEnabled());
    // The timing of a murmur can be chosen only while the murmur box is ticked, even with the
    // heart frame enabled.
    QVERIFY(!diastolic->isEnabled());
    murmurs->click();
    QVERIFY(diastolic->isEnabled());
    diastolic->click();
    // With the heart abnormal, findings not ticked are written as 0, where a normal heart writes a
    // space.
    QVERIFY(window->record().data().contains(u"<33:0><34:0><35:1><36:Diastolic>"_s));
    // Unticking the murmur also blanks its timing, so no record says Diastolic without a murmur.
    murmurs->click();
    QVERIFY(window->record().data().contains(u"<35:0><36: >"_s));
    // A normal heart writes none of its findings.
    child<QCheckBox>(window.get(), u"cHeartAbnormal"_s)->click();
    QVERIFY(window->record().data().contains(u"<33: ><34: ><35: ><36: ><37: >"_s));

    showTab(window.get(), u"tabLungs"_s);
    auto *lungs = child<QCheckBox>(window.get(), u"cLungsAbnormal"_s);
    lungs->click();
    QVERIFY(child<QGroupBox>(window.get(), u"cLungsFrame"_s)->isEnabled());
    lungs->click();
    QVERIFY(!child<QGroupBox>(window.get(), u"cLungsFrame"_s)->isEnabled());
    // The heart and the lungs are back to normal by now, yet the window still counts as edited.
    QVERIFY(window->isDirty());
}

void tst_frmPatientGeneralPhysical::savingTheNewEntryAddsARecord()
{
    addRecord(u"<4:150>"_s);
    auto window = open();
    // The new entry starts as a copy of the stored exam, weight 150. The edit is made there, so
    // saving must add a second record and leave the first alone.
    child<QSpinBox>(window.get(), u"cPhysical_2"_s)->setValue(152);
    child<QDoubleSpinBox>(window.get(), u"cPhysical_3"_s)->setValue(99.2);
    showTab(window.get(), u"tabHead"_s);
    child<QCheckBox>(window.get(), u"cHead_1"_s)->click();
    QVERIFY(window->isDirty());
    QVERIFY(window->Update());
    // The stored record held one field, but the saved one is written in full: the defaults with
    // the three edited values put in.
    const QString saved = QString(Defaults)
                              .replace(u"<4:0>"_s, u"<4:152>"_s)
                              .replace(u"<5:98.6>"_s, u"<5:99.2>"_s)
                              .replace(u"<29:0>"_s, u"<29:1>"_s);
    QCOMPARE(records(), QStringList({ u"<4:150>"_s, saved }));

    // Another entry asks first; No drops the edits and shows it.
    window = open();
    child<QSpinBox>(window.get(), u"cPhysical_4"_s)->setValue(90);
    // The answer must be queued before the pick, because the question is asked while the index
    // changes.
    m_test->boxes().answer(MsgBoxAnswer::No);
    // Entry 1 is now the exam saved above, being the newest, and entry 2 the original with weight
    // 150.
    child<QComboBox>(window.get(), u"cIndex"_s)->setCurrentIndex(2);
    QCOMPARE(m_test->prompts().size(), 1);
    QVERIFY(!window->isDirty());
    QCOMPARE(child<QSpinBox>(window.get(), u"cPhysical_2"_s)->value(), 150);
}

void tst_frmPatientGeneralPhysical::editsStayUnlessTheUserLetsThemGo_data()
{
    QTest::addColumn<UnansweredMsgBox::Dismissal>("dismissal");
    QTest::addColumn<bool>("closing"); // the window closed, or another exam picked
    using Dismissal = UnansweredMsgBox::Dismissal;
    QTest::newRow("closing, Esc") << Dismissal::EscapeKey << true;
    QTest::newRow("closing, the close box") << Dismissal::CloseBox << true;
    QTest::newRow("another exam, Esc") << Dismissal::EscapeKey << false;
    QTest::newRow("another exam, the close box") << Dismissal::CloseBox << false;
}

void tst_frmPatientGeneralPhysical::editsStayUnlessTheUserLetsThemGo()
{
    // The weight typed is asked about, and a question closed unanswered
    // keeps the exam shown with the weight: nothing is stored or dropped.
    QFETCH(UnansweredMsgBox::Dismissal, dismissal);
    QFETCH(bool, closing);
    addRecord(u"<4:150>"_s);
    auto window = open();
    auto *weight = child<QSpinBox>(window.get(), u"cPhysical_2"_s);
    weight->setFocus();
    weight->selectAll();
    // Typed as keys with the old 150 selected, so the edit goes the way a user's does and replaces
    // the whole number.
    QTest::keyClicks(weight, u"182"_s);
    QVERIFY(window->isDirty());
    // Made just before the step that asks, and kept to the end so that its prompts can be counted.
    UnansweredMsgBox real(dismissal);
    if (closing)
        QVERIFY(!window->closeWindow());
    else
        child<QComboBox>(window.get(), u"cIndex"_s)->setCurrentIndex(1);
    QCOMPARE(real.prompts().size(), 1);
    QVERIFY(window->isVisible());
    QVERIFY(window->isDirty());
    // The picker has to return to entry 0. Otherwise it would name one exam while the fields hold
    // the edits of another.
    QCOMPARE(child<QComboBox>(window.get(), u"cIndex"_s)->currentIndex(), 0);
    QCOMPARE(weight->value(), 182);
    QCOMPARE(records(), QStringList { u"<4:150>"_s });
}

void tst_frmPatientGeneralPhysical::tabsMadeWhenFirstShownKeepTheirFields()
{
    // The window opens on its vital signs; the other tabs' forms (and the
    // shared lists on them) are made as each is first shown. The exam shown
    // before keeps their fields, and saves them with an edit elsewhere.
    addRecord(u"<4:150><26:Kyphosis~><27:Alert~><21:Slow><18:Limps~><19:1><28:1><31:Red ears>"
              "<33:1><35:1><36:Diastolic><39:Bruit><41:36.5><43:Left Upper~-1~0~0~>"_s);
    auto window = open();
    // One or more controls from each hidden tab. Finding none of them proves that the rest of the
    // test starts with those forms not made.
    for (const QString &name :
        { u"cCheckBoxGrid_0"_s, u"cHeartAbnormal"_s, u"cLymphNodes"_s, u"cChest_0"_s, u"cCmd_0"_s })
        QVERIFY2(!window->findChild<QWidget *>(name), qPrintable(name + u" made at the open"_s));
    // Entry 1 is the stored exam itself, so the save below replaces its record instead of adding
    // one.
    child<QComboBox>(window.get(), u"cIndex"_s)->setCurrentIndex(1);
    // The stored text lacks many fields. The expected text is therefore taken from the window,
    // which completes them, with only the weight changed.
    const QString stored = window->record().data();
    QCOMPARE(window->record().posture, u"Kyphosis~"_s);
    QCOMPARE(window->record().murmurTiming, u"Diastolic"_s);
    child<QSpinBox>(window.get(), u"cPhysical_2"_s)->setValue(152);
    QVERIFY(window->Update());
    const QString saved = QString(stored).replace(u"<4:150>"_s, u"<4:152>"_s);
    QCOMPARE(records(), QStringList { saved });

    // Shown, each tab holds what the exam holds; that is no edit.
    for (const QString &tab : HiddenTabs) {
        showTab(window.get(), tab);
        QVERIFY2(!window->isDirty(), qPrintable(tab));
        // Checked after each tab, so a form that alters a value while it is filled is named by the
        // tab that did it.
        QCOMPARE(window->record().data(), saved);
    }
    QVERIFY(child<QCheckBox>(window.get(), u"cLimp_0"_s)->isChecked());
    QVERIFY(child<QCheckBox>(window.get(), u"cHead_0"_s)->isChecked());
    QCOMPARE(child<QPlainTextEdit>(window.get(), u"cCustomHead"_s)->toPlainText(), u"Red ears"_s);
    QVERIFY(child<QRadioButton>(window.get(), u"cMurmurs_1"_s)->isChecked());
    QVERIFY(child<QRadioButton>(window.get(), u"cMurmurs_1"_s)->isEnabled());
    QCOMPARE(child<QDoubleSpinBox>(window.get(), u"cChest_0"_s)->value(), 36.5);
    QVERIFY(child<QGroupBox>(window.get(), u"cLungsFrame"_s)->isEnabled());
    QVERIFY(QFont(child<QPushButton>(window.get(), u"cCmd_0"_s)->font()).bold());
    // Another exam shows in the tabs made.
    child<QComboBox>(window.get(), u"cIndex"_s)->setCurrentIndex(0);
    // The new entry copies the newest exam, so the list on a tab already made must be filled again
    // with the same posture.
    QCOMPARE(child<sgvCheckBoxGrid>(window.get(), u"cCheckBoxGrid_0"_s)->Data(), u"Kyphosis~"_s);
    // And an edit on a tab made is saved.
    child<QCheckBox>(window.get(), u"cLimp_1"_s)->click();
    QVERIFY(window->isDirty());
    // The limp already stored for one leg stays when the other is ticked.
    QVERIFY(window->record().data().contains(u"<19:1><20:1>"_s));
}

void tst_frmPatientGeneralPhysical::tabsNotMadeSaveWhatTheyWouldShow_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("defaults") << QString();
    // These chest values are meant to lie outside what the fields accept, so the window must hold
    // them as the fields would give them back.
    QTest::newRow("chest beyond its fields") << u"<41:1234.56><42:-3><43:Left Upper~-1~0~0~>"_s;
    // Two values on either side of a rounding step, to catch rounding done differently before and
    // after the fields exist.
    QTest::newRow("chest finer than its fields") << u"<41:36.55><42:36.54>"_s;
    // Both kinds of line end are used, since a text box hands its lines back with one kind.
    QTest::newRow("remarks over lines") << u"<31:Ears\r\nNose\rThroat>"_s;
    QTest::newRow("heart with an unknown timing") << u"<33:1><35:1><36:Late><37:S3~>"_s;
    QTest::newRow("lists and limp") << u"<18:Shuffles~><19:1><22:A~><23:Slim><26:Kyphosis~>"_s;
}

void tst_frmPatientGeneralPhysical::tabsNotMadeSaveWhatTheyWouldShow()
{
    // What a tab not made yet holds is what its controls would hand back:
    // the record is the same before and after every tab is shown.
    QFETCH(QString, stored);
    addRecord(stored);
    auto window = open();
    child<QComboBox>(window.get(), u"cIndex"_s)->setCurrentIndex(1);
    // Taken while no hidden form exists. The test compares this with the text read back from the
    // controls and not with a fixed string, so it does not depend on the ranges or decimals of the
    // fields.
    const QString unmade = window->record().data();
    for (const QString &tab : HiddenTabs)
        showTab(window.get(), tab);
    QVERIFY(!window->isDirty());
    QCOMPARE(unmade, window->record().data());
}

void tst_frmPatientGeneralPhysical::deleteAsksFirst()
{
    addRecord(u"<4:150>"_s);
    auto window = open();
    auto *picker = child<QComboBox>(window.get(), u"cIndex"_s);
    picker->setCurrentIndex(1);
    // The same click is tried with each answer: No leaves the record, and Yes removes it and
    // returns the picker to the new exam as its only entry.
    m_test->boxes().answer(MsgBoxAnswer::No);
    window->toolBarButton(ToolBarButton::Delete)->click();
    QCOMPARE(records().size(), 1);
    m_test->boxes().answer(MsgBoxAnswer::Yes);
    window->toolBarButton(ToolBarButton::Delete)->click();
    QVERIFY(records().isEmpty());
    QCOMPARE(picker->count(), 1);
    QCOMPARE(picker->currentIndex(), 0);
}

namespace {

// How wide the label's caption is as drawn, with its access key underlined:
// the same label laid out with room to spare.
int drawnWidth(const QLabel &label)
{
    QWidget host;
    host.setFont(label.font());
    QLabel copy(label.text(), &host);
    // A label draws "&" as an underline only when it has a buddy, and otherwise prints the
    // character, which would make the copy wider than the real caption.
    copy.setBuddy(&host);
    copy.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The 40 extra pixels let a caption that is cut in the window be drawn further, so the result
    // can exceed the width of the label.
    copy.resize(label.width() + 40, label.height());
    const QImage drawn = copy.grab().toImage();
    // The text starts at the left, so the top right corner is taken as plain background.
    const QRgb background = drawn.pixel(drawn.width() - 1, 0);
    int right = 0;
    for (int x = 0; x < drawn.width(); ++x) {
        for (int y = 0; y < drawn.height(); ++y) {
            if (drawn.pixel(x, y) != background)
                right = x + 1;
        }
    }
    // The image is in device pixels and label widths are not. At a ratio of 2, a last column of
    // 151 gives 75.5, rounded up to 76.
    return qCeil(right / drawn.devicePixelRatio());
}

} // namespace

void tst_frmPatientGeneralPhysical::refusedKeysTypedIntoTheWeightBeep_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("beeps");
    // The x and the letter O are refused with a beep each, leaving 1 and 8.
    QTest::newRow("letters") << u"1x8O"_s << 18 << 2;
    // Whole pounds: the point is refused with its fraction, never joined
    // (the box held 185 where the number the digits made fitted).
    QTest::newRow("a fraction") << u"18.5"_s << 18 << 2;
    QTest::newRow("a fraction past the largest weight") << u"182.5"_s << 182 << 2;
}

void tst_frmPatientGeneralPhysical::refusedKeysTypedIntoTheWeightBeep()
{
    QFETCH(QString, keys);
    QFETCH(int, weight);
    QFETCH(int, beeps);
    // As the program sets up every spin box.
    RefusedKeyBeep::install();
    auto window = open();
    window->show();
    auto *box = child<QSpinBox>(window.get(), u"cPhysical_2"_s);
    showTab(window.get(), u"tabVitalSigns"_s);
    box->setFocus();
    // Selects what the box holds, so that the first digit typed replaces it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // The count runs for the whole session, so only the difference belongs to the keys typed.
    const int before = m_test->beeps();
    QTest::keyClicks(box, keys);
    QCOMPARE(box->text(), QString::number(weight));
    QCOMPARE(m_test->beeps() - before, beeps);
    QVERIFY(window->Update());
    // value(0) gives an empty string when nothing was stored, so the check then fails in the
    // normal way.
    QVERIFY(records().value(0).contains(u"<4:%1>"_s.arg(weight)));
}

void tst_frmPatientGeneralPhysical::captionsAreWhole()
{
    // As the main window holds it, maximised on the smallest screen.
    auto window = open();
    window->resize(1200, 560);
    auto *tabs = window->findChild<QTabWidget *>(u"cTab"_s);
    QVERIFY(tabs);
    QStringList cut;
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        // Lets the layout of the page just shown settle before widths are read.
        QApplication::processEvents();
        const QList<QLabel *> labels = tabs->currentWidget()->findChildren<QLabel *>();
        for (const QLabel *label : labels) {
            // Only visible captions that name a field are measured. Labels that wrap are passed
            // over, as their text can go on to another line.
            if (label->isVisible() && label->buddy() && !label->wordWrap()
                && drawnWidth(*label) > label->width())
                cut.append(label->objectName());
        }
    }
    // All names are gathered first, so one run reports every caption that is cut.
    QVERIFY2(cut.isEmpty(), qPrintable(u"cut short: "_s + cut.join(u", "_s)));
}

QTEST_MAIN(tst_frmPatientGeneralPhysical)
#include "tst_frmpatientgeneralphysical.moc"
