// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesktestsession.h"

#include "patient/modpatient.h"
#include "patient/patientpanel.h"
#include "schedule/frmfrontdesk.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

// The patient panel above the front desk's pages: it has the room it needs
// to show a patient whether one is open or not, so that opening and closing
// patients neither moves nor resizes the pages (only the panel is painted
// again), and the pages have the rest.
class tst_FrontDeskPatientPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pagesStayAsPatientsOpenAndClose();

private:
    std::unique_ptr<FrontDeskTestSession> m_session;
};

namespace {

const QString Lydia = u"2026-00001"_s;
const QString Kenji = u"2026-00002"_s;

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

} // namespace

void tst_FrontDeskPatientPanel::init()
{
    m_session = std::make_unique<FrontDeskTestSession>();
    FRONTDESK_REQUIRE_SESSION(*m_session);
    m_session->addPatient(Lydia, u"Ostrander"_s, u"Lydia"_s, u"Active"_s);
    m_session->addPatient(Kenji, u"Harada"_s, u"Kenji"_s, u"Active"_s);
}

void tst_FrontDeskPatientPanel::cleanup()
{
    CloseAllPatients();
    m_session.reset();
}

void tst_FrontDeskPatientPanel::pagesStayAsPatientsOpenAndClose()
{
    // The desk as a maximised main window on a 1366x768 screen holds it.
    frmFrontDesk &desk = m_session->desk();
    desk.resize(1230, 690);
    desk.show();
    QVERIFY(QTest::qWaitForWindowExposed(&desk));
    settle();
    PatientPanel *panel = desk.patientPanel();
    const auto *pages = desk.findChild<QTabWidget *>(u"cTab"_s);
    QVERIFY(pages);

    // No more room than a patient needs: the pages have the rest.
    QVERIFY(panel->cActivePatient()->isHidden());
    QCOMPARE(panel->height(), panel->heightWithPatient());
    const QRect room = pages->geometry();
    QVERIFY2(room.height() > desk.height() / 2,
        qPrintable(u"the pages are %1 pixels high"_s.arg(room.height())));

    QVERIFY(OpenPatient(Lydia, false));
    settle();
    QVERIFY(panel->cActivePatient()->isVisible());
    QVERIFY(!panel->cActivePatient()->title().isEmpty());
    QVERIFY(panel->rect().contains(panel->cListActiveCarriers()->geometry()));
    QCOMPARE(pages->geometry(), room);

    // A second patient shows the other-patients row.
    QVERIFY(OpenPatient(Kenji, false));
    settle();
    QVERIFY(panel->cFolder(0)->isVisible());
    QVERIFY(panel->cPulledPatients(0)->isVisible());
    QCOMPARE(pages->geometry(), room);

    QVERIFY(CloseAllPatients());
    settle();
    QVERIFY(panel->cActivePatient()->isHidden());
    QVERIFY(panel->cFolder(0)->isHidden());
    QCOMPARE(pages->geometry(), room);

    // A taller or shorter desk gives or takes the pages' room, not the panel's.
    const int panelHeight = panel->height();
    desk.resize(1230, 600);
    settle();
    QCOMPARE(panel->height(), panelHeight);
    QCOMPARE(pages->y(), room.y());
}

QTEST_MAIN(tst_FrontDeskPatientPanel)
#include "tst_frontdeskpatientpanel.moc"
