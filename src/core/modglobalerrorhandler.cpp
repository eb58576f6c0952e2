// SPDX-License-Identifier: GPL-2.0-or-later
#include "modglobalerrorhandler.h"

#include "core/appinfo.h"
#include "core/clserrorobj.h"
#include "core/clssgdatabase.h"
#include "core/coresession.h"
#include "core/datasession.h"
#include "core/errorofexception.h"
#include "core/frmmsgbox.h"
#include "core/ignoreerrors.h"
#include "core/modlogs.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"

#include <QApplication>
#include <QDebug>

using namespace Qt::StringLiterals;

namespace {

// Turns a trapped error into a log line, message boxes, an optional rollback and a code that tells
// the procedure whether to go on. The handler copies the error and branches on its number; the
// branch sets the result and whether the general dialog still follows. That dialog, the cursor
// reset and the rollback then run in this order. WriteErrorLog calls ShowUnexpectedError itself
// when it cannot write, so the handler has to remember that the user has already seen the error.
const QString CrLf = u"\r\n"_s;

QString messageA()
{
    return QLatin1String("Error 3051:  Have you forgotten to remove the READ ONLY flag from the "
                         "file properties?")
        + CrLf + QLatin1String("Have you modified folder authorizations for different users?")
        + CrLf + CrLf
        + QLatin1String("The desired kv_pub.mdb file reports it is exclusively locked or you need "
                        "permission to read the data.");
}

QString messageB()
{
    const QString title = AppInfo::title();
    return title + QLatin1String(" is not able to access data stored on your disk or network.")
        + CrLf + CrLf + QLatin1String("Please exit ") + title
        + QLatin1String(" and check your disk or network connection.");
}

QString messageC()
{
    return QLatin1String("Information is in use by another workstation.") + CrLf
        + QLatin1String("You may not save your changes at this time.");
}

QString messageD1()
{
    // The u prefix of the first piece and the _s suffix of the last apply to the whole run of
    // adjacent literals, so the plain pieces between them join into one QString.
    return u"NOTICE:  Database Error 3343.  Your database is marked as possibly corrupt, and was "
           u"not "
           "properly closed at all network workstations.  "
           "This is most likely due to a computer with an unstable Windows installation which "
           "periodically exits and displays the operating system blue screen or other operating "
           "system or device driver messages.  "
           "This may have also been caused by substandard network equipment.  There are known "
           "compatibility problems with RealTek network cards and the Microsoft Jet databases.  "
           "We recommend 3COM or Intel network interface cards.  We do not recommend Novell "
           "networking.  This computer is not necessarily the computer responsible for this error.  "_s;
}

QString messageD2()
{
    return u"You have agreed to maintain 5 unique backup sets for each day of the week, such that "
           u"you "
           "have a backup as recent as the previous business day and as old as a week.  "
           "You must now restore your most recent backup.  Pursuant to your technical service "
           "agreement, if you have failed your backup responsibility, you may elect for "
           "programming "
           "to attempt to recover your database at "
           "the rate of $75/hr with a 2 hour minimum prepaid retainer to determine the likelihood "
           "of "
           "repair, without guarantee of repair.  "
           "Please be clear that we prefer that you accept the economical TECHNICAL SUPPORT "
           "recommendation of restoring your most recent backup such that you avoid PROGRAMMING "
           "time "
           "and fees.  "
           "If you elect for programming services to rebuild your data, we will need a copy of "
           "your "
           "kv_pub.mdb data file by overnight courier or if you have a cable modem or DSL modem "
           "you "
           "may upload it to our FTP site.  "_s;
}

QString messageE()
{
    return u"Unable to update your information... your changes were not completed."_s;
}

const QString CorruptTitle = u"Possibly corrupt database!"_s;

void rollBackWorkspace()
{
    // Errors can arrive before a session or its workspace exists; there is then nothing to roll
    // back.
    DataSession *session = DataSession::current();
    if (session && session->gWorkspace)
        session->gWorkspace->rollback();
}

// Rolls the workspace transaction back and tells the user; never fails: it
// runs while an error is being handled, and a second error could only be
// reported by the same message.
void rollBackAndTell()
{
    // Rollback and message are guarded separately, so the user is told even when the rollback
    // itself throws.
    ignoringErrors([] { rollBackWorkspace(); });
    ignoringErrors([] {
        ErrorBeep();
        MsgBox(messageE());
    });
}

// Gives an empty text while no database environment is set, so the detail lines can be built for
// errors during start-up too.
QString siteName()
{
    DataSession *session = DataSession::current();
    return session && session->gDBEnvironment ? session->gDBEnvironment->Site() : QString();
}

} // namespace

