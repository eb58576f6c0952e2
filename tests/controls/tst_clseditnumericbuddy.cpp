// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clseditnumericbuddy.h"

#include "support/scriptedmsgbox.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

// The claim split: two amounts that add up to 100.
class tst_clsEditNumericBuddy : public QObject
{
    Q_OBJECT

private slots:
    void typingInOneSetsTheOther();
    void withoutFocusNothingMoves();
};

void tst_clsEditNumericBuddy::typingInOneSetsTheOther()
{
    ScriptedMsgBox boxes;
    QWidget window;
    auto *patient = new QLineEdit(&window);
    patient->setObjectName(QStringLiteral("cSplitPatient"));
    auto *writeOff = new QLineEdit(&window);
    writeOff->setObjectName(QStringLiteral("cSplitWriteOff"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(patient);
    layout->addWidget(writeOff);
    clsEditNumericBuddy split;
    split.MapControls(patient, writeOff, 100.0f);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    patient->setFocus();
    QTRY_VERIFY(patient->hasFocus());
    patient->selectAll();
    QTest::keyClicks(patient, QStringLiteral("30"));
    QCOMPARE(patient->text(), QStringLiteral("30"));
    QCOMPARE(writeOff->text(), QStringLiteral("70.00"));

    writeOff->setFocus();
    QTRY_VERIFY(writeOff->hasFocus());
    writeOff->selectAll();
    QTest::keyClicks(writeOff, QStringLiteral("25"));
    QCOMPARE(writeOff->text(), QStringLiteral("25"));
    QCOMPARE(patient->text(), QStringLiteral("75.00"));

    // Each is capped at the total.
    writeOff->selectAll();
    QTest::keyClicks(writeOff, QStringLiteral("101"));
    QCOMPARE(writeOff->text(), QStringLiteral("100"));
    QCOMPARE(patient->text(), QStringLiteral("0.00"));
    QCOMPARE(boxes.prompts(), QStringList { QStringLiteral("Value cannot exceed 100") });
}

void tst_clsEditNumericBuddy::withoutFocusNothingMoves()
{
    QLineEdit first;
    QLineEdit second;
    clsEditNumericBuddy split;
    split.MapControls(&first, &second, 100.0f);
    first.setText(QStringLiteral("40"));
    QCOMPARE(second.text(), QString());
    QCOMPARE(&split.First(), &split.First());
    QCOMPARE(split.Second().hwnd(), &second);
}

QTEST_MAIN(tst_clsEditNumericBuddy)
#include "tst_clseditnumericbuddy.moc"
