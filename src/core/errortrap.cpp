// SPDX-License-Identifier: GPL-2.0-or-later
#include "errortrap.h"

#include "core/coresession.h"
#include "core/errorofexception.h"

#include <QDebug>

#include <utility>

namespace {

// The fallback answer of handle(): it writes one warning line and shows the user nothing, so the
// "Unable to ..." text of the call goes unused here.
int logAndLeave(const TrapCall &call)
{
    qWarning().noquote() << call.objectName << call.procedureName << call.statement
                         << call.error.number() << call.error.description();
    return int(TrapResult::Leave);
}

// A statement that keeps failing and keeps being retried gives up in the end.
constexpr int MaxRetries = 100;

} // namespace

ErrorTrap::ErrorTrap(QString objectName, QString procedureName)
    : m_objectName(std::move(objectName))
    , m_procedureName(std::move(procedureName))
{ }

ErrorTrap::Handler ErrorTrap::setHandler(Handler handler)
{
    CoreSession *core = CoreSession::current();
    Q_ASSERT_X(core, "ErrorTrap::setHandler", "the handler belongs to the core session");
    // Where asserts are compiled out, a missing session drops the new handler and returns an empty
    // one.
    return core ? core->setTrapHandler(std::move(handler)) : Handler();
}

int ErrorTrap::handle(const TrapCall &call)
{
    const CoreSession *core = CoreSession::current();
    if (core && core->trapHandler())
        return core->trapHandler()(call);
    return logAndLeave(call);
}

bool ErrorTrap::runProcedure(const QString &objectName, const QString &procedure,
    const std::function<void()> &body, const QString &message, bool dialog)
{
    ErrorTrap trap(objectName, procedure);
    trap.setMessage(message);
    trap.setSuppressDialog(message.isEmpty() && !dialog);
    return trap.run(1, body);
}

bool ErrorTrap::run(int statement, const std::function<void()> &statementBody)
{
    // attempt starts at 0 and Retry is honoured while it is below 100, so a statement runs at most
    // 101 times; a Retry after the last failure counts as Leave. Exceptions not derived from
    // std::exception pass through uncaught.
    for (int attempt = 0;; ++attempt) {
        SpinologError error(0, QString());
        try {
            statementBody();
            return true;
        } catch (const SpinologError &caught) {
            error = caught;
        } catch (const std::exception &caught) {
            error = errorOfException(caught);
        }
        // Stays set even when a retry succeeds later: failed() then returns true and lastResult()
        // still says Retry, although run() returned true.
        m_failed = true;
        const int result = handle(TrapCall { m_objectName, m_procedureName, error, statement,
            m_rollback, m_message, m_suppressDialog });
        if (result == int(TrapResult::Continue)) {
            m_lastResult = TrapResult::Continue;
            return true;
        }
        if (result == int(TrapResult::Retry) && attempt < MaxRetries) {
            m_lastResult = TrapResult::Retry;
            continue;
        }
        m_lastResult = TrapResult::Leave;
        return false;
    }
}
