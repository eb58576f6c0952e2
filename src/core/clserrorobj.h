// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class SpinologError;

// A snapshot of one error, so that the error survives the error handler's
// own calls.
class clsErrorObj
{
public:
    qint32 Number = 0;
    QString Source;
    QString Description;
    QString HelpFile;
    qint32 HelpContext = 0;
    qint32 LastDLLError = 0; // the operating system's last error when the error was raised
    qint16 LineNumber = 0;

    // Fills the snapshot from an error and the number of the failing statement.
    void SetProperties(const SpinologError &ErrorObject, int Line);
    void Clear();
    // Raises a new run-time error from the values given.
    [[noreturn]] static void Raise(qint32 Number, const QString &Source, const QString &Description,
        const QString &HelpFile = QString(), qint32 HelpContext = 0);
};
