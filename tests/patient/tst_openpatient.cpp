// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "patient/clspatient.h"
#include "patient/modpatient.h"
#include "patient/patientmessagealerts.h"
#include "patient/visitcountercheck.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QGroupBox>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// The open-patient table and its operations: the limit of three, opening
// (warnings, pop-up messages, the counter warning, failures), making an open
// patient current again, and closing one or all patients with their windows.
class tst_OpenPatient : public QObject
{
    Q_OBJECT

private slots:
    void findOpenPatient();
    void threePatientsAtMost();
    void newPatientWindowTakesAPlace();
    void openPatientAgain();
    void chartIsTrimmed();
    // Qt Test calls the slot with the _data suffix first, then runs the slot of the same name once
    // for each row.
    void openPatientByChartRefuses_data();
    void openPatientByChartRefuses();
    void statusWarnings_data();
    void statusWarnings();
    void popUpMessagesAndOpeningTime();
    void counterWarning_data();
    void counterWarning();
    void failedOpenLeavesNoEntry();
    void closeMakesTheLastCurrent();
    void closeWithoutCurrentPatient();
    void closeUnloadsExactlyThePatientsWindows();
    void closeStaysWithThePatientItBeganWith();
    void dirtyWindowsAskBeforeClosing();
    void windowThatStaysOpenKeepsItsPatient();
    void closeAllPatients();
    void checkOutStateIsAnnounced_data();
    void checkOutStateIsAnnounced();
};

namespace {

// The tests open these charts without inserting them, so the session's database must hold them
// from the start. Other patients come from addPatient().
const QString Lydia = u"2024-00001"_s;
const QString Tomasz = u"2024-00002"_s;
const QString Marisol = u"2024-00003"_s;
const QString Beatrix = u"2024-00005"_s;

// The index must lie below gOpenPatientCount(), and the entry must have its Patient set.
QString chartAt(int index)
{
    return patientSession().gOpenPatients(index).Patient->Chart();
}

// Lists the charts in table order, so a comparison checks the place of each patient as well as who
// is open.
QStringList openCharts()
{
    QStringList charts;
    for (int i = 0; i < patientSession().gOpenPatientCount(); ++i)
        charts.append(chartAt(i));
    return charts;
}

// Only chart and status vary; a null QVariant stores NULL as the status. The fixed name and type
// turn up again in the prompt that statusWarnings() expects: "Test Patient" and "Type: INS".
void addPatient(Db::Database &db, const QString &chart, const QVariant &status)
{
    db.execute(u"INSERT INTO \"SG_DP\" (\"Chart\", \"First\", \"Last\", \"Status\", "
               "\"Type\", \"Sex\") VALUES (?, 'Test', 'Patient', ?, 'INS', 'M')"_s,
        { chart, status });
}

// The pop-up messages as the patient session hands them over.
class RecordingAlerts : public PatientMessageAlerts
{
public:
    // One list for all four calls, so that a test can check their order.
    QStringList calls;
    void setChart(const QString &chart) override { calls.append(u"Chart "_s + chart); }
    void setFullName(const QString &name) override { calls.append(u"FullName "_s + name); }
    void setUserID(const QString &id) override { calls.append(u"UserID "_s + id); }
    void DisplayAlerts() override
    {
        calls.append(u"DisplayAlerts"_s);
        // Read while the messages are being shown, to catch the value the entry has at that
        // moment. The entry must already be the active one by then.
        openedAtWhenShown = patientSession().activeEntry()->OpenedAt;
    }
    QDateTime openedAtWhenShown;
};

// The counter evaluation with scripted results.
class ScriptedCounters : public VisitCounterCheck
{
public:
    // The defaults describe a counter that is in order. A test sets other results before it opens
    // the patient, since the evaluation runs during opening.
    bool result = true;
    qint16 visits = 0;
    qint16 days = 0;
    bool usedUp = false;
    bool expired = false;
    bool chargeLimit = false;
    QStringList calls;
    QList<VisitCounterWarning> shown;

