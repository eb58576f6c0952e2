// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <functional>

class SpinologError;

// Whether the error handler also shows its generic error dialog.
enum class ErrorDialog {
    Suppressed, // logged only
    Shown,
};

// The error trap of a window's small procedures (a click handler, a grid
// operation): a failure goes to the program's error handler under the
// window's name and the procedure's, with no rollback and no message, and
// the procedure ends there.
class ProcedureTrap
{
public:
    explicit ProcedureTrap(QString objectName);

    // Runs the procedure; false when it failed.
    bool run(const QString &procedure, ErrorDialog dialog, const std::function<void()> &body) const;
    void report(const QString &procedure, const SpinologError &error, ErrorDialog dialog) const;

private:
    QString m_objectName;
};
