// SPDX-License-Identifier: GPL-2.0-or-later
#include "clserrorobj.h"

#include "platform/error/spinologerror.h"

// Copies an error's number, source and description into fields that outlive the exception, clears
// them, or throws a new error from values given.
void clsErrorObj::SetProperties(const SpinologError &ErrorObject, int Line)
{
    Number = ErrorObject.number();
    Source = ErrorObject.source();
    Description = ErrorObject.description();
    HelpFile.clear();
    HelpContext = 0;
    // Our errors carry no operating-system code of their own.
    LastDLLError = 0;
    LineNumber = qint16(Line);
}

void clsErrorObj::Clear()
{
    Number = 0;
    HelpContext = 0;
    LastDLLError = 0;
    LineNumber = 0;
    Source.clear();
    Description.clear();
    HelpFile.clear();
}

void clsErrorObj::Raise(
    qint32 Number, const QString &Source, const QString &Description, const QString &, qint32)
{
    // SpinologError takes the description before the source, the reverse of this method's
    // parameters.
    throw SpinologError(Number, Description, Source);
}