    bool ProcessSOAPNotes(Db::Recordset &counters, qint16 &visitsRemaining, qint16 &daysRemaining,
        Currency &dollarsRemaining) override
    {
        // Reads the chart from the row the recordset stands on, so the caller must hand it over
        // positioned on a counter.
        calls.append(u"SOAP "_s + counters.value(u"Chart"_s).toString());
        // The start values go in first because the scripted visits and days then replace two of
        // them; the dollars keep what startValues() gave.
        startValues(visitsRemaining, daysRemaining, dollarsRemaining);
        visitsRemaining = visits;
        daysRemaining = days;
        // Leaves the recordset on its last row, wherever it stood before. A caller cannot count on
        // its position being unchanged after the evaluation.
        counters.moveLast();
        return result;
    }
    bool ProcessVisitStamp(Db::Recordset &counters, qint16 &visitsRemaining, qint16 &daysRemaining,
        Currency &dollarsRemaining, bool &visitsUsedUp, bool &expiredFlag, bool &chargeLimitReached,
        const QString &text, bool flag) override
    {
        // Chart, text and flag go into one string. With an empty text two spaces meet, as in
        // "Stamp 2024-00001  true", which counterWarning() expects.
        calls.append(u"Stamp "_s + counters.value(u"Chart"_s).toString() + u' ' + text
            + (flag ? u" true"_s : u" false"_s));
        startValues(visitsRemaining, daysRemaining, dollarsRemaining);
        visitsRemaining = visits;
        daysRemaining = days;
        visitsUsedUp = usedUp;
        expiredFlag = expired;
        chargeLimitReached = chargeLimit;
        counters.moveLast();
        return result;
    }
    void ShowWarning(const VisitCounterWarning &warning) override { shown.append(warning); }
};

} // namespace

void tst_OpenPatient::findOpenPatient()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // An empty chart is not found, neither in an empty table nor, further down, beside open
    // patients.
    QCOMPARE(FindOpenPatient(QString()), qint16(-1));
    QCOMPARE(FindOpenPatient(Lydia), qint16(-1));
    QVERIFY(OpenPatient(Lydia, false));
    QVERIFY(OpenPatient(Tomasz, false));
    QCOMPARE(FindOpenPatient(Tomasz), qint16(1));
    // The lookup compares the chart as given and trims nothing. Trimming belongs to OpenPatient(),
    // as chartIsTrimmed() shows.
    QCOMPARE(FindOpenPatient(Lydia + u' '), qint16(-1));
    QCOMPARE(FindOpenPatient(QString()), qint16(-1));

    // Letter case counts in the open-patient table (the patient table holds
    // no two charts that differ only in case).
    addPatient(test.db(), u"ab1"_s, u"Active"_s);
    QVERIFY(OpenPatient(u"ab1"_s, false));
    QCOMPARE(FindOpenPatient(u"AB1"_s), qint16(-1));
    QCOMPARE(FindOpenPatient(u"ab1"_s), qint16(2));
}

void tst_OpenPatient::threePatientsAtMost()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    for (const QString &chart : { Lydia, Tomasz, Marisol })
        QVERIFY(OpenPatient(chart, false));
    // The patient opened last is the current one, at index 2 of 0 to 2.
    QCOMPARE(patientSession().gActivePatient(), qint16(2));
    test.boxes().clear();
    // Taken as a baseline, so that only the beep of the refusal is counted.
    const int beeps = test.beeps();

    QVERIFY(!OpenPatient(Beatrix, false));
    QCOMPARE(test.prompts(),
        QStringList { u"You have three patients open. Please close\r\n"
                      "one or more patients before opening additional files."_s });
    QCOMPARE(test.boxes().shown().first().style, 64);
    QCOMPARE(test.beeps(), beeps + 1);
    // A refused opening must leave both the table and the current patient as they were.
    QCOMPARE(openCharts(), (QStringList { Lydia, Tomasz, Marisol }));
    QCOMPARE(patientSession().gActivePatient(), qint16(2));

    // An open patient can still be made current.
    test.boxes().clear();
    QVERIFY(OpenPatient(Lydia, false));
    QCOMPARE(patientSession().gActivePatient(), qint16(0));
    QVERIFY(test.prompts().isEmpty());
}

