// SPDX-License-Identifier: GPL-2.0-or-later
#include "proceduretrap.h"

#include "core/errortrap.h"
#include "platform/error/spinologerror.h"

// Runs a procedure body and turns a SpinologError thrown from it into a false return, once
// report() has handed the error to ErrorTrap; an exception of another type passes through to the
// caller.
ProcedureTrap::ProcedureTrap(QString objectName)
    : m_objectName(std::move(objectName))
{ }

bool ProcedureTrap::run(
    const QString &procedure, ErrorDialog dialog, const std::function<void()> &body) const
{
    try {
        body();
        return true;
    } catch (const SpinologError &error) {
        report(procedure, error, dialog);
        return false;
    }
}

void ProcedureTrap::report(
    const QString &procedure, const SpinologError &error, ErrorDialog dialog) const
{
    ErrorTrap::handle(TrapCall {
        m_objectName, procedure, error, 0, false, QString(), dialog == ErrorDialog::Suppressed });
}
