// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/frmprocessing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the status window that long jobs update through setters. A cancel by the user, whether by
// button, Esc or close box, sets Cancelled() and a notice but leaves the window open, because the
// job is still running; the owner's own close() really closes it and does not count as a cancel.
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
    QCOMPARE(window.objectName(), u"frmProcessing"_s);
    QCOMPARE(window.windowTitle(), u"Spinolog"_s);
    QCOMPARE(window.findChild<QGroupBox *>(u"cFrame_0"_s)->title(), u"Idle"_s);
    // There is no show() in this test: the first setter called brings the window up, even one that
    // merely disables the button.
    window.setDisableCancel(true);
    QVERIFY(window.isVisible());
    QVERIFY(!window.isModal());
    QVERIFY(!window.findChild<QPushButton *>(u"cButton_0"_s)->isEnabled());
    QVERIFY(!window.Cancelled());
}

void tst_frmProcessing::documentProcessAndPage()
{
    frmProcessing window;
    window.setProcess(u"Local Verbiage"_s);
    window.setDocument(u"Creating..."_s);
    // The same text a second time must change nothing, as a job may report one document
    // repeatedly.
    window.setDocument(u"Creating..."_s);
    // The process goes to the frame title and the document to the first label. The page and the
    // status message share the second label, so the later call wins: "Page 12" gives way to
    // "Printing".
    window.setPage(12);
    QCOMPARE(window.findChild<QGroupBox *>(u"cFrame_0"_s)->title(), u"Local Verbiage"_s);
    QCOMPARE(window.findChild<QLabel *>(u"cLabel_0"_s)->text(), u"Creating..."_s);
    QCOMPARE(window.findChild<QLabel *>(u"cLabel_1"_s)->text(), u"Page 12"_s);
    window.setStatusMessage(u"Printing"_s);
    QCOMPARE(window.findChild<QLabel *>(u"cLabel_1"_s)->text(), u"Printing"_s);
}

void tst_frmProcessing::cancelButton()
{
    frmProcessing window;
    window.setDocument(u"Statement 1"_s);
    QTest::mouseClick(window.findChild<QPushButton *>(u"cButton_0"_s), Qt::LeftButton);
    QVERIFY(window.Cancelled());
    // The notice takes over the second label, where the page or status would otherwise stand.
    QCOMPARE(window.findChild<QLabel *>(u"cLabel_1"_s)->text(), u"Aborting... one moment please"_s);
    QVERIFY(window.isVisible()); // until the owner closes it
}

void tst_frmProcessing::closeBoxCancelsEvenWhenCancelIsDisabled()
{
    frmProcessing window;
    window.setDisableCancel(true);
    QCloseEvent closeBox; // as the window system sends it for the close box
    // A close() from the program gives a non-spontaneous event, one from the user a spontaneous
    // one. The window treats the two differently, so the event has to be marked as the user's.
    QSpontaneKeyEvent::setSpontaneous(&closeBox);
    QApplication::instance()->notify(&window, &closeBox); // sendEvent would make it the program's
    QVERIFY(window.Cancelled());
    QCOMPARE(window.findChild<QLabel *>(u"cLabel_1"_s)->text(), u"Aborting... one moment please"_s);
    // The close event was refused, so the window stays up with its notice although the Cancel
    // button is disabled.
    QVERIFY(window.isVisible());
}

void tst_frmProcessing::escapeCancels()
{
    frmProcessing window;
    window.setDocument(u"Statement 1"_s);
    // Sent to the window itself, so Esc works without the focus being on the button.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(window.Cancelled());
    QVERIFY(window.isVisible());
}

void tst_frmProcessing::ownerClosesIt()
{
    frmProcessing window;
    window.setDocument(u"Updating..."_s);
    // close() returns true when the window accepts the event, as it does for a close that comes
    // from the program.
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    QVERIFY(!window.Cancelled());
}

QTEST_MAIN(tst_frmProcessing)
#include "tst_frmprocessing.moc"