void tst_OpenPatient::newPatientWindowTakesAPlace()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // At 2 the new patient window fills one of the three places. Lydia and Tomasz take the other
    // two, so Marisol is refused although the table holds only two entries, and the prompt speaks
    // of two patients instead of three.
    patientSession().setNewPatientOpen(2);
    QVERIFY(OpenPatient(Lydia, false));
    QVERIFY(OpenPatient(Tomasz, false)); // one patient beside the window: a second opens
    test.boxes().clear();
    QVERIFY(!OpenPatient(Marisol, false));
    QCOMPARE(test.prompts(),
        QStringList { u"You have two patients open and are entering a new patient. Please close\r\n"
                      "one or more patients before opening additional files."_s });
    QCOMPARE(patientSession().gOpenPatientCount(), qint16(2));

    // While the window is only being opened it does not count.
    patientSession().setNewPatientOpen(1);
    QVERIFY(OpenPatient(Marisol, false));
}

void tst_OpenPatient::openPatientAgain()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    QVERIFY(OpenPatient(u"2024-00012"_s)); // inactive: a warning
    // Kept to show at the end that making an open patient current again does not restart the
    // opening time.
    const QDateTime opened = patientSession().gOpenPatients(0).OpenedAt;
    QVERIFY(opened.isValid());
    QVERIFY(OpenPatient(Tomasz));
    // Prompts and shell log are emptied so that the checks below see only what the repeated calls
    // cause.
    test.boxes().clear();
    test.shell().log.clear();

    // The current patient: nothing happens at all.
    QVERIFY(OpenPatient(Tomasz));
    QVERIFY(test.shell().log.isEmpty());

    // An open patient becomes current and shown again, its windows open
    // again, without the warnings.
    QVERIFY(OpenPatient(u"2024-00012"_s));
    QCOMPARE(patientSession().gActivePatient(), qint16(0));
    QVERIFY(test.prompts().isEmpty());
    QVERIFY(test.shell().log.contains(u"default forms"_s));
    QCOMPARE(test.panel().cActivePatient()->title(), u"Mr. Calloway B. Finchley III 2024-00012"_s);
    QCOMPARE(patientSession().gOpenPatients(0).OpenedAt, opened);
}

void tst_OpenPatient::chartIsTrimmed()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // A named variable, because OpenPatient() writes the trimmed chart back into its argument.
    QString chart = u"  2024-00001 "_s;
    QVERIFY(OpenPatient(chart, false));
    QCOMPARE(chart, Lydia);
    QString again = u" 2024-00001"_s;
    QVERIFY(OpenPatient(again, false));
    // The chart is trimmed before the table is searched; otherwise " 2024-00001" would miss
    // Lydia's entry and add a second one.
    QCOMPARE(patientSession().gOpenPatientCount(), qint16(1));
}

void tst_OpenPatient::openPatientByChartRefuses_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("style");
    // Spaces alone count as no chart at all: the row gets the same prompt as the empty string
    // below.
    QTest::newRow("blank") << u"   "_s << u"Chart number is blank."_s << 48;
    QTest::newRow("empty") << QString() << u"Chart number is blank."_s << 48;
    QTest::newRow("prospective patient")
        << u"**55501234"_s << u"The appointment you've selected is for a new patient."_s << 64;
}

void tst_OpenPatient::openPatientByChartRefuses()
{
    QFETCH(QString, chart);
    QFETCH(QString, prompt);
    QFETCH(int, style);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    OpenPatientByChart(chart);
    QCOMPARE(test.prompts(), QStringList { prompt });
    QCOMPARE(test.boxes().shown().first().style, style);
    QCOMPARE(patientSession().gOpenPatientCount(), qint16(0));

    // A real chart opens, with the automatic windows unless told otherwise.
    QString lydia = Lydia;
    OpenPatientByChart(lydia, false);
    // Index 0 also shows that the refused chart has left no entry behind.
    QCOMPARE(FindOpenPatient(Lydia), qint16(0));
    QVERIFY(!test.shell().log.contains(u"default forms"_s));
}

