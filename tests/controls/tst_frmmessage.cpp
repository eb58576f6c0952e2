// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/frmmessage.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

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
    QCOMPARE(window.objectName(), QStringLiteral("frmMessage"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Spinolog"));
    QVERIFY(!window.isModal());
    window.setMessage(QStringLiteral("Processing.  Please wait..."));
    window.show();
    QCOMPARE(window.msgText()->text(), QStringLiteral("Processing.  Please wait..."));
    QVERIFY(!window.cMeter()->isVisible());
    QVERIFY(!window.cCmd()->isVisible());
    QVERIFY(!window.cCmd()->isEnabled());
    QCOMPARE(window.cMeter()->minimum(), 0);
    QCOMPARE(window.cMeter()->maximum(), 100);
    QCOMPARE(window.cCmd()->text(), QStringLiteral("Cancel"));
}

void tst_frmMessage::meterAndCancel()
{
    frmMessage window;
    window.show();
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
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(window.cCmd(), Qt::LeftButton);
    QVERIFY(window.Canceled());
    QVERIFY(window.isVisible()); // the owner hides it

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
