// SPDX-License-Identifier: GPL-2.0-or-later
#include "schedule/checkinstate.h"

#include <QTest>

// The State bits of the check-in register as the office program and this
// program agree on them.
class tst_CheckInState : public QObject
{
    Q_OBJECT

private slots:
    void checkedInHere_data();
    void checkedInHere();
    void icon_data();
    void icon();
    void finishedRowsAreCleared_data();
    void finishedRowsAreCleared();
    void completedState_data();
    void completedState();
};

void tst_CheckInState::checkedInHere_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<bool>("here");
    // Null must read as not signed in, the same as 0.
    QTest::newRow("Null") << QVariant() << false;
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("4 here") << QVariant(4) << true;
    // 5 is 4 + 1: once the office's sign-in bit 1 is set, bit 4 no longer counts. Bit 8 does not
    // matter, so 12 (4 + 8) is still signed in here.
    QTest::newRow("5: office bit wins over 4") << QVariant(5) << false;
    QTest::newRow("12: in and out here") << QVariant(12) << true;
    QTest::newRow("1 office") << QVariant(1) << false;
}

void tst_CheckInState::checkedInHere()
{
    QFETCH(QVariant, state);
    QFETCH(bool, here);
    QCOMPARE(CheckInState::IsCheckedInHere(state), here);
}

void tst_CheckInState::icon_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("icon");
    // Either check-out bit, 2 or 8, is enough for icon 3, whatever else is set: 10 is 8 + 2, 44 is
    // 32 + 8 + 4. Without them the icon is 1, even for state 0.
    for (int state : { 2, 8, 10, 12, 44 })
        QTest::addRow("%d checked out", state) << state << 3;
    for (int state : { 0, 1, 4, 16, 32 })
        QTest::addRow("%d waiting", state) << state << 1;
}

void tst_CheckInState::icon()
{
    QFETCH(int, state);
    QFETCH(int, icon);
    QCOMPARE(CheckInState::SignedInStateIcon(state), icon);
}

void tst_CheckInState::finishedRowsAreCleared_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("finished");
    // A row is finished when one program has both its bits, 4 + 8 or 1 + 2, and neither 16 nor 32
    // is set. 15 holds both pairs; 9 and 6 mix them.
    QTest::newRow("12 in and out here") << 12 << true;
    QTest::newRow("3 in and out at the office") << 3 << true;
    QTest::newRow("9 office in, out here") << 9 << false;
    QTest::newRow("6 in here, office out") << 6 << false;
    QTest::newRow("28 pending transactions") << 28 << false;
    QTest::newRow("44 held at check-out") << 44 << false;
    QTest::newRow("4 still waiting") << 4 << false;
    QTest::newRow("15 both programs") << 15 << true;
}

void tst_CheckInState::finishedRowsAreCleared()
{
    QFETCH(int, state);
    QFETCH(bool, finished);
    QCOMPARE(CheckInState::isFinished(state), finished);
}

void tst_CheckInState::completedState_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QVariant>("pendingCommit");
    QTest::addColumn<int>("completed");
    // Completion sets bit 8 and works out bit 32 afresh from the flag: 0 sets it, -1 or Null
    // clears it. So 4 becomes 12 or, held, 44.
    QTest::newRow("Null, held by billing") << QVariant() << QVariant(0) << 40;
    QTest::newRow("4, not held") << QVariant(4) << QVariant(-1) << 12;
    QTest::newRow("44, hold flag Null clears 32") << QVariant(44) << QVariant() << 12;
    QTest::newRow("4, held") << QVariant(4) << QVariant(0) << 44;
    // 20 is 16 + 4; with bit 8 it becomes 28, so the pending bit 16 survives the completion.
    QTest::newRow("16 kept") << QVariant(20) << QVariant(-1) << 28;
}

void tst_CheckInState::completedState()
{
    QFETCH(QVariant, state);
    QFETCH(QVariant, pendingCommit);
    QFETCH(int, completed);
    QCOMPARE(CheckInState::completedState(state, pendingCommit), completed);
}

// The tested functions only compute on values, so a core application without a display is enough.
QTEST_GUILESS_MAIN(tst_CheckInState)
#include "tst_checkinstate.moc"