// An empty prompt means that the patient opens without any warning.
void tst_OpenPatient::statusWarnings_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("inactive") << u"2024-00012"_s
                              << u"Warning... Mr. Calloway B. Finchley III is not active.\r\n"
                                 "Status: Inactive  Chart: 2024-00012  Type: INS"_s;
    // The status is compared with regard to case, so "active" is not taken for "Active" and is
    // reported as not active.
    QTest::newRow("lower-case active") << u"LC1"_s
                                       << u"Warning... Test Patient is not active.\r\n"
                                          "Status: active  Chart: LC1  Type: INS"_s;
    QTest::newRow("new patient")
        << u"2024-00010"_s
        << u"NOTICE:  This patient is noted as a \"New Patient\" in the General Information "
           "window.  Upon this patient's first visit, you should change this patient to a "
           "status of \"Active\"."_s;
    QTest::newRow("PRN") << u"2024-00007"_s << QString();
    // A patient whose status is NULL opens without a warning, as does one with the status PRN.
    QTest::newRow("no status") << u"NS1"_s << QString();
}

void tst_OpenPatient::statusWarnings()
{
    QFETCH(QString, chart);
    QFETCH(QString, prompt);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addPatient(test.db(), u"LC1"_s, u"active"_s);
    addPatient(test.db(), u"NS1"_s, QVariant());

    // The panel already shows the patient when the warning appears.
    QString panelWhenWarned;
    // Setting a responder returns the one it replaces. The session's own responder is taken out
    // this way and called from the wrapper below, so that prompts are still recorded and answered
    // while the panel title is noted at the moment the box appears.
    MsgBoxResponder scripted = setMsgBoxResponder({});
    setMsgBoxResponder([&](const MsgBoxRequest &request) {
        panelWhenWarned = test.panel().cActivePatient()->title();
        return scripted(request);
    });
    const int beeps = test.beeps();
    QVERIFY(OpenPatient(chart));
    // The wrapper refers to local variables of this function, so the session's responder is put
    // back once the patient is open.
    setMsgBoxResponder(scripted);

    if (prompt.isEmpty()) {
        // The message lists the prompts that appeared, since the bare check would not say which
        // one was unexpected.
        QVERIFY2(test.prompts().isEmpty(), qPrintable(test.prompts().join(u'|')));
        return;
    }
    QCOMPARE(test.prompts(), QStringList { prompt });
    QCOMPARE(test.boxes().shown().first().style, 0);
    QCOMPARE(test.beeps(), beeps + 1);
    // The title is the name followed by the chart, as in "Mr. Calloway B. Finchley III
    // 2024-00012", so its end identifies the patient.
    QVERIFY(panelWhenWarned.endsWith(chart));
    // A warning does not stop the opening: the automatic windows still follow.
    QVERIFY(test.shell().log.indexOf(u"default forms"_s) >= 0);
}

void tst_OpenPatient::popUpMessagesAndOpeningTime()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    RecordingAlerts alerts;
    patientSession().setMessageAlerts(&alerts);
    const QDateTime now(QDate(2026, 4, 10), QTime(9, 15));
    // Holds the clock at a fixed time, so that the opening time can be compared exactly.
    Clock::Override clock(now);
    QVERIFY(OpenPatient(Lydia, false));
    // Chart, name and user must all be handed over before the messages are displayed.
    QCOMPARE(alerts.calls,
        (QStringList { u"Chart 2024-00001"_s, u"FullName Ms. Lydia R. Ostrander"_s, u"UserID PLD"_s,
            u"DisplayAlerts"_s }));
    // The opening time is set once the messages have been seen.
    QVERIFY(!alerts.openedAtWhenShown.isValid());
    QCOMPARE(patientSession().gOpenPatients(0).OpenedAt, now);
    // The session was given the address of a local object, so it is told to let go before that
    // object ends.
    patientSession().setMessageAlerts(nullptr);
}

