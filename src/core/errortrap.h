// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/error/spinologerror.h"

#include <QString>

#include <functional>

// What a trapping procedure hands to the program's error handler.
struct TrapCall
{
    QString objectName;
    QString procedureName;
    SpinologError error;
    int statement = 0;
    bool rollback = false; // roll the workspace transaction back
    QString message; // "Unable to ..." for the user, or empty
    bool suppressDialog = false; // log only: no generic error dialog
};

// The handler's answer, as the procedures act on it.
enum class TrapResult {
    Continue = 0, // go on with the next statement
    Retry = 1, // run the failing statement again
    Leave = 2, // leave the procedure (any other value means the same)
};

// Runs the statements of one procedure under the program's error handler, so
// that each procedure does not repeat the same try/catch:
//
//     ErrorTrap trap(u"clsSGDatabase"_s, u"Refresh"_s);
//     trap.setMessage(u"Unable to read registry entries."_s);
//     if (!trap.run(1, [&] { readSettings(); }))
//         return;
//
// run() returns true when the procedure goes on (the statement succeeded or
// the handler said continue) and false when it must leave. Retry runs the
// statement again. A procedure that is one statement long (an event handler
// around a call) is one line:
//
//     ErrorTrap::runProcedure(objectName(), u"cmdPrint_Click"_s, [this] { print(); },
//         u"Unable to print the report."_s);
class ErrorTrap
{
public:
    using Handler = std::function<int(const TrapCall &)>;

    ErrorTrap(QString objectName, QString procedureName);

    void setRollback(bool rollback) { m_rollback = rollback; }
    void setMessage(const QString &message) { m_message = message; }
    void setSuppressDialog(bool suppress) { m_suppressDialog = suppress; }

    bool run(int statement, const std::function<void()> &statementBody);

    // Runs `body` as procedure `procedure` of `objectName`, statement 1. A
    // failure tells the user `message` ("Unable to ..."); without a message
    // it is only logged, unless `dialog` asks for the general error dialog.
    // True when the body ran through or the handler said to go on.
    static bool runProcedure(const QString &objectName, const QString &procedure,
        const std::function<void()> &body, const QString &message = QString(), bool dialog = false);
    // The result of the last handler call, or Continue when nothing failed.
    TrapResult lastResult() const { return m_lastResult; }
    bool failed() const { return m_failed; }

    // The core session's handler (CoreSession::setTrapHandler), which the
    // session must exist to receive. Returns the handler it replaces.
    static Handler setHandler(Handler handler);
    // Asks the core session's handler; without a session or a handler the
    // error is logged and the procedure leaves.
    static int handle(const TrapCall &call);

private:
    QString m_objectName;
    QString m_procedureName;
    bool m_rollback = false;
    QString m_message;
    bool m_suppressDialog = false;
    bool m_failed = false;
    TrapResult m_lastResult = TrapResult::Continue;
};
