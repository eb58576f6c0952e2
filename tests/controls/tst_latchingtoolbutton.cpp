// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/latchingtoolbutton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// One way of pressing the button.
using Press = std::function<void(LatchingToolButton &)>;

} // namespace

// Lets a Press travel through a test data column and QFETCH. The macro specializes a Qt template,
// so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Press)

class tst_LatchingToolButton : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test and pairs it by name with its "_data" slot, so
    // renaming one means renaming both.
    void aPressActsOnceAndSpringsBack_data();
    void aPressActsOnceAndSpringsBack();
    void aDisabledButtonIgnoresPresses_data();
    void aDisabledButtonIgnoresPresses();
    void screenReadersHearAButton_data();
    void screenReadersHearAButton();
    void pressedWhileHeldDown();

private:
    // Kept out of the slots section, or Qt Test would run it as a test of its own.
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
    // No click happens here: only the checked state changes, so the button has to act on that
    // change as well.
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
    button.setText(u"Save"_s);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // On a button that is not checkable, setChecked(true) does nothing and isChecked() is false
    // anyway, so the checks below would prove little.
    QVERIFY(button.isCheckable());

    // One entry for each latched signal, holding the checked state at that moment. The list thus
    // checks both how often the button acts and that it is already up when it does: acting twice
    // would give two entries, acting while down a true.
    QList<bool> downWhenActing;
    connect(&button, &LatchingToolButton::latched, this,
        [&] { downWhenActing.append(button.isChecked()); });
    press(button);
    // Compared straight after the press, with no wait for the event loop, so acting and springing
    // back must both be done when the press returns.
    QCOMPARE(downWhenActing, QList<bool> { false });
    QVERIFY2(!button.isChecked(), "the button stays down after a press");

    // The next press acts again.
    press(button);
    QCOMPARE(downWhenActing, (QList<bool> { false, false }));
    QVERIFY(!button.isChecked());
}

// Setting the checked state from code is left out, because QAbstractButton::setChecked() takes no
// account of whether the button is enabled.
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

void tst_LatchingToolButton::screenReadersHearAButton_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accelerator");
    QTest::newRow("its text without the access key")
        << u"&Save"_s << QString() << u"Save"_s << u"Alt+S"_s;
    // "&&" stands for one ampersand and a single "&" marks the next letter, so "Save && &Close"
    // reads "Save & Close" with Alt+C.
    QTest::newRow("a doubled ampersand is one")
        << u"Save && &Close"_s << QString() << u"Save & Close"_s << u"Alt+C"_s;
    // The accessible name replaces only the name; the accelerator still comes from the text.
    QTest::newRow("its accessible name first")
        << u"&Undo"_s << u"Undo Changes"_s << u"Undo Changes"_s << u"Alt+U"_s;
    QTest::newRow("a picture alone: its tool tip")
        << QString() << QString() << u"Save changes"_s << QString();
}

void tst_LatchingToolButton::screenReadersHearAButton()
{
    QFETCH(QString, text);
    QFETCH(QString, accessibleName);
    QFETCH(QString, name);
    QFETCH(QString, accelerator);
    LatchingToolButton button;
    button.setText(text);
    // Set in every row, so the rows with a text or an accessible name also show that these win
    // over the tool tip.
    button.setToolTip(u"Save changes"_s);
    button.setAccessibleName(accessibleName);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    // Qt's accessibility cache owns the interface; the test must not delete it.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&button);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Button);
    QVERIFY2(!face->state().checkable, "a latching button is no check box");
    QVERIFY(!face->state().checked);
    QCOMPARE(face->text(QAccessible::Name), name);
    QCOMPARE(face->text(QAccessible::Accelerator), accelerator);

    // Its press action presses it, once.
    QSignalSpy latched(&button, &LatchingToolButton::latched);
    QAccessibleActionInterface *actions = face->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(latched.size(), 1);
    QVERIFY(!face->state().checked);
}

void tst_LatchingToolButton::pressedWhileHeldDown()
{
    LatchingToolButton button;
    button.setText(u"Save"_s);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&button);
    // Press and release are sent apart to read the state in between: "pressed" follows the button
    // being held down, not its checked state.
    QTest::mousePress(&button, Qt::LeftButton);
    QVERIFY(face->state().pressed);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QVERIFY(!face->state().pressed);
    button.setEnabled(false);
    // The actions are asked for again after disabling, since the list depends on the button's
    // current state.
    QVERIFY(!face->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

QTEST_MAIN(tst_LatchingToolButton)
#include "tst_latchingtoolbutton.moc"