// Source 0 leads to ProcessVisitStamp() and 1 to ProcessSOAPNotes(). A warning needs a result of
// false and a further reason: for billed visits the used-up or expired flag, for notes a remaining
// figure that has run out.
void tst_OpenPatient::counterWarning_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("visits");
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("usedUp");
    QTest::addColumn<bool>("expired");
    QTest::addColumn<bool>("chargeLimit");
    QTest::addColumn<bool>("warned");

    // The result decides first: with true there is no warning, although visits and days are both
    // 0.
    QTest::newRow("billed: in order") << 0 << true << 0 << 0 << false << false << false << false;
    QTest::newRow("billed: used up") << 0 << false << 0 << 10 << true << false << false << true;
    QTest::newRow("billed: expired") << 0 << false << 3 << -2 << false << true << false << true;
    // The evaluation fails here, but a reached charge limit is not among the reasons for this
    // warning.
    QTest::newRow("billed: charge limit alone")
        << 0 << false << 3 << 10 << false << false << true << false;
    // No flag is set, so the 0 visits alone bring the warning. With 2 visits and 10 days, in the
    // next row, the same failed result stays silent.
    QTest::newRow("notes: none left") << 1 << false << 0 << 10 << false << false << false << true;
    QTest::newRow("notes: both left") << 1 << false << 2 << 10 << false << false << false << false;
    QTest::newRow("notes: in order") << 1 << true << 0 << 0 << false << false << false << false;
}

void tst_OpenPatient::counterWarning()
{
    QFETCH(int, source);
    QFETCH(bool, result);
    QFETCH(int, visits);
    QFETCH(int, days);
    QFETCH(bool, usedUp);
    QFETCH(bool, expired);
    QFETCH(bool, chargeLimit);
    QFETCH(bool, warned);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    ScriptedCounters counters;
    counters.result = result;
    counters.visits = qint16(visits);
    counters.days = qint16(days);
    counters.usedUp = usedUp;
    counters.expired = expired;
    counters.chargeLimit = chargeLimit;
    patientSession().setVisitCounterCheck(&counters);
    // Chooses which of the two evaluations the opening runs.
    test.shell().counter = qint16(source);

    // No counter on file: nothing is evaluated.
    QVERIFY(OpenPatient(Tomasz, false));
    QVERIFY(counters.calls.isEmpty());

    const QString insert = u"INSERT INTO \"tblVisitCounter\" (\"Chart\", \"Type\", \"EnteredOn\", "
                           "\"ExpiresOn\", \"VisitsAllowed\") VALUES (?, ?, ?, ?, ?)"_s;
    // Lydia gets three counters: type 2 of January 5 with 12 visits, type 2 of February 1 with 20,
    // and type 1 of March 1 with 30. The opening must pick the second, the newest of type 2,
    // although the type 1 counter is newer still.
    test.db().execute(insert,
        { Lydia, 2, QDateTime(QDate(2026, 1, 5), QTime(0, 0)),
            QDateTime(QDate(2026, 3, 31), QTime(0, 0)), 12 });
    test.db().execute(insert,
        { Lydia, 2, QDateTime(QDate(2026, 2, 1), QTime(0, 0)), QVariant(), 20 }); // the newest
    test.db().execute(insert,
        { Lydia, 1, QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QVariant(), 30 }); // a policy's
    QVERIFY(OpenPatient(Lydia, false));
    // One evaluation for three counters on file: the others are not evaluated in turn.
    QCOMPARE(counters.calls.size(), 1);
    QCOMPARE(counters.calls.first(), source ? u"SOAP 2024-00001"_s : u"Stamp 2024-00001  true"_s);
    QCOMPARE(counters.shown.size(), warned ? 1 : 0);
    if (!warned)
        return;
    const VisitCounterWarning &warning = counters.shown.first();
    QCOMPARE(warning.Name, u"Ms. Lydia R. Ostrander"_s);
    QCOMPARE(warning.Sex, u"Female"_s);
    QCOMPARE(warning.CounterType, qint16(2));
    // The chosen counter has no expiry date, which the warning shows as "N/A".
    QCOMPARE(warning.ExpirationDate, u"N/A"_s);
    // 20 marks the counter of February 1; 12 or 30 would mean that another row was read.
    QCOMPARE(warning.VisitsAllowed, 20);
    QCOMPARE(warning.VisitsRemaining, qint16(visits));
    QCOMPARE(warning.DaysRemaining, qint16(days));
    // The date the counter was entered, without leading zeros or a time.
    QCOMPARE(warning.DateStamp, u"2/1/2026"_s);
    patientSession().setVisitCounterCheck(nullptr);
}

