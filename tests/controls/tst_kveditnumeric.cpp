// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/kveditnumeric.h"
#include "core/modsgocommonfunctions.h"
#include "support/barecoresession.h"
#include "support/scriptedmsgbox.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the numeric box with settings for a speed: up to three digits, at most 999, and steps of
// 1 or 10 by keyboard.
class TestKvEditNumeric : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_core.reset(); // a previous test's, when its cleanup did not run
        m_core = bareCoreSession();
        // Replaces the beep with nothing, so that the test stays silent.
        setBeepHandler([] {});
    }
    void cleanupTestCase() { m_core.reset(); }
    void speedBox();

private:
    // The silenced beep ends with it.
    std::unique_ptr<CoreSession> m_core;
};

void TestKvEditNumeric::speedBox()
{
    ScriptedMsgBox box;
    kvEditNumeric speed;
    speed.setObjectName(u"cSpeed_0"_s);
    speed.setFormatString(u"###"_s);
    speed.setMax(999);
    speed.setMaxLength(3);
    speed.setBigIncrement(10);
    speed.setMaxTest(true);
    speed.setMinTest(true);
    // Created after the setup calls, so the count of 1 below belongs to setValue(45) alone.
    QSignalSpy change(&speed, &kvEditNumeric::Change);

    speed.setValue(45);
    QCOMPARE(speed.text(), u"45"_s);
    QCOMPARE(speed.Value(), 45.0);
    QCOMPARE(change.size(), 1);
    speed.setValue(0);
    QCOMPARE(speed.Value(), 0.0);

    speed.show();
    // The box is its own window here and can take the focus when that window is active.
    QApplication::setActiveWindow(&speed);
    speed.setFocus();
    speed.clear();
    // The minus, the point and the x are dropped one by one as they are typed, which leaves "65".
    QTest::keyClicks(&speed, u"6-5.x"_s);
    QCOMPARE(speed.text(), u"65"_s); // digits only
    QTest::keyClick(&speed, Qt::Key_Up);
    QCOMPARE(speed.Value(), 66.0);
    // Up adds 1, giving 66; Page Down takes off the big increment of 10, giving 56.
    QTest::keyClick(&speed, Qt::Key_PageDown);
    QCOMPARE(speed.Value(), 56.0);
    speed.setValue(3);
    // 3 - 10 would be -7, so the value stops at 0.
    QTest::keyClick(&speed, Qt::Key_PageDown);
    QCOMPARE(speed.Value(), 0.0);
    speed.setValue(995);
    // 995 + 10 would be 1005, so the value stops at the maximum of 999.
    QTest::keyClick(&speed, Qt::Key_PageUp);
    QCOMPARE(speed.Value(), 999.0);
    // Neither the dropped characters nor the stops at both ends may bring up a message.
    QVERIFY(box.shown().isEmpty());
}

QTEST_MAIN(TestKvEditNumeric)
#include "tst_kveditnumeric.moc"
