// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/pressbuttonaccessible.h"

#include <QAccessible>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Latching buttons to assistive technology: a press button is a button,
// pressed while down; a toggle button is a button with the checkable state,
// checked while down; neither is a check box.
class tst_PressButtonAccessible : public QObject
{
    Q_OBJECT

private slots:
    void latchingButtonsAreButtons_data();
    void latchingButtonsAreButtons();
};

namespace {

// Chooses which of the two install functions a row uses; the button itself is set up alike for
// both.
enum class Latching { Press, Toggle };

} // namespace

void tst_PressButtonAccessible::latchingButtonsAreButtons_data()
{
    QTest::addColumn<Latching>("latching");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("press, up") << Latching::Press << false << false << false << false;
    // The button is checked underneath, yet is reported as pressed and neither checkable nor
    // checked; the toggle rows report the reverse.
    QTest::newRow("press, held down") << Latching::Press << true << false << false << true;
    QTest::newRow("toggle, up") << Latching::Toggle << false << true << false << false;
    QTest::newRow("toggle, down") << Latching::Toggle << true << true << true << false;
}

void tst_PressButtonAccessible::latchingButtonsAreButtons()
{
    QFETCH(Latching, latching);
    QFETCH(bool, down);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    QFETCH(bool, pressed);
    QToolButton button;
    // Both kinds latch through the checked state, so isChecked tells whether either is down.
    button.setCheckable(true);
    // The button has no text, so the name expected below can only come from the tool tip.
    button.setToolTip(u"Recorder"_s);
    // Met by assistive technology before: the toolkit's check box goes.
    QCOMPARE(QAccessible::queryAccessibleInterface(&button)->role(), QAccessible::CheckBox);
    // Installed after an interface has already been asked for, so the new one has to take the
    // place of one in use.
    if (latching == Latching::Press)
        PressButtonAccessible::install(&button);
    else
        PressButtonAccessible::installToggle(&button);
    button.setChecked(down);

    // Asked for again, since the interface from before the install may no longer be the button's.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&button);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Button);
    QCOMPARE(bool(face->state().checkable), checkable);
    QCOMPARE(bool(face->state().checked), checked);
    QCOMPARE(bool(face->state().pressed), pressed);
    QCOMPARE(face->text(QAccessible::Name), u"Recorder"_s);
    QAccessibleActionInterface *actions = face->actionInterface();
    QVERIFY(actions);
    // Only a toggle offers the toggle action; the press action below has to work for both.
    QCOMPARE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()),
        latching == Latching::Toggle);
    actions->doAction(QAccessibleActionInterface::pressAction());
    // No events are processed in between, so doAction must have flipped the button by the time it
    // returns.
    QCOMPARE(button.isChecked(), !down);
}

QTEST_MAIN(tst_PressButtonAccessible)
#include "tst_widgets_pressbuttonaccessible.moc"