void tst_OpenPatient::failedOpenLeavesNoEntry()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    QVERIFY(OpenPatient(Lydia, false));
    QVERIFY(OpenPatient(Tomasz, false));
    // With the current patient at index 0 and not at the end, the test can tell a return to the
    // previous patient from a jump to the last one in the table.
    QVERIFY(OpenPatient(Lydia, false)); // Lydia current, at index 0
    test.boxes().clear();
    test.shell().log.clear();

    QVERIFY(!OpenPatient(u"NOSUCH"_s));
    QCOMPARE(test.prompts().size(), 1);
    // Only the beginning is compared; the error text after the number is left open.
    QVERIFY2(test.prompts().first().startsWith(
                 u"Unable to open patient:  NOSUCH.\r\n\r\nOperation returned:  3021 - "_s),
        qPrintable(test.prompts().first()));
    QCOMPARE(test.boxes().shown().first().style, 48);
    QCOMPARE(openCharts(), (QStringList { Lydia, Tomasz }));
    QCOMPARE(patientSession().gActivePatient(), qint16(0));
    // The panel must go back to Lydia as well, not just the index.
    QCOMPARE(test.panel().cActivePatient()->title(), u"Ms. Lydia R. Ostrander 2024-00001"_s);
    QVERIFY(!test.shell().log.contains(u"default forms"_s));

    // The only patient failing: nothing is current.
    QVERIFY(ClosePatient());
    QVERIFY(ClosePatient());
    QVERIFY(!OpenPatient(u"NOSUCH"_s));
    QCOMPARE(patientSession().gOpenPatientCount(), qint16(0));
    QCOMPARE(patientSession().gActivePatient(), qint16(-1));
    QVERIFY(test.panel().cActivePatient()->isHidden());
}

void tst_OpenPatient::closeMakesTheLastCurrent()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    for (const QString &chart : { Lydia, Tomasz, Marisol })
        QVERIFY(OpenPatient(chart, false));
    // A copy, taken before the close, because index 1 will then belong to Marisol.
    const std::array<QString, 4> tomaszSummary = patientSession().gOpenPatients(1).Summary;
    // Closing the first entry moves both others: Tomasz from 1 to 0, Marisol from 2 to 1.
    patientSession().setActivePatient(0);
    QVERIFY(ClosePatient());
    QCOMPARE(openCharts(), (QStringList { Tomasz, Marisol }));
    // The last entry becomes current: of two patients left, that is index 1.
    QCOMPARE(patientSession().gActivePatient(), qint16(1));
    // An entry moves with all its fields.
    QCOMPARE(patientSession().gOpenPatients(0).Summary, tomaszSummary);
    // Marisol's windows find her at index 1 on their next activation.
    QCOMPARE(FindOpenPatient(Marisol), qint16(1));

    QVERIFY(ClosePatient());
    QCOMPARE(openCharts(), QStringList { Tomasz });
    QCOMPARE(patientSession().gActivePatient(), qint16(0));
    QVERIFY(ClosePatient());
    QCOMPARE(patientSession().gOpenPatientCount(), qint16(0));
    QCOMPARE(patientSession().gActivePatient(), qint16(-1));
    QVERIFY(test.panel().cActivePatient()->isHidden());
    // With nobody open there is nothing to close, which is reported as false.
    QVERIFY(!ClosePatient());
}

void tst_OpenPatient::closeWithoutCurrentPatient()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    QVERIFY(OpenPatient(Lydia, false));
    QVERIFY(OpenPatient(Tomasz, false));
    // A window of a patient closed meanwhile looks its chart up: none is current.
    patientSession().setActivePatient(FindOpenPatient(u"2024-00009"_s));
    QCOMPARE(patientSession().gActivePatient(), qint16(-1));
    QVERIFY(!ClosePatient());
    QCOMPARE(patientSession().gOpenPatientCount(), qint16(2));
}

