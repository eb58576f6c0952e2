// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesktestsession.h"

#include "patient/modpatient.h"
#include "platform/db/recordset.h"
#include "schedule/clsscheduledlist.h"
#include "schedule/clssignedinlist.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

// The in-memory copies of the two lists and the menu of the signed-in
// patients who are open.
class tst_ListObjects : public QObject
{
    Q_OBJECT

private slots:
    void scheduledList_data();
    void scheduledList();
    void signedInListAndMenu();
};

// Seen from noon, OLD is three days back, NOW is at 11:59, SOON at 12:10 and LATER at 13:00. A 15
// minute window ends at 12:15, so LATER is in neither row.
void tst_ListObjects::scheduledList_data()
{
    QTest::addColumn<bool>("previousDays");
    QTest::addColumn<int>("lookAhead");
    QTest::addColumn<QStringList>("charts");
    QTest::newRow("as constructed: earlier days, 15 minutes")
        << true << 15 << QStringList { u"OLD"_s, u"NOW"_s, u"SOON"_s };
    QTest::newRow("today, no look-ahead") << false << 0 << QStringList { u"NOW"_s };
}

void tst_ListObjects::scheduledList()
{
    QFETCH(bool, previousDays);
    QFETCH(int, lookAhead);
    QFETCH(QStringList, charts);
    FrontDeskTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    const QDateTime noon = FrontDeskTestSession::noon();
    session.addAppointment(u"OLD"_s, u"Old"_s, noon.addDays(-3), u"AQ"_s);
    session.addAppointment(u"NOW"_s, u"Now"_s, noon.addSecs(-60), u"AQ"_s);
    session.addAppointment(u"SOON"_s, u"Soon"_s, noon.addSecs(600), u"AQ"_s);
    session.addAppointment(u"LATER"_s, u"Later"_s, noon.addSecs(3600), u"AQ"_s);
    clsScheduledList list;
    list.PreviousDays = previousDays;
    list.LookAheadMin = qint16(lookAhead);
    Db::Recordset rs;
    // Refresh is passed no time, so the expected charts hold only while the program's clock stands
    // at the session's noon.
    list.Refresh(session.db(), rs);
    QStringList listed;
    for (int i = 0; i < list.count(); ++i)
        listed.append(list.Chart(i));
    QCOMPARE(listed, charts);
    // These appointments have no patient row. The list then gives 1900-01-01 as the alert date and
    // an empty sex.
    QCOMPARE(list.Alert(0), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    QVERIFY(list.Sex(0).isEmpty());
}

void tst_ListObjects::signedInListAndMenu()
{
    FrontDeskTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    session.addPatient(u"2026-00001"_s, u"Ostrander"_s, u"Lydia"_s, u"Active"_s);
    session.addCheckIn(u"2026-00001"_s, 4, -1);
    // This chart has no patient row and is still counted below, whereas openSignedIn would drop
    // it.
    session.addCheckIn(u"2026-00009"_s, 1, QVariant());
    clsSignedInList list;
    Db::Recordset rs;
    list.Refresh(session.db(), rs);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.Chart(1), u"2026-00009"_s);

    QMenu menu;
    list.ListSignedIn(&menu);
    // With no patient open the menu is not left empty but gets a single disabled entry.
    QCOMPARE(menu.actions().size(), 1);
    QCOMPARE(menu.actions().constFirst()->text(), u"No Unopened Signed In Patients"_s);
    QVERIFY(!menu.actions().constFirst()->isEnabled());

    QVERIFY(OpenPatient(u"2026-00001"_s, false));
    // Filling the same menu again replaces its entries, so the placeholder is gone and the size is
    // still 1. The other signed-in chart is not open and gets no entry.
    list.ListSignedIn(&menu);
    QCOMPARE(menu.actions().size(), 1);
    QCOMPARE(menu.actions().constFirst()->text(), u"2026-00001 2026-00001"_s);
    QVERIFY(menu.actions().constFirst()->isEnabled());
    // Open patients are kept outside the session object, so they are closed while the session
    // still exists.
    CloseAllPatients();
}

QTEST_MAIN(tst_ListObjects)
#include "tst_listobjects.moc"
