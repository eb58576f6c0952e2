// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"

#include "core/appinfo.h"
#include "core/clserrorobj.h"
#include "core/clssgdatabase.h"
#include "core/modglobalerrorhandler.h"
#include "core/msgbox.h"
#include "platform/db/database.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks how GlobalErrorHandler turns an error number and the caller's flags into boxes, a log
// line, a rollback and an answer. Answer 0 lets the procedure go on and 2 makes it leave; the
// suppress flag is both read and written. Each test opens a CoreTestSession, which records boxes,
// beeps and log lines, and then calls the handler directly or through an ErrorTrap. One table
// covers the error numbers. The other tests cover a real transaction, the exact texts, a log that
// can't be written, a failure inside the handler and the busy pointer.
class tst_GlobalErrorHandler : public QObject
{
    Q_OBJECT

private slots:
    void caseTable_data();
    void caseTable();
    void rollbackUndoesTheTransaction_data();
    void rollbackUndoesTheTransaction();
    void dialogTexts();
    void emptyMessageGetsTheDefaultSentence();
    void unwritableLogShowsTheErrorOnce_data();
    void unwritableLogShowsTheErrorOnce();
    void failureInsideTheHandlerLeaves();
    void busyPointerIsCleared();
    void trapsReportThroughTheHandler();
};

namespace {

// A and D are real box titles, which boxNames returns unchanged. B, C and E are mere labels, since
// the boxes they stand for share the application's title and differ only in their text.
const QString A = u"READ ONLY property or inadequate database or folder permission"_s;
const QString B = u"B"_s;
const QString C = u"C"_s;
const QString D = u"Possibly corrupt database!"_s;
const QString E = u"E"_s;
const QString Dialog = u"dialog"_s;

// Each box shown, named by its title, or B, C, E for the application-titled
// messages told apart by their text, or "dialog".
QStringList boxNames(const ScriptedMsgBox &boxes)
{
    QStringList names;
    for (const MsgBoxRequest &request : boxes.shown()) {
        // Tested first, because the error dialog also carries the application's title and its
        // prompt holds the caller's own text, which could match one of the phrases below.
        if (request.errorDialog)
            names.append(Dialog);
        else if (request.prompt.contains(QLatin1String("is not able to access data")))
            names.append(B);
        else if (request.prompt.startsWith(QLatin1String("Information is in use")))
            names.append(C);
        else if (request.prompt.startsWith(QLatin1String("Unable to update your information")))
            names.append(E);
        else
            names.append(request.title);
    }
    return names;
}

} // namespace

void tst_GlobalErrorHandler::caseTable_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("suppress");
    QTest::addColumn<bool>("rollback");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<QStringList>("boxes");
    // The dialog's own beep is not counted in this column.
    QTest::addColumn<int>("beeps");
    QTest::addColumn<int>("result");
    // The flag as the handler leaves it. In this table it ends false in exactly the rows that show
    // the dialog and true in the others, whatever the caller passed in.
    QTest::addColumn<bool>("suppressAfter");

    // An ignorable error: no log line and no box, and the answer 0 lets the caller go on. The flag
    // still changes from false to true.
    QTest::newRow("94: silent, goes on")
        << 94 << false << false << false << QStringList() << 0 << 0 << true;
    QTest::newRow("380: silent") << 380 << false << false << false << QStringList() << 0 << 0
                                 << true;
    QTest::newRow("3167: silent") << 3167 << false << false << false << QStringList() << 0 << 0
                                  << true;
    // A rollback ends the silence of 3167: message E is shown with a beep and the answer becomes
    // 2. The error itself still goes unlogged.
    QTest::newRow("3167 with rollback: undone, told, leaves")
        << 3167 << false << true << false << QStringList { E } << 1 << 2 << true;
    QTest::newRow("3051: message A, no dialog")
        << 3051 << false << false << true << QStringList { A } << 0 << 2 << true;
    QTest::newRow("3043: message B, then the dialog")
        << 3043 << false << false << true << QStringList { B, Dialog } << 0 << 2 << false;
    // The caller's flag holds back only the dialog. Message B and the log line come all the same.
    QTest::newRow("3040 suppressed: message B only")
        << 3040 << true << false << true << QStringList { B } << 0 << 2 << true;
    // The single beep goes with message C, as the two other rows that show C confirm.
    QTest::newRow("3186 suppressed: beep, message C")
        << 3186 << true << false << true << QStringList { C } << 1 << 2 << true;
    QTest::newRow("3158: message C, then the dialog")
        << 3158 << false << false << true << QStringList { C, Dialog } << 1 << 2 << false;
    QTest::newRow("3189 suppressed")
        << 3189 << true << false << true << QStringList { C } << 1 << 2 << true;
    // Two separate boxes share this title, so D is listed twice.
    QTest::newRow("3343: two messages, never the dialog")
        << 3343 << false << false << true << QStringList { D, D } << 0 << 2 << true;
    QTest::newRow("other: logged, the dialog")
        << 3022 << false << false << true << QStringList { Dialog } << 0 << 2 << false;
    QTest::newRow("other suppressed: logged only")
        << 3022 << true << false << true << QStringList() << 0 << 2 << true;
    // The order counts: the dialog about the error comes first, and the message about the undone
    // changes follows with the one beep.
    QTest::newRow("other with rollback: dialog, then undone")
        << 3022 << false << true << true << QStringList { Dialog, E } << 1 << 2 << false;
}