void tst_OpenPatient::closeUnloadsExactlyThePatientsWindows()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // One chart is the beginning of the other. A window must be matched by its whole chart: a test
    // for names starting with "12" would close "123ROM" too.
    addPatient(test.db(), u"12"_s, u"Active"_s);
    addPatient(test.db(), u"123"_s, u"Active"_s);
    QVERIFY(OpenPatient(u"123"_s, false));
    QVERIFY(OpenPatient(u"12"_s, false));
    FakeShell &shell = test.shell();
    shell.addWindow(u"12"_s, u"General"_s);
    shell.addWindow(u"123"_s, u"ROM"_s);
    shell.addWindow(u"12"_s, u"ROM"_s);
    shell.addWindow(u"123"_s, u"SOAPNotes"_s);
    shell.log.clear();

    QVERIFY(ClosePatient());
    // The windows close in reverse order of loading: ROM was added after General and goes first.
    QCOMPARE(
        shell.log.filter(u"close "_s), (QStringList { u"close 12ROM"_s, u"close 12General"_s }));
    QCOMPARE(shell.windows.size(), 2);
    QCOMPARE(openCharts(), QStringList { u"123"_s });
    for (const LoadedWindow &window : std::as_const(shell.windows))
        QCOMPARE(window.chart, u"123"_s);
}

void tst_OpenPatient::closeStaysWithThePatientItBeganWith()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    QVERIFY(OpenPatient(Lydia, false));
    QVERIFY(OpenPatient(Tomasz, false));
    QVERIFY(OpenPatient(Marisol, false));
    test.shell().addWindow(Lydia, u"ROM"_s);
    FakePatientWindow *notes = test.shell().addWindow(Tomasz, u"SOAPNotes"_s);
    // Closing a window activates another, whose patient becomes current.
    notes->onClose = [] { patientSession().setActivePatient(0); };
    patientSession().setActivePatient(1);
    QVERIFY(ClosePatient());
    QCOMPARE(openCharts(), (QStringList { Lydia, Marisol }));
    // Not the 0 that the window set: once Tomasz is gone, the last of the two remaining entries is
    // made current.
    QCOMPARE(patientSession().gActivePatient(), qint16(1));
    QCOMPARE(test.shell().windows.size(), 1);
    QCOMPARE(test.shell().windows.first().chart, Lydia);
}

void tst_OpenPatient::dirtyWindowsAskBeforeClosing()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    QVERIFY(OpenPatient(Lydia, false));
    FakePatientWindow *rom = test.shell().addWindow(Lydia, u"ROM"_s);
    FakePatientWindow *complaints = test.shell().addWindow(Lydia, u"Subjective"_s);
    // Loaded last but without changes, so it closes without asking and uses up none of the
    // answers.
    FakePatientWindow *clean = test.shell().addWindow(Lydia, u"General"_s);
    rom->dirty.setDirty(true);
    complaints->dirty.setDirty(true);
    test.boxes().clear();
    test.boxes().answer(MsgBoxAnswer::Yes); // the last loaded asks first
    // Goes to ROM, which was loaded before Subjective: its changes are dropped and the window
    // closes all the same.
    test.boxes().answer(MsgBoxAnswer::No);

    QVERIFY(ClosePatient());
    QCOMPARE(test.prompts(),
        (QStringList { u"Would you like to save your changes?"_s,
            u"Would you like to save your changes?"_s }));
    // The fake windows are still read here after they have left the shell's list, so they must
    // outlive their closing.
    QVERIFY(complaints->saved);
    QVERIFY(!rom->saved);
    QVERIFY(!clean->saved);
    QVERIFY(test.shell().windows.isEmpty());
    QCOMPARE(patientSession().gOpenPatientCount(), qint16(0));
}

void tst_OpenPatient::windowThatStaysOpenKeepsItsPatient()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    QVERIFY(OpenPatient(Lydia, false));
    QVERIFY(OpenPatient(Tomasz, false));
    FakePatientWindow *rom = test.shell().addWindow(Tomasz, u"ROM"_s);
    test.shell().addWindow(Tomasz, u"Subjective"_s);
    rom->dirty.setDirty(true);
    // The answer Yes then leads to a save that fails, which keeps the window open and ends the
    // closing.
    rom->saveFails = true;
    test.boxes().answer(MsgBoxAnswer::Yes);

    QVERIFY(!ClosePatient());
    QCOMPARE(openCharts(), (QStringList { Lydia, Tomasz }));
    QCOMPARE(patientSession().gActivePatient(), qint16(1));
    // Subjective was loaded later and had already closed before ROM held out. What has closed is
    // not opened again.
    QCOMPARE(test.shell().windows.size(), 1);
    QVERIFY(test.shell().windows.first().window == rom);
    QCOMPARE(test.panel().cActivePatient()->title(), u"Mr. Tomasz J. Wierzbicki 2024-00002"_s);

    // Once the window lets go, the patient closes.
    rom->saveFails = false;
    test.boxes().answer(MsgBoxAnswer::No);
    QVERIFY(ClosePatient());
    QCOMPARE(openCharts(), QStringList { Lydia });
}

