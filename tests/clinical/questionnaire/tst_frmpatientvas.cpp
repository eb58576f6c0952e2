// SPDX-License-Identifier: GPL-2.0-or-later
#include "questionnairetest.h"

#include "clinical/questionnaire/frmpatientvas.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSlider>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace QuestionnaireTest;

// The pain scale: two sliders, a new "VAS" record on every save, the window
// starting from the newest rating.
class tst_frmPatientVAS : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in this order and calls a slot ending in _data first, to fill
    // the table whose rows then run the test of the same name.
    void storedRating_data();
    void storedRating();
    void shownRating_data();
    void shownRating();
    void newChartStartsAtZero();
    void everySaveAddsARow();
    void keyboardChangeIsAnEdit();
    void slidersShowTheirRating();
};

void tst_frmPatientVAS::storedRating_data()
{
    QTest::addColumn<int>("severity");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QString>("data");
    // A slider step is a tenth of a point, so 45 is stored as 4.5. A slider at 0 is stored as a
    // single blank, not as "0".
    QTest::newRow("45 keeps its tenths") << 45 << 0 << u"<1:4.5><2: >"_s;
    QTest::newRow("0 severity, 60 frequency") << 0 << 60 << u"<1: ><2:6>"_s;
    // A whole number loses its decimals, 100 giving "10", while the smallest step above zero still
    // counts and gives "0.1".
    QTest::newRow("the ends") << 100 << 1 << u"<1:10><2:0.1>"_s;
}

void tst_frmPatientVAS::storedRating()
{
    QFETCH(int, severity);
    QFETCH(int, frequency);
    QFETCH(QString, data);
    QCOMPARE(frmPatientVAS::dataOf(severity, frequency), data);
}

void tst_frmPatientVAS::shownRating_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("slider");
    QTest::newRow("4.5 is 45") << u"4.5"_s << 45;
    QTest::newRow("5.5 is 55") << u"5.5"_s << 55;
    QTest::newRow("a comma reads too") << u"4,5"_s << 45;
    QTest::newRow("10 is the end") << u"10"_s << 100;
    // 11 would be slider value 110, above the end at 100. It falls back to 0 and is not cut down
    // to 100.
    QTest::newRow("11 is out of range") << u"11"_s << 0;
    QTest::newRow("-1 is out of range") << u"-1"_s << 0;
    QTest::newRow("no number") << u"abc"_s << 0;
    QTest::newRow("empty") << u""_s << 0;
}

void tst_frmPatientVAS::shownRating()
{
    QFETCH(QString, stored);
    QFETCH(int, slider);
    // The 100 is the slider's upper end, against which the stored figure times ten is checked.
    QCOMPARE(frmPatientVAS::sliderValue(stored, 100), slider);
}

void tst_frmPatientVAS::newChartStartsAtZero()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openAs<frmPatientVAS>(u"VAS"_s);
    QVERIFY(window);
    QCOMPARE(window->severity()->value(), 0);
    QCOMPARE(window->frequency()->value(), 0);
    QVERIFY(!window->isDirty());
    QVERIFY(!window->toolBarButton(ToolBarButton::Save)->isEnabled());
    // Nothing to save until a slider moves.
    QVERIFY(window->Update());
    // Update() reports success on an unchanged window, yet no row may appear.
    QVERIFY(records(test.db(), u"VAS"_s).isEmpty());
}

void tst_frmPatientVAS::everySaveAddsARow()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addRecord(test.db(), u"VAS"_s, u"<1:3><2:5.5>"_s);
    {
        // The block ends this window's life before the next one opens, so the second window can
        // take its ratings from the database alone.
        auto window = openAs<frmPatientVAS>(u"VAS"_s);
        QCOMPARE(window->severity()->value(), 30);
        QCOMPARE(window->frequency()->value(), 55);
        // Only the severity moves. The frequency of 55 that came from the old record must be
        // written into the new one as 5.5.
        window->severity()->setValue(45);
        QVERIFY(window->isDirty());
        QVERIFY(window->Update());
    }
    auto reopened = openAs<frmPatientVAS>(u"VAS"_s);
    QCOMPARE(reopened->severity()->value(), 45);
    reopened->frequency()->setValue(0);
    QVERIFY(reopened->Update());
    // The first two rows stay as they were. The last one carries the blank that a frequency of 0
    // is stored as.
    QCOMPARE(records(test.db(), u"VAS"_s),
        QStringList({ u"<1:3><2:5.5>"_s, u"<1:4.5><2:5.5>"_s, u"<1:4.5><2: >"_s }));
}

void tst_frmPatientVAS::keyboardChangeIsAnEdit()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openAs<frmPatientVAS>(u"VAS"_s);
    window->frequency()->setFocus();
    // One arrow key moves the slider by a single step, from 0 to 1, which is a tenth of a point.
    QTest::keyClick(window->frequency(), Qt::Key_Right);
    QCOMPARE(window->frequency()->value(), 1);
    QVERIFY(window->isDirty());
    QVERIFY(window->toolBarButton(ToolBarButton::Save)->isEnabled());
}

void tst_frmPatientVAS::slidersShowTheirRating()
{
    // The number beside each slider follows it, from the stored rating on,
    // by the keyboard as by the mouse.
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addRecord(test.db(), u"VAS"_s, u"<1:4.5><2: >"_s);
    auto window = openAs<frmPatientVAS>(u"VAS"_s);
    auto *severity = window->findChild<QLabel *>(u"lblSeverityValue"_s);
    auto *frequency = window->findChild<QLabel *>(u"lblFrequencyValue"_s);
    QVERIFY(severity && frequency);
    // The label writes its number in the user's locale, so the expected text is built the same
    // way. The stored record keeps the decimal point.
    QCOMPARE(severity->text(), QLocale().toString(4.5));
    // The blank in the record is shown as 0.
    QCOMPARE(frequency->text(), u"0"_s);
    window->frequency()->setFocus();
    QTest::keyClick(window->frequency(), Qt::Key_End);
    QCOMPARE(frequency->text(), u"10"_s);
    QTest::keyClick(window->frequency(), Qt::Key_PageDown);
    // End goes to 100, shown as 10. A page step is ten slider units, so 90 follows, shown as 9.
    QCOMPARE(frequency->text(), u"9"_s);
}

QTEST_MAIN(tst_frmPatientVAS)
#include "tst_frmpatientvas.moc"