void tst_GlobalErrorHandler::caseTable()
{
    QFETCH(int, number);
    QFETCH(bool, suppress);
    QFETCH(bool, rollback);
    QFETCH(bool, logged);
    QFETCH(QStringList, boxes);
    QFETCH(int, beeps);
    QFETCH(int, result);
    QFETCH(bool, suppressAfter);

    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    // The handler writes to the flag it is given, so it gets its own variable and the fetched
    // value stays unchanged.
    bool suppressFlag = suppress;
    // 12 is the statement number to report. A row without rollback passes no value at all, not
    // false.
    const int answer = GlobalErrorHandler(u"frmPatientVAS"_s, u"ReadData"_s,
        SpinologError(number, u"What went wrong"_s, u"DAO.Recordset"_s), 12,
        rollback ? std::optional<bool>(true) : std::nullopt,
        u"Unable to read records for Visual Analog Progress Rating."_s, suppressFlag);
    QCOMPARE(answer, result);
    QCOMPARE(suppressFlag, suppressAfter);
    QCOMPARE(test.errorLogLines().size(), logged ? 1 : 0);
    QCOMPARE(boxNames(test.boxes()), boxes);
    // For 3158 two beeps are recorded, one from message C and one from the dialog; taking off the
    // dialog's leaves the expected 1.
    QCOMPARE(
        test.beeps() - (boxes.contains(Dialog) ? 1 : 0), beeps); // the dialog beeps as it shows
}

void tst_GlobalErrorHandler::rollbackUndoesTheTransaction_data()
{
    QTest::addColumn<int>("number");
    // The two numbers take different paths: 3167 is normally ignored without a log line, while
    // 3022 is logged. Both have to undo the transaction.
    QTest::newRow("silent code") << 3167;
    QTest::newRow("logged code") << 3022;
}

void tst_GlobalErrorHandler::rollbackUndoesTheTransaction()
{
    QFETCH(int, number);
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    // If opening fails, the boxes shown so far become the failure text, which tells why.
    QVERIFY2(OpenPublicData(true), qPrintable(test.boxes().prompts().join(QLatin1Char('\n'))));
    Db::Workspace &workspace = *test.session().gWorkspace;
    // The row is inserted inside this transaction, so it can disappear only if the handler rolls
    // back.
    workspace.beginTrans();
    test.session().gPublicDB->execute(
        u"INSERT INTO \"tblGeneral\" (\"ID\", \"Data\") VALUES (?, ?)"_s,
        { u"LASTPAT"_s, u"1001"_s });
    // Keeps the dialog away, so the boxes come from the rollback.
    bool suppress = true;
    QCOMPARE(GlobalErrorHandler(u"modFrontDesk"_s, u"kvFDSignIn"_s,
                 SpinologError(number, u"failed"_s), 7, true, QString(), suppress),
        2);
    // The handler has to end the transaction itself; one left open would take in the caller's
    // later writes.
    QVERIFY(!workspace.inTransaction());
    // Looks for the inserted row. Had the transaction been committed instead, it would still be
    // found.
    QVERIFY(test.session()
                .gPublicDB
                ->openRecordset(u"SELECT * FROM \"tblGeneral\" WHERE \"ID\" = ?"_s,
                    Db::RecordsetType::Snapshot, { u"LASTPAT"_s })
                .eof());
    QCOMPARE(test.boxes().prompts().constLast(),
        u"Unable to update your information... your changes were not completed."_s);
}