void tst_OpenPatient::closeAllPatients()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    for (const QString &chart : { Lydia, Tomasz, Marisol }) {
        QVERIFY(OpenPatient(chart, false));
        test.shell().addWindow(chart, u"General"_s);
    }
    // ClosePatient() refuses when nobody is current, so CloseAllPatients() has to make a patient
    // current itself before it can close one.
    patientSession().setActivePatient(-1);
    QVERIFY(CloseAllPatients());
    QCOMPARE(patientSession().gOpenPatientCount(), qint16(0));
    QCOMPARE(patientSession().gActivePatient(), qint16(-1));
    QVERIFY(test.shell().windows.isEmpty());
    // With no patient open this succeeds, unlike ClosePatient(), which returns false then.
    QVERIFY(CloseAllPatients());

    // A window that stays open ends the loop with its patient still open.
    QVERIFY(OpenPatient(Lydia, false));
    FakePatientWindow *stuck = test.shell().addWindow(Lydia, u"ROM"_s);
    stuck->dirty.setDirty(true);
    stuck->saveFails = true;
    test.boxes().answer(MsgBoxAnswer::Yes);
    QVERIFY(!CloseAllPatients());
    QCOMPARE(openCharts(), QStringList { Lydia });
}

void tst_OpenPatient::checkOutStateIsAnnounced_data()
{
    QTest::addColumn<CheckOut>("before");
    QTest::addColumn<CheckOut>("after");
    QTest::newRow("no check-out: the note changes nothing") << CheckOut::None << CheckOut::None;
    QTest::newRow("started: ready to be completed") << CheckOut::Started << CheckOut::NoteSaved;
    // Before and after are the same, so this row also expects no announcement.
    QTest::newRow("ready: stays ready") << CheckOut::NoteSaved << CheckOut::NoteSaved;
}

// Where a check-out stands has one writer, the patient session, which says
// so for the patient whose state changed (and only when it changed); a new
// entry has no check-out.
void tst_OpenPatient::checkOutStateIsAnnounced()
{
    QFETCH(CheckOut, before);
    QFETCH(CheckOut, after);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    PatientSession &patients = patientSession();
    QVERIFY(OpenPatient(Lydia, false));
    QVERIFY(OpenPatient(Tomasz, false));
    QCOMPARE(patients.gOpenPatients(1).CheckOutState(), CheckOut::None);
    // Done before the spy exists, so that only a change made by noteSaved() is counted.
    patients.setCheckOutState(1, before);
    QSignalSpy announced(&patients, &PatientSession::checkOutChanged);

    patients.noteSaved(1);

    QCOMPARE(patients.gOpenPatients(1).CheckOutState(), after);
    // Lydia's entry shows that the note reaches only the patient at the given index.
    QCOMPARE(patients.gOpenPatients(0).CheckOutState(), CheckOut::None);
    QCOMPARE(announced.size(), before == after ? 0 : 1);
    if (before != after) {
        // The signal carries the chart and the new state, so a listener need not know the
        // patient's index.
        QCOMPARE(announced.at(0).at(0).toString(), Tomasz);
        QCOMPARE(announced.at(0).at(1).value<CheckOut>(), after);
    }

    // Closed and opened again, the patient starts without a check-out.
    patients.setActivePatient(1);
    QVERIFY(ClosePatient());
    QVERIFY(OpenPatient(Tomasz, false));
    // Tomasz is at index 1 again, behind Lydia, but in a new entry: the state went with the old
    // one when it was closed.
    QCOMPARE(patients.gOpenPatients(1).CheckOutState(), CheckOut::None);
}

QTEST_MAIN(tst_OpenPatient)
#include "tst_openpatient.moc"
