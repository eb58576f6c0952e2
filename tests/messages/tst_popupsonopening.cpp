// SPDX-License-Identifier: GPL-2.0-or-later
#include "messages/clsmessagealerts.h"
#include "messagesfixture.h"
#include "patient/modpatient.h"
#include "patient/visitcountercheck.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The front desk opens demo patients with due pop-up messages: the pop-ups
// come between the status warning and the visit-counter warning, and what
// the user chooses there is what the next opening finds.
class tst_PopupsOnOpening : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void popupsComeBetweenTheWarnings();
    void frontDeskCompletesTheMessage();
};

namespace {

// Both tests run under this fixed moment, so which messages are due does not depend on the day
// they are run.
const QDateTime Now(QDate(2026, 4, 10), QTime(9, 15));

// A counter that has run out, and a log of when its warning came.
class UsedUpCounter : public VisitCounterCheck
{
public:
    explicit UsedUpCounter(QStringList &log)
        : m_log(log)
    { }
    bool ProcessVisitStamp(Db::Recordset &, qint16 &visitsRemaining, qint16 &daysRemaining,
        Currency &, bool &visitsUsedUp, bool &, bool &, const QString &, bool) override
    {
        // The counter is used up by visits alone: none remain although ten days do, so
        // visitsUsedUp is set while the period is still open.
        visitsRemaining = 0;
        daysRemaining = 10;
        visitsUsedUp = true;
        return false;
    }
    void ShowWarning(const VisitCounterWarning &) override { m_log.append(u"counter warning"_s); }

private:
    // A reference, so the log has to be declared before the counter and outlive it.
    QStringList &m_log;
};

} // namespace

void tst_PopupsOnOpening::popupsComeBetweenTheWarnings()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    test.test.patients().setMessageAlerts(&test.messages->gMessageAlerts());
    test.host.right = false;
    QStringList log;
    UsedUpCounter counter(log);
    test.test.patients().setVisitCounterCheck(&counter);
    const QString chart = u"2024-00012"_s; // inactive, with a due message
    test.db().execute(u"INSERT INTO \"tblVisitCounter\" (\"Chart\", \"Type\", \"EnteredOn\", "
                      "\"VisitsAllowed\") VALUES (?, 2, ?, 12)"_s,
        { chart, QDateTime(QDate(2026, 1, 5), QTime(0, 0)) });

    ModalDriver driver;
    driver.then([&](QWidget *popup) {
        const QStringList boxes = test.test.prompts();
        // Notes how many boxes had been shown when the pop-up opened. The first 11 characters of
        // the first prompt are "Warning... " with its trailing blank; value(0) gives an empty
        // string when there was none, so the comparison fails instead of the access.
        log.append(u"after %1 box(es): "_s.arg(boxes.size()) + boxes.value(0).left(11));
        driver.views.append(ModalDriver::look(popup));
        ModalDriver::click(popup, u"cCommand_3"_s); // Complete, without the right
    });
    // Runs after Complete was refused. The title of the latest box is logged before this click,
    // which places the refusal ahead of the counter warning in the log.
    driver.then([&](QWidget *popup) {
        log.append(test.test.boxes().shown().last().title);
        ModalDriver::click(popup, u"cCommand_5"_s);
    });
    QString opened = chart;
    QVERIFY(OpenPatient(opened, false));
    // The counter is destroyed before the fixture, which was declared first, so the session must
    // let go of the pointer here.
    test.test.patients().setVisitCounterCheck(nullptr);

    // A step that never ran would leave its checks undone without a failure; none left means both
    // pop-up steps were reached.
    QCOMPARE(driver.stepsLeft(), 0);
    QCOMPARE(log,
        (QStringList {
            u"after 1 box(es): Warning... "_s, u"User Security"_s, u"counter warning"_s }));
    QCOMPARE(driver.views.first().title, u"Immediate messages for Mr. Calloway B. Finchley III"_s);
    QCOMPARE(driver.views.first().description,
        u"Account past due: speak with the patient before the visit."_s);
    // The message stays open for the next opening.
    const Db::Recordset message
        = test.db().openRecordset(u"SELECT * FROM \"tblPatientMessage\" WHERE \"Chart\" = ?"_s,
            Db::RecordsetType::Snapshot, { chart });
    QCOMPARE(message.value(u"Status"_s).toInt(), 0);
    QVERIFY(message.isNull(u"CompletedBy"_s));
}

void tst_PopupsOnOpening::frontDeskCompletesTheMessage()
{
    MessagesFixture test(true);
    SPINOLOG_REQUIRE_DATABASE(test.test);
    Clock::Override clock(Now);
    test.test.patients().setMessageAlerts(&test.messages->gMessageAlerts());
    const QString chart = u"2024-00004"_s; // "Delete when complete"
    {
        // The inner scope ends this driver before the next opening gets its own, so steps and
        // views of the two openings stay apart.
        ModalDriver driver;
        driver.lookAndPress(3);
        QString opened = chart;
        QVERIFY(OpenPatient(opened, false));
        QCOMPARE(driver.stepsLeft(), 0);
        QCOMPARE(driver.views.size(), 1);
        QCOMPARE(driver.views.first().description,
            u"Ask for the updated claim number from the employer."_s);
    }
    // Completing this message removes its row, unlike the refused completion above, which leaves
    // the row with status 0.
    QCOMPARE(test.messageCount(chart), 0);
    QVERIFY(ClosePatient());
    ModalDriver driver;
    // This step is meant to stay unused. QFAIL returns only from the lambda, so the count of one
    // step left below is what shows that no pop-up came.
    driver.then([](QWidget *) { QFAIL("no pop-up on the next opening"); });
    QString opened = chart;
    QVERIFY(OpenPatient(opened, false));
    QCOMPARE(driver.stepsLeft(), 1);
    QVERIFY(test.test.boxes().shown().isEmpty());
}

QTEST_MAIN(tst_PopupsOnOpening)
#include "tst_popupsonopening.moc"