void tst_GlobalErrorHandler::dialogTexts()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    bool suppress = false;
    GlobalErrorHandler(u"frmPatientVAS"_s, u"ReadData"_s,
        SpinologError(
            3022, u"The changes you requested were not successful."_s, u"DAO.Recordset"_s),
        0, std::nullopt, u"Unable to read records for Visual Analog Progress Rating."_s, suppress);
    QCOMPARE(test.boxes().shown().size(), 1);
    const MsgBoxRequest &dialog = test.boxes().shown().constFirst();
    QVERIFY(dialog.errorDialog);
    QCOMPARE(dialog.title, AppInfo::title());
    // The handler adds the two closing sentences to the caller's message, with a blank line before
    // each.
    QCOMPARE(dialog.prompt,
        u"Unable to read records for Visual Analog Progress Rating.\r\n\r\n"
        "Please click OK to continue.\r\n\r\n"
        "If this problem persists contact customer service."_s);
    // Compared character by character, including the two spaces and the tabs after each label.
    // Only the version is filled in at run time; LINE NUMBER is the 0 passed above and CODE the
    // error number.
    const QString expected = u"SITE:  \t\tMain\r\n"
                             "COMPUTER:  \tFRONTDESK1\r\n"
                             "USER:  \t\treception\r\n"
                             "VERSION:  \t%1\r\n"
                             "MODULE:  \tfrmPatientVAS\r\n"
                             "PROCEDURE:  \tReadData\r\n"
                             "LINE NUMBER:  \t0\r\n"
                             "CODE:  \t\t3022\r\n"
                             "DESCRIPTION:  \tThe changes you requested were not successful.\r\n"
                             "SOURCE:  \tDAO.Recordset\r\n"
                             "LASTDLLMSG:  \t0"_s.arg(AppInfo::version());
    QCOMPARE(dialog.detail, expected);
    // A procedure without statement numbers logs line 0 too.
    QCOMPARE(test.errorLogLines().constFirst().split(QLatin1Char(',')).at(8), u"\"0\""_s);
}

void tst_GlobalErrorHandler::emptyMessageGetsTheDefaultSentence()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    bool suppress = false;
    GlobalErrorHandler(
        u"modData"_s, u"Load"_s, SpinologError(5, u"x"_s), 3, std::nullopt, QString(), suppress);
    QVERIFY(test.boxes().prompts().constFirst().startsWith(
        AppInfo::title() + QLatin1String(" has encountered an unexpected error.\r\n\r\n")));

    // The message is passed by reference: ShowUnexpectedError writes the default sentence back
    // into an empty one, without the closing sentences that the box adds.
    QString message;
    clsErrorObj error;
    error.SetProperties(SpinologError(5, u"x"_s), 0);
    ShowUnexpectedError(u"modData"_s, u"Load"_s, error, 0, message);
    QCOMPARE(message, AppInfo::title() + QLatin1String(" has encountered an unexpected error."));
}

void tst_GlobalErrorHandler::unwritableLogShowsTheErrorOnce_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("suppress");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("dialog not suppressed") << 3022 << false << QStringList { Dialog };
    // Once the log can't be written, the dialog is the only trace of the error, so it appears even
    // though the caller suppressed it.
    QTest::newRow("suppressed by the caller") << 3022 << true << QStringList { Dialog };
    // With a working log, 3051 shows message A alone. Here the dialog takes the place of the log
    // line and comes first.
    QTest::newRow("read-only database") << 3051 << false << QStringList { Dialog, A };
}

void tst_GlobalErrorHandler::unwritableLogShowsTheErrorOnce()
{
    QFETCH(int, number);
    QFETCH(bool, suppress);
    QFETCH(QStringList, boxes);
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    // With its folder gone the log can't be written. The session has to exist first, because it
    // supplies the path.
    QVERIFY(QDir(test.session().gDBEnvironment->InformationPath()).removeRecursively());
    bool flag = suppress;
    QCOMPARE(GlobalErrorHandler(u"frmFrontDesk"_s, u"cSignIn_Click"_s,
                 SpinologError(number, u"lost"_s), 4, std::nullopt, QString(), flag),
        2);
    // One Dialog entry is enough even in the row that is not suppressed, where the failed log and
    // the usual report would each ask for one.
    QCOMPARE(boxNames(test.boxes()), boxes);
    // The dialog is the one of the error that was to be logged.
    QVERIFY(test.boxes().shown().constFirst().detail.contains(
        QLatin1String("PROCEDURE:  \tcSignIn_Click")));
}

