// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clseditnumericbuddy.h"

#include "support/scriptedmsgbox.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The claim split: two amounts that add up to 100.
class tst_clsEditNumericBuddy : public QObject
{
    Q_OBJECT

private slots:
    void typingInOneSetsTheOther();
    void withoutFocusNothingMoves();
};

// Whatever is typed into the focused box, the other gets the rest of the total: 30 leaves 70.00,
// and 25 typed on the other side leaves 75.00. The box being typed in keeps the raw text, while
// the computed one is formatted.
void tst_clsEditNumericBuddy::typingInOneSetsTheOther()
{
    ScriptedMsgBox boxes;
    QWidget window;
    auto *patient = new QLineEdit(&window);
    patient->setObjectName(u"cSplitPatient"_s);
    auto *writeOff = new QLineEdit(&window);
    writeOff->setObjectName(u"cSplitWriteOff"_s);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(patient);
    layout->addWidget(writeOff);
    clsEditNumericBuddy split;
    split.MapControls(patient, writeOff, 100.0f);
    // The window must be shown and active, because only a box that has the focus drives its
    // partner.
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    patient->setFocus();
    QTRY_VERIFY(patient->hasFocus());
    patient->selectAll();
    QTest::keyClicks(patient, u"30"_s);
    QCOMPARE(patient->text(), u"30"_s);
    QCOMPARE(writeOff->text(), u"70.00"_s);

    writeOff->setFocus();
    QTRY_VERIFY(writeOff->hasFocus());
    writeOff->selectAll();
    QTest::keyClicks(writeOff, u"25"_s);
    QCOMPARE(writeOff->text(), u"25"_s);
    QCOMPARE(patient->text(), u"75.00"_s);

    // Each is capped at the total.
    writeOff->selectAll();
    // 101 is cut to 100 first, and the partner is worked out from the cut value, which gives 0.00
    // and not -1.00.
    QTest::keyClicks(writeOff, u"101"_s);
    QCOMPARE(writeOff->text(), u"100"_s);
    QCOMPARE(patient->text(), u"0.00"_s);
    QCOMPARE(boxes.prompts(), QStringList { u"Value cannot exceed 100"_s });
}

// Text set by code in a box without the focus leaves the partner empty.
void tst_clsEditNumericBuddy::withoutFocusNothingMoves()
{
    QLineEdit first;
    QLineEdit second;
    clsEditNumericBuddy split;
    split.MapControls(&first, &second, 100.0f);
    first.setText(u"40"_s);
    QCOMPARE(second.text(), QString());
    // First hands out the same object on each call, not a copy.
    QCOMPARE(&split.First(), &split.First());
    QCOMPARE(split.Second().hwnd(), &second);
}

QTEST_MAIN(tst_clsEditNumericBuddy)
#include "tst_clseditnumericbuddy.moc"