// Suppress is both input and output: a caller may set it to keep the general dialog away, and some
// branches set it themselves. Rollback has the last word on the result. For example, code 94 with
// Rollback true is neither logged nor shown and starts as 0, but the rollback turns the answer
// into 2.
int GlobalErrorHandler(const QString &ObjectName, const QString &ProcName,
    const SpinologError &ErrorObject, int Line, std::optional<bool> Rollback,
    const QString &Message, bool &Suppress)
{
    clsErrorObj snapshot;
    snapshot.SetProperties(ErrorObject, Line);
    // An absent value counts as no rollback.
    const bool rollback = Rollback.value_or(false);

    int result = 0;
    int statement = 0;
    // True when the error already reached the user because it could not be logged.
    bool shown = false;
    // WriteErrorLog answers false after showing the error itself, so a failed write sets shown and
    // the general dialog is not opened a second time.
    const auto log
        = [&] { shown = !WriteErrorLog(ObjectName, ProcName, snapshot, snapshot.LineNumber); };
    try {
        statement = 10;
        switch (snapshot.Number) {
        case ErrorNumber::InvalidUseOfNull:
        case ErrorNumber::InvalidPropertyValue:
        case ErrorNumber::RecordDeleted:
            Suppress = true;
            result = 0;
            break;
        case ErrorNumber::CannotOpen:
            statement = 20;
            log();
            MsgBox(messageA(), MsgBoxStyle::OKOnly,
                u"READ ONLY property or inadequate database or folder permission"_s);
            Suppress = true;
            result = 2;
            break;
        case ErrorNumber::DiskError:
        case ErrorNumber::NetworkError:
            statement = 30;
            log();
            MsgBox(messageB(), MsgBoxStyle::Critical);
            // Suppress stays as the caller gave it, so the general dialog with the technical
            // details can follow this message.
            result = 2;
            break;
        case ErrorNumber::LockedByOther:
        case ErrorNumber::LockedSave:
        case ErrorNumber::LockedRead:
        case ErrorNumber::LockedBySession:
        case ErrorNumber::LockedTable:
            statement = 40;
            log();
            ErrorBeep();
            MsgBox(messageC());
            // Comes after the message box, so the locks are freed once the user has answered, just
            // before the procedure is left.
            FreeLocks();
            result = 2;
            break;
        case ErrorNumber::CorruptDatabase:
            statement = 50;
            log();
            MsgBox(messageD1(), MsgBoxStyle::OKOnly, CorruptTitle);
            MsgBox(messageD2(), MsgBoxStyle::OKOnly, CorruptTitle);
            Suppress = true;
            result = 2;
            break;
        default:
            statement = 60;
            log();
            result = 2;
            break;
        }
    } catch (const std::exception &caught) {
        // A failure of the handler itself: show it, and leave the failing
        // procedure; its transaction is not left open either.
        clsErrorObj own;
        own.SetProperties(errorOfException(caught), statement);
        // ShowUnexpectedError writes its default sentence into this argument, so it needs a
        // variable even though the text is not used afterwards.
        QString empty;
        ShowUnexpectedError(
            u"modGlobalErrorHandler"_s, u"GlobalErrorHandler"_s, own, statement, empty);
        if (rollback)
            rollBackAndTell();
        return 2;
    }

    // From here a failing step is skipped.
    if (!Suppress && !shown) {
        // A copy, because ShowUnexpectedError fills in an empty message and the caller's text is
        // const here.
        QString message = Message;
        ShowUnexpectedError(ObjectName, ProcName, snapshot, snapshot.LineNumber, message);
    }
    if (result == 2 && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // Override cursors form a stack and each restore removes one, so the loop runs until none
        // is left. A procedure that is abandoned halfway would otherwise leave its wait cursor
        // showing.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    if (rollback) {
        rollBackAndTell();
        // The work was undone: the procedure must not go on outside its transaction.
        result = 2;
    }
    return result;
}