void tst_GlobalErrorHandler::failureInsideTheHandlerLeaves()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    QList<MsgBoxRequest> shown;
    // Replaces the session's responder for this one call. A box without programBox throws, which
    // breaks message B inside the handler; the box that reports this failure is answered with 1.
    const MsgBoxResponder previous = setMsgBoxResponder([&](const MsgBoxRequest &request) -> int {
        // Recorded before the throw, so the box that fails is counted too.
        shown.append(request);
        if (!request.programBox)
            throw SpinologError(7, u"Out of memory"_s);
        return 1;
    });
    bool suppress = false;
    const int answer = GlobalErrorHandler(u"clsSGDatabase"_s, u"OpenPublicDatabase"_s,
        SpinologError(3043, u"Disk or network error."_s), 5, std::nullopt,
        u"Unable to open database."_s, suppress);
    // Restored before the checks: a failing check leaves the function at once, and the responder
    // would then refer to a list that no longer exists.
    setMsgBoxResponder(previous);
    QCOMPARE(answer, 2);
    // Message B failed: the handler's own failure is shown, the caller's dialog is not.
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown.at(1).errorDialog);
    QVERIFY(shown.at(1).detail.contains(QLatin1String("MODULE:  \tmodGlobalErrorHandler\r\n")));
    QVERIFY(shown.at(1).detail.contains(QLatin1String("PROCEDURE:  \tGlobalErrorHandler\r\n")));
    QVERIFY(shown.at(1).detail.contains(QLatin1String("CODE:  \t\t7\r\n")));
}

void tst_GlobalErrorHandler::busyPointerIsCleared()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    // Override cursors stack up. Two are set, so a handler that took off just one would still
    // leave the busy pointer showing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool suppress = true;
    GlobalErrorHandler(u"frmAppointment"_s, u"Refresh"_s, SpinologError(3022, u"x"_s), 1,
        std::nullopt, QString(), suppress);
    QVERIFY(!QApplication::overrideCursor());

    // Going on (result 0) leaves the pointer to the procedure.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    GlobalErrorHandler(u"frmAppointment"_s, u"Refresh"_s, SpinologError(94, u"x"_s), 1,
        std::nullopt, QString(), suppress);
    QVERIFY(QApplication::overrideCursor());
    // Takes off the cursor that the handler left alone, so it does not carry over into the next
    // test.
    QApplication::restoreOverrideCursor();
}

void tst_GlobalErrorHandler::trapsReportThroughTheHandler()
{
    CoreTestSession test;
    CORE_REQUIRE_SESSION(test);
    int after = 0;
    // The trap is given the module and procedure once; each run adds the statement number for the
    // report.
    ErrorTrap trap(u"frmPatientROM"_s, u"cGrid_Click"_s);
    trap.setSuppressDialog(true);
    // Error 94 lets the procedure go on, so run returns true even though its body threw, and the
    // next statement is carried out.
    QVERIFY(trap.run(1, [] { throw SpinologError(94, u"Invalid use of Null"_s); }));
    trap.run(2, [&] { ++after; });
    QCOMPARE(after, 1);
    // 3021 is not ignorable: run returns false, which tells the procedure to leave.
    QVERIFY(!trap.run(3, [] { throw SpinologError(3021, u"No current record."_s); }));
    const QStringList lines = test.errorLogLines();
    // Two errors were thrown but only 3021 is logged, because 94 is passed over in silence.
    QCOMPARE(lines.size(), 1);
    // The fields are quoted and follow the order module, procedure, statement number, error number
    // and description.
    QVERIFY(lines.constFirst().contains(
        QLatin1String("\"frmPatientROM\",\"cGrid_Click\",\"3\",\"3021\",\"No current record.\"")));
    // setSuppressDialog holds for later runs of the same trap, so the logged error raises no box
    // either.
    QVERIFY(test.boxes().shown().isEmpty());
}

QTEST_MAIN(tst_GlobalErrorHandler)
#include "tst_globalerrorhandler.moc"
