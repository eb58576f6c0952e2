// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/coresession.h"
#include "core/errortrap.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Checks how ErrorTrap turns a thrown SpinologError into a decision by the installed handler: 0
// goes on with the next statement, 1 repeats the failing one, and other values leave the
// procedure. Statements are passed to run with a number, and its result tells the procedure
// whether to continue; runProcedure does the same for a body of one statement. The handler belongs
// to the CoreSession, so each test gets a fresh session before it installs its own.
class tst_ErrorTrap : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_core = std::make_unique<CoreSession>(); }
    // The handlers capture local variables of the tests by reference. Ending the session after
    // each test or data row keeps a later error from calling into variables that are gone.
    void cleanup() { m_core.reset(); }
    void results_data();
    void results();
    void handlerSeesTheCall();
    void oneStatementProcedure_data();
    void oneStatementProcedure();
    void handlerEndsWithTheSession();

private:
    std::unique_ptr<CoreSession> m_core;
};

void tst_ErrorTrap::results_data()
{
    QTest::addColumn<QList<int>>("answers"); // the handler's answers, in turn
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<int>("runs"); // how often the statement ran
    QTest::addColumn<int>("after"); // statements after the failing one that ran

    QTest::newRow("continue: next statement") << QList<int> { 0 } << true << 1 << 1;
    // The first run throws and the handler answers 1, the second run succeeds. That makes two
    // runs, and the following statement is reached once.
    QTest::newRow("retry then succeed") << QList<int> { 1 } << true << 2 << 1;
    QTest::newRow("leave") << QList<int> { 2 } << false << 1 << 0;
    QTest::newRow("any other value leaves") << QList<int> { 7 } << false << 1 << 0;
}

void tst_ErrorTrap::results()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, goesOn);
    QFETCH(int, runs);
    QFETCH(int, after);

    // Once the answers are used up the handler says leave, so an unexpected extra call does not
    // take from an empty list.
    ErrorTrap::setHandler(
        [&](const TrapCall &) { return answers.isEmpty() ? 2 : answers.takeFirst(); });
    int ran = 0;
    int following = 0;
    // Shows how a procedure uses the trap: when run returns false it has to return itself, since
    // the trap cannot leave it on its behalf. In the leave rows statement 20 is therefore not
    // reached and following stays 0.
    const auto procedure = [&] {
        ErrorTrap trap(u"clsTest"_s, u"Procedure"_s);
        const bool ok = trap.run(10, [&] {
            if (++ran == 1) // fails the first time only
                throw SpinologError(3021, u"No current record."_s);
        });
        if (!ok)
            return false;
        trap.run(20, [&] { ++following; });
        return true;
    };
    QCOMPARE(procedure(), goesOn);
    QCOMPARE(ran, runs);
    QCOMPARE(following, after);
}

void tst_ErrorTrap::handlerSeesTheCall()
{
    // Filled with blank values that differ from the ones expected, such as error number 0 and no
    // rollback, so the checks cannot pass unless the handler was called.
    TrapCall seen { {}, {}, SpinologError(0, QString()), 0, false, {}, false };
    ErrorTrap::setHandler([&](const TrapCall &call) {
        seen = call;
        return 2;
    });
    ErrorTrap trap(u"clsSGDatabase"_s, u"Refresh"_s);
    // Message and rollback are set on the trap before the statement runs, and the handler receives
    // them with the call.
    trap.setMessage(u"Unable to read registry entries."_s);
    trap.setRollback(true);
    QVERIFY(!trap.run(3, [] { throw SpinologError(3043, u"Disk or network error."_s); }));
    QCOMPARE(seen.objectName, u"clsSGDatabase"_s);
    QCOMPARE(seen.procedureName, u"Refresh"_s);
    QCOMPARE(seen.statement, 3);
    QCOMPARE(seen.error.number(), 3043);
    QVERIFY(seen.rollback);
    QCOMPARE(seen.message, u"Unable to read registry entries."_s);
    // The outcome stays readable on the trap after run has returned.
    QVERIFY(trap.failed());
    QCOMPARE(trap.lastResult(), TrapResult::Leave);

    // A handler that always says retry does not loop for ever.
    ErrorTrap::setHandler([](const TrapCall &) { return 1; });
    ErrorTrap stubborn(u"clsTest"_s, u"Loop"_s);
    // The statement throws every time, so the test gets past this line only if run gives up
    // repeating by itself. It then counts as leaving.
    QVERIFY(!stubborn.run(1, [] { throw SpinologError(3186, u"locked"_s); }));
}

