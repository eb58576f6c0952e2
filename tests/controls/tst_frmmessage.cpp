// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/frmmessage.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks a modeless progress window that its owner controls: the owner sets the message, shows the
// meter and hides the window again. Cancel does no more than raise a flag for the owner to read,
// and the flag lasts until the window is next activated.
class tst_frmMessage : public QObject
{
    Q_OBJECT

private slots:
    void design();
    void meterAndCancel();
    void cancelSetsCanceledUntilTheNextActivation();
};

void tst_frmMessage::design()
{
    frmMessage window;
    QCOMPARE(window.objectName(), u"frmMessage"_s);
    QCOMPARE(window.windowTitle(), u"Spinolog"_s);
    QVERIFY(!window.isModal());
    window.setMessage(u"Processing.  Please wait..."_s);
    window.show();
    QCOMPARE(window.msgText()->text(), u"Processing.  Please wait..."_s);
    // Checked after show(), because isVisible() is false for every child of a window that is not
    // shown and would prove nothing before that.
    QVERIFY(!window.cMeter()->isVisible());
    QVERIFY(!window.cCmd()->isVisible());
    QVERIFY(!window.cCmd()->isEnabled());
    QCOMPARE(window.cMeter()->minimum(), 0);
    QCOMPARE(window.cMeter()->maximum(), 100);
    QCOMPARE(window.cCmd()->text(), u"Cancel"_s);
}

void tst_frmMessage::meterAndCancel()
{
    frmMessage window;
    window.show();
    // This one setting shows or hides the meter and the Cancel button together; setEnableCancel()
    // decides whether the visible button can be pressed.
    window.setShowMeter(true);
    window.setEnableCancel(false);
    QVERIFY(window.cMeter()->isVisible());
    QVERIFY(window.cCmd()->isVisible());
    QVERIFY(!window.cCmd()->isEnabled());
    window.setShowMeter(false);
    QVERIFY(!window.cMeter()->isVisible());
    QVERIFY(!window.cCmd()->isVisible());
}

void tst_frmMessage::cancelSetsCanceledUntilTheNextActivation()
{
    frmMessage window;
    window.setShowMeter(true);
    window.setEnableCancel(true);
    window.show();
    // Waits for the first activation before clicking, since an activation arriving after the click
    // would clear Canceled() again.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(window.cCmd(), Qt::LeftButton);
    QVERIFY(window.Canceled());
    QVERIFY(window.isVisible()); // the owner hides it

    // Another window takes the activation, so that the first one can lose it and get it back.
    // Losing it keeps the flag; getting it back clears it.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(window.Canceled());
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(!window.Canceled());
}

QTEST_MAIN(tst_frmMessage)
#include "tst_frmmessage.moc"