int GlobalErrorHandler(const TrapCall &call)
{
    // The call is const, so the handler gets a local flag to change; the trap learns only the
    // returned code.
    bool suppress = call.suppressDialog;
    return GlobalErrorHandler(call.objectName, call.procedureName, call.error, call.statement,
        call.rollback, call.message, suppress);
}

QString UnexpectedErrorPrompt(const QString &Message)
{
    return Message + CrLf + CrLf + QLatin1String("Please click OK to continue.") + CrLf + CrLf
        + QLatin1String("If this problem persists contact customer service.");
}

QString UnexpectedErrorDetail(
    const QString &ObjectName, const QString &ProcName, const clsErrorObj &ErrorObject, int Line)
{
    const CoreSession *session = CoreSession::current();
    const QChar tab = QLatin1Char('\t');
    // Short labels take two tabs so the values line up. With tab stops every 8 columns, "SITE:  "
    // is 7 wide and its tabs lead to 8 and then 16, while "COMPUTER:  " is 11 wide and reaches 16
    // with one.
    const QStringList lines {
        QLatin1String("SITE:  ") + tab + tab + siteName(),
        QLatin1String("COMPUTER:  ") + tab + (session ? session->gComputerName : QString()),
        QLatin1String("USER:  ") + tab + tab + (session ? session->gWindowsUserName : QString()),
        QLatin1String("VERSION:  ") + tab + AppInfo::version(),
        QLatin1String("MODULE:  ") + tab + ObjectName,
        QLatin1String("PROCEDURE:  ") + tab + ProcName,
        QLatin1String("LINE NUMBER:  ") + tab + QString::number(Line),
        QLatin1String("CODE:  ") + tab + tab + QString::number(ErrorObject.Number),
        QLatin1String("DESCRIPTION:  ") + tab + ErrorObject.Description,
        QLatin1String("SOURCE:  ") + tab + ErrorObject.Source,
        QLatin1String("LASTDLLMSG:  ") + tab + QString::number(ErrorObject.LastDLLError),
    };
    return lines.join(CrLf);
}

void ShowUnexpectedError(const QString &ObjectName, const QString &ProcName,
    const clsErrorObj &ErrorObject, int Line, QString &Message)
{
    // Nothing here may fail the caller: it is already reporting an error.
    ignoringErrors([&] {
        // Message is the caller's variable, so the default sentence stays in it after the call.
        if (Message.isEmpty())
            Message = AppInfo::title() + QLatin1String(" has encountered an unexpected error.");
        // The cast fails when the running application object is not a QApplication, and widgets
        // cannot be created without one.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            // No windows in this process (the set-up command): the details go to the console.
            MsgBoxRequest request;
            request.prompt = UnexpectedErrorPrompt(Message);
            request.style = 48;
            request.title = AppInfo::title();
            request.programBox = true;
            request.errorDialog = true;
            request.detail = UnexpectedErrorDetail(ObjectName, ProcName, ErrorObject, Line);
            // The console output is written only when no scripted answer takes the request.
            if (!scriptedMsgBoxAnswer(request))
                qWarning().noquote() << request.prompt << '\n' << request.detail;
            return;
        }
        frmMsgBox box;
        // Has to precede setButtons, which looks at the mode.
        box.setEnableErrorMsgMode(true);
        box.setPrompt(UnexpectedErrorPrompt(Message));
        box.setDetail(UnexpectedErrorDetail(ObjectName, ProcName, ErrorObject, Line));
        box.setButtons(48);
        // Modal, so the call waits until the user closes the box, which lives on this stack frame
        // and is destroyed right after.
        box.Display(1, nullptr);
    });
}