void tst_ErrorTrap::oneStatementProcedure_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("suppressed"); // only logged, no general error dialog
    QTest::addColumn<bool>("goesOn");

    // The error is only logged when there is neither a message nor a request for the dialog.
    // Whether the caller goes on depends on the handler's answer alone, as the last row shows:
    // suppressed, yet going on.
    QTest::newRow("without a message: logged only") << QString() << false << 2 << true << false;
    QTest::newRow("a message is shown")
        << u"Unable to print the report."_s << false << 2 << false << false;
    QTest::newRow("the general dialog asked for") << QString() << true << 2 << false << false;
    QTest::newRow("the handler says go on") << QString() << false << 0 << true << true;
}

void tst_ErrorTrap::oneStatementProcedure()
{
    QFETCH(QString, message);
    QFETCH(bool, dialog);
    QFETCH(int, answer);
    QFETCH(bool, suppressed);
    QFETCH(bool, goesOn);

    QList<TrapCall> calls;
    ErrorTrap::setHandler([&](const TrapCall &call) {
        calls.append(call);
        return answer;
    });
    QCOMPARE(ErrorTrap::runProcedure(
                 u"frmPatientXRay"_s, u"cmdPrint_Click"_s,
                 [] { throw SpinologError(3021, u"No current record."_s); }, message, dialog),
        goesOn);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().objectName, u"frmPatientXRay"_s);
    QCOMPARE(calls.first().procedureName, u"cmdPrint_Click"_s);
    // The body counts as statement 1, although the caller gives no number.
    QCOMPARE(calls.first().statement, 1);
    QCOMPARE(calls.first().message, message);
    QCOMPARE(calls.first().suppressDialog, suppressed);
    QCOMPARE(calls.first().error.number(), 3021);

    // A body that runs through never reaches the handler.
    int ran = 0;
    // Message and dialog flag may be left out. The call count below stays at 1, the one from the
    // failing body above.
    QVERIFY(ErrorTrap::runProcedure(u"frmPatientXRay"_s, u"cmdNew_Click"_s, [&] { ++ran; }));
    QCOMPARE(ran, 1);
    QCOMPARE(calls.size(), 1);
}

// Takes three stages: a session with the test's handler, no session at all, and a new session
// whose handler is then removed. The count has to stay at 1 after the first stage.
void tst_ErrorTrap::handlerEndsWithTheSession()
{
    int calls = 0;
    ErrorTrap::setHandler([&](const TrapCall &) {
        ++calls;
        return 0;
    });
    const auto fails = [] { throw SpinologError(3021, u"No current record."_s); };
    // The handler answers 0, so run returns true although the statement threw.
    QVERIFY(ErrorTrap(u"clsTest"_s, u"One"_s).run(1, fails));
    QCOMPARE(calls, 1);

    // Without a session nothing installed earlier is asked: the error is
    // logged and the procedure leaves.
    m_core.reset();
    // Has to be set before the error occurs. It also checks the logging, because the test fails if
    // no warning with the class name followed by the number arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"clsTest.*3021"_s));
    QVERIFY(!ErrorTrap(u"clsTest"_s, u"Two"_s).run(1, fails));
    QCOMPARE(calls, 1);

    // A new session starts with the program's handler, not the test's.
    m_core = std::make_unique<CoreSession>();
    QVERIFY(m_core->trapHandler());
    // An empty handler in a living session has to act like no session: the error is logged and run
    // returns false.
    m_core->setTrapHandler({});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"clsTest.*3021"_s));
    QVERIFY(!ErrorTrap(u"clsTest"_s, u"Three"_s).run(1, fails));
    QCOMPARE(calls, 1);
}

QTEST_GUILESS_MAIN(tst_ErrorTrap)
#include "tst_errortrap.moc"
