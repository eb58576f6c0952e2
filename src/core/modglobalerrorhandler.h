// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "core/errortrap.h"

#include <QString>

#include <optional>

class clsErrorObj;
class SpinologError;

// The one error routine of the program. A trapping procedure hands it the
// error with its own object and procedure names and acts on the result:
// 0 go on with the next statement, 1 run the failing statement again (the
// handler never answers it), anything else leave the procedure.
//
// Codes 94, 380 and 3167 pass silently; every other error is written to the
// error log and ends the procedure. Read-only and permission faults (3051),
// disk or network loss (3040, 3043), locked records (3158, 3186 to 3189) and a
// possibly corrupt database (3343) get their own messages first; then the
// general error dialog shows unless `Suppress` is set (the handler sets it for
// the silent codes, 3051 and 3343). With `Rollback` set the workspace
// transaction is rolled back, the user is told, and the procedure leaves.
int GlobalErrorHandler(const QString &ObjectName, const QString &ProcName,
    const SpinologError &ErrorObject, int Line, std::optional<bool> Rollback,
    const QString &Message, bool &Suppress);
// The same for an error trap's call (ErrorTrap).
int GlobalErrorHandler(const TrapCall &call);

// The general error dialog: the prompt with the user's sentence (the
// application title followed by " has encountered an unexpected error." when
// Message is empty; the caller's variable then holds it), the eleven detail
// lines and a Print button.
void ShowUnexpectedError(const QString &ObjectName, const QString &ProcName,
    const clsErrorObj &ErrorObject, int Line, QString &Message);

// The dialog's texts, as it shows them.
QString UnexpectedErrorPrompt(const QString &Message);
QString UnexpectedErrorDetail(
    const QString &ObjectName, const QString &ProcName, const clsErrorObj &ErrorObject, int Line);
