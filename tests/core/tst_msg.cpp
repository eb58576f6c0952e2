// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/appinfo.h"
#include "core/modsgocommonfunctions.h"
#include "core/msg.h"
#include "support/barecoresession.h"
#include "support/scriptedmsgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class tst_MSG : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void catalogue_data();
    void catalogue();
    void beepsThenAsksWithTheTitle();
    void enterAnswersTheDefaultButton();
    void unknownNumberShowsNothing();

private:
    int m_beeps = 0;
    // The beeps counted here end with it.
    std::unique_ptr<CoreSession> m_core;
};

void tst_MSG::init()
{
    m_beeps = 0;
    m_core.reset(); // a previous test's, when its cleanup did not run
    m_core = bareCoreSession();
    setBeepHandler([this] { ++m_beeps; });
}

void tst_MSG::cleanup()
{
    m_core.reset();
}

void tst_MSG::catalogue_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("a1");
    QTest::addColumn<QString>("a2");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("text");

    const QString dashes(79, QLatin1Char('-'));
    QTest::newRow("10 delete") << 10 << "Lumbar ROM"
                               << "" << 292 << "Are you sure you want to delete:\r\nLumbar ROM";
    QTest::newRow("125 in use")
        << 125 << "Main St"
        << "tblPatient" << 64
        << u"Main St is currently in use in the following tables and may not be "
           "deleted:\r\n%1\r\ntblPatient"_s.arg(dashes);
    QTest::newRow("152 city")
        << 152 << "Elmira"
        << "" << 36 << "Elmira is not on file in your city catalog. Would you like to add it?";
    QTest::newRow("203 three open")
        << 203 << "three"
        << "" << 64
        << "You have three patients open. Please close\r\none or more patients before "
           "opening additional files.";
    QTest::newRow("203 entering a new patient")
        << 203 << "two"
        << " and are entering a new patient" << 64
        << "You have two patients open and are entering a new patient. Please close\r\none or more "
           "patients before "
           "opening additional files.";
    QTest::newRow("510")
        << 510 << "Aetna"
        << "" << 16
        << "You may not delete Aetna.\r\nThere are transactions which need claims created.";
    QTest::newRow("600") << 600 << "1001"
                         << "Jane Doe" << 16 << "Chart 1001 is assigned to:\r\nJane Doe";
    QTest::newRow("601 joined colon") << 601 << "Birth date"
                                      << "" << 65
                                      << u"Please complete the following required information:this "
                                         "patient:\r\n%1\r\nBirth date"_s.arg(dashes);
    QTest::newRow("700") << 700 << "Disk full."
                         << "" << 16 << "Disk full.\r\n\r\nPlease call Customer Service ASAP.";
    QTest::newRow("1000") << 1000 << "save"
                          << " the claim." << 16 << "Unable to save the claim.";
    QTest::newRow("1400") << 1400 << ""
                          << "" << 64 << "The appointment you've selected is for a new patient.";
    QTest::newRow("1600 without a name") << 1600 << ""
                                         << "" << 35 << "Would you like to save your changes?";
    QTest::newRow("1600 with a name")
        << 1600 << "Insurance"
        << "" << 35 << "Would you like to save your changes to:\r\nInsurance";
    QTest::newRow("1650 as 1600") << 1650 << ""
                                  << "" << 36 << "Would you like to save your changes?";
    QTest::newRow("1700")
        << 1700 << "Name"
        << "" << 64
        << u"Please complete the following required information:\r\n%1\r\nName"_s.arg(dashes);
    QTest::newRow("1300 row removed elsewhere")
        << 1300 << ""
        << "" << 64
        << "The patient you've selected was changed or removed at another workstation.\r\nThe list "
           "has been refreshed.";
}

void tst_MSG::catalogue()
{
    QFETCH(int, id);
    QFETCH(QString, a1);
    QFETCH(QString, a2);
    QFETCH(int, style);
    QFETCH(QString, text);
    QVERIFY(MessageExists(qint16(id)));
    QCOMPARE(MessageStyle(qint16(id)), style);
    QCOMPARE(MessageText(qint16(id), a1, a2), text);
}

void tst_MSG::beepsThenAsksWithTheTitle()
{
    ScriptedMsgBox scripted;
    scripted.answer(MsgBoxAnswer::No);
    QCOMPARE(ShowMessage(10, u"Cervical ROM"_s), qint16(7));
    QCOMPARE(m_beeps, 1);
    QCOMPARE(scripted.shown().size(), 1);
    QCOMPARE(scripted.shown().constFirst().title, AppInfo::title());
    QCOMPARE(scripted.shown().constFirst().style, 292);
}

void tst_MSG::enterAnswersTheDefaultButton()
{
    QTimer::singleShot(0, this, [] {
        QWidget *box = QApplication::activeModalWidget();
        QVERIFY(qobject_cast<QMessageBox *>(box));
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(ShowMessage(10, u"Lumbar ROM"_s), qint16(7));
}

void tst_MSG::unknownNumberShowsNothing()
{
    ScriptedMsgBox scripted;
    QVERIFY(!MessageExists(1301));
    QTest::ignoreMessage(QtWarningMsg, "ShowMessage: no message number 1301");
    QCOMPARE(ShowMessage(1301), qint16(1));
    QVERIFY(scripted.shown().isEmpty());
    QCOMPARE(m_beeps, 0);
}

QTEST_MAIN(tst_MSG)
#include "tst_msg.moc"
