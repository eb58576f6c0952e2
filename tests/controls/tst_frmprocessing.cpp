// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/frmprocessing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>

class tst_frmProcessing : public QObject
{
    Q_OBJECT

private slots:
    void shownByTheFirstSetting();
    void documentProcessAndPage();
    void cancelButton();
    void closeBoxCancelsEvenWhenCancelIsDisabled();
    void escapeCancels();
    void ownerClosesIt();
};

void tst_frmProcessing::shownByTheFirstSetting()
{
    frmProcessing window;
    QVERIFY(!window.isVisible());
    QCOMPARE(window.objectName(), QStringLiteral("frmProcessing"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Spinolog"));
    QCOMPARE(
        window.findChild<QGroupBox *>(QStringLiteral("cFrame_0"))->title(), QStringLiteral("Idle"));
    window.setDisableCancel(true);
    QVERIFY(window.isVisible());
    QVERIFY(!window.isModal());
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("cButton_0"))->isEnabled());
    QVERIFY(!window.Cancelled());
}

void tst_frmProcessing::documentProcessAndPage()
{
    frmProcessing window;
    window.setProcess(QStringLiteral("Local Verbiage"));
    window.setDocument(QStringLiteral("Creating..."));
    window.setDocument(QStringLiteral("Creating..."));
    window.setPage(12);
    QCOMPARE(window.findChild<QGroupBox *>(QStringLiteral("cFrame_0"))->title(),
        QStringLiteral("Local Verbiage"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("cLabel_0"))->text(),
        QStringLiteral("Creating..."));
    QCOMPARE(
        window.findChild<QLabel *>(QStringLiteral("cLabel_1"))->text(), QStringLiteral("Page 12"));
    window.setStatusMessage(QStringLiteral("Printing"));
    QCOMPARE(
        window.findChild<QLabel *>(QStringLiteral("cLabel_1"))->text(), QStringLiteral("Printing"));
}

void tst_frmProcessing::cancelButton()
{
    frmProcessing window;
    window.setDocument(QStringLiteral("Statement 1"));
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cButton_0")), Qt::LeftButton);
    QVERIFY(window.Cancelled());
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("cLabel_1"))->text(),
        QStringLiteral("Aborting... one moment please"));
    QVERIFY(window.isVisible()); // until the owner closes it
}

void tst_frmProcessing::closeBoxCancelsEvenWhenCancelIsDisabled()
{
    frmProcessing window;
    window.setDisableCancel(true);
    QCloseEvent closeBox; // as the window system sends it for the close box
    QSpontaneKeyEvent::setSpontaneous(&closeBox);
    QApplication::instance()->notify(&window, &closeBox); // sendEvent would make it the program's
    QVERIFY(window.Cancelled());
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("cLabel_1"))->text(),
        QStringLiteral("Aborting... one moment please"));
    QVERIFY(window.isVisible());
}

void tst_frmProcessing::escapeCancels()
{
    frmProcessing window;
    window.setDocument(QStringLiteral("Statement 1"));
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.Cancelled());
    QVERIFY(window.isVisible());
}

void tst_frmProcessing::ownerClosesIt()
{
    frmProcessing window;
    window.setDocument(QStringLiteral("Updating..."));
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    QVERIFY(!window.Cancelled());
}

QTEST_MAIN(tst_frmProcessing)
#include "tst_frmprocessing.moc"
