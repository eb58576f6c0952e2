// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/latchingtoolbutton.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// One way of pressing the button.
using Press = std::function<void(LatchingToolButton &)>;

} // namespace

Q_DECLARE_METATYPE(Press)

class tst_LatchingToolButton : public QObject
{
    Q_OBJECT

private slots:
    void aPressActsOnceAndSpringsBack_data();
    void aPressActsOnceAndSpringsBack();
    void aDisabledButtonIgnoresPresses_data();
    void aDisabledButtonIgnoresPresses();

private:
    static void addPresses();
};

void tst_LatchingToolButton::addPresses()
{
    QTest::addColumn<Press>("press");
    QTest::newRow("mouse click") << Press(
        [](LatchingToolButton &button) { QTest::mouseClick(&button, Qt::LeftButton); });
    QTest::newRow("Space on the focused button")
        << Press([](LatchingToolButton &button) { QTest::keyClick(&button, Qt::Key_Space); });
    QTest::newRow("press() of a shortcut")
        << Press([](LatchingToolButton &button) { button.press(); });
    QTest::newRow("checked from code")
        << Press([](LatchingToolButton &button) { button.setChecked(true); });
}

void tst_LatchingToolButton::aPressActsOnceAndSpringsBack_data()
{
    addPresses();
}

void tst_LatchingToolButton::aPressActsOnceAndSpringsBack()
{
    QFETCH(Press, press);
    LatchingToolButton button;
    button.setText(QStringLiteral("Save"));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QVERIFY(button.isCheckable());

    QList<bool> downWhenActing;
    connect(&button, &LatchingToolButton::latched, this,
        [&] { downWhenActing.append(button.isChecked()); });
    press(button);
    QCOMPARE(downWhenActing, QList<bool> { false });
    QVERIFY2(!button.isChecked(), "the button stays down after a press");

    // The next press acts again.
    press(button);
    QCOMPARE(downWhenActing, (QList<bool> { false, false }));
    QVERIFY(!button.isChecked());
}

void tst_LatchingToolButton::aDisabledButtonIgnoresPresses_data()
{
    QTest::addColumn<Press>("press");
    QTest::newRow("mouse click") << Press(
        [](LatchingToolButton &button) { QTest::mouseClick(&button, Qt::LeftButton); });
    QTest::newRow("press() of a shortcut")
        << Press([](LatchingToolButton &button) { button.press(); });
}

void tst_LatchingToolButton::aDisabledButtonIgnoresPresses()
{
    QFETCH(Press, press);
    LatchingToolButton button;
    button.setEnabled(false);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy latched(&button, &LatchingToolButton::latched);
    press(button);
    QCOMPARE(latched.size(), 0);
    QVERIFY(!button.isChecked());
}

QTEST_MAIN(tst_LatchingToolButton)
#include "tst_latchingtoolbutton.moc"
